#!/usr/bin/env node
// The page's weight and speed: each file as it stands and as its gzip and brotli copies (what
// make web writes and a server sends), what the page loads before its first frame (everything
// but the manifest's icons, which come when the page is installed) and what the browser took
// over the wire for it, and the time from the page's start (navigation) and from its load event
// to room1 fully drawn (the first frame shown, "flagshot-first-frame" in the page's timeline),
// over fresh loads in headless Chromium on a phone's viewport. Each load has a new profile, so
// nothing is cached.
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

function fileSizes() {
  const sizes = {};
  const size = (file) => (fs.existsSync(file) ? fs.statSync(file).size : null);
  for (const name of fs.readdirSync(site).sort()) {
    if (/\.(gz|br)$/.test(name)) continue;
    const file = path.join(site, name);
    sizes[name] = { raw: size(file), gzip: size(file + '.gz'), brotli: size(file + '.br') };
  }
  return sizes;
}

// The files before the first frame, and the manifest's icons, summed in each form.
function totals(sizes) {
  const icons = (name) => /^icon-.*\.png$/.test(name);
  const sum = (pick) => {
    const out = { raw: 0, gzip: 0, brotli: 0 };
    for (const [name, s] of Object.entries(sizes)) {
      if (!pick(name)) continue;
      for (const k of Object.keys(out)) out[k] += s[k] || 0;
    }
    return out;
  };
  return { firstLoad: sum((n) => !icons(n) && n !== 'sw.js'), icons: sum(icons) };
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
      const wire = [...performance.getEntriesByType('navigation'),
        ...performance.getEntriesByType('resource')]
        .filter((e) => e.responseEnd <= frame && !/\/icon-[^/]*\.png$/.test(e.name))
        .reduce((sum, e) => sum + e.encodedBodySize, 0);
      return { fromStart: frame, fromLoad: frame - load, wire };
    }));
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const stat = (key) => {
    const v = times.map((t) => t[key]).sort((a, b) => a - b);
    return { median: v[Math.floor(v.length / 2)], best: v[0], worst: v[v.length - 1] };
  };
  return { fromStart: stat('fromStart'), fromLoad: stat('fromLoad'), wireBytes: stat('wire') };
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
  const sizes = fileSizes();
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const report = { sizes, ...totals(sizes), loads };
  for (const scale of [3, 1]) report[`room1DrawnMs_dpr${scale}`] = await timeLoads(url, scale);
  server.close();
  report.sameFrames = sameBits();
  console.log(JSON.stringify(report, null, 2));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
