#!/usr/bin/env node
// The page's weight and speed: the sum of `gzip -9` over the files it serves, and the time from
// the page's start (navigation) and from its load event to room1 fully drawn (the first frame
// shown, "flagshot-first-frame" in the page's timeline), over fresh loads in headless Chromium
// on a phone's viewport. Each load has a new profile, so nothing is cached.
// Usage: NODE_PATH=build/web-node/node_modules node bench/web_page.js build/web/site [LOADS]
// Also: the frames of every level's designed shot played by the desktop's and the web's
// headless runners, and how many of their states match to the bit (FLAGSHOT_SIM and
// FLAGSHOT_SIM_WEB, when both are given).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../web/serve.js');

const site = process.argv[2];
const loads = Number(process.argv[3] || 7);

function gzipSizes() {
  const sizes = {};
  for (const name of fs.readdirSync(site).sort()) {
    const file = path.join(site, name);
    sizes[name] = {
      raw: fs.statSync(file).size,
      gzip: execFileSync('gzip', ['-9', '-c', file], { maxBuffer: 1 << 28 }).length,
    };
  }
  return sizes;
}

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) return file;
  }
  throw new Error(`no ${name} on PATH`);
}

async function timeLoads(url, scale) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-bench-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: onPath('chromium'),
      headless: true,
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
      viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
    });
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(
      () => performance.getEntriesByName('flagshot-first-frame').length > 0, null, { timeout: 30000 });
    times.push(await page.evaluate(() => {
      const frame = performance.getEntriesByName('flagshot-first-frame')[0].startTime;
      const load = performance.getEntriesByType('navigation')[0].loadEventStart;
      return { fromStart: frame, fromLoad: frame - load };
    }));
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const stat = (key) => {
    const v = times.map((t) => t[key]).sort((a, b) => a - b);
    return { median: v[Math.floor(v.length / 2)], best: v[0], worst: v[v.length - 1] };
  };
  return { fromStart: stat('fromStart'), fromLoad: stat('fromLoad') };
}

function sameBits() {
  const sim = process.env.FLAGSHOT_SIM, web = process.env.FLAGSHOT_SIM_WEB;
  if (!sim || !web) return null;
  const lines = [];
  for (const name of fs.readdirSync('levels')) {
    const m = /^level(\d+)\.tmj$/.exec(name);
    if (!m) continue;
    const map = JSON.parse(fs.readFileSync(path.join('levels', name), 'utf8'));
    const shot = (map.properties || []).find((p) => p.name === 'shot');
    if (!shot) continue;
    const [knob, x, y, release] = shot.value.split(/\s+/);
    lines.push(`set global level ${m[1]}`, `goto level${m[1]}`, `set obj_hizayar y ${knob}`,
      `frame ${release}`, `down 0 ${x} ${y}`, 'frame', 'up 0');
    for (let f = 0; f < 40; f++) lines.push('frame 5', 'dump');
  }
  const text = lines.join('\n') + '\n';
  const a = execFileSync(sim, [], { input: text, encoding: 'utf8', maxBuffer: 1 << 28 }).split('\n');
  const b = execFileSync('node', [web], { input: text, encoding: 'utf8', maxBuffer: 1 << 28 })
    .split('\n');
  let same = 0, total = 0;
  const rooms = new Set();
  for (let i = 0; i < a.length; i++) {
    if (!a[i]) continue;
    total++;
    if (a[i] === b[i]) same++;
    else rooms.add(JSON.parse(a[i]).room);
  }
  return { dumps: total, bitForBit: same, levelsDiffering: rooms.size };
}

(async () => {
  const sizes = gzipSizes();
  const total = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const report = { sizes, gzipTotal: total, loads };
  for (const scale of [3, 1]) report[`room1DrawnMs_dpr${scale}`] = await timeLoads(url, scale);
  server.close();
  report.sameFrames = sameBits();
  console.log(JSON.stringify(report, null, 2));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
