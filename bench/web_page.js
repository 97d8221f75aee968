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
// And, with BARE_SITE (the references' bare_web.cpp built with the same SDL2 for the web and
// the software renderer: bench/web_bare.sh), the page at ratio 3 (1170 x 2532) against that
// page, ROUNDS rounds, each measuring both: the time from the page's start to room1 drawn
// against the bare page's first frame; the CPU of every process of the browser over MENU_S
// seconds of the main menu, whose ball always rolls, against the bare page presenting; and the
// browser's frames (requestAnimationFrame callbacks) a second while a full-power shot rolls,
// over ROLL_S seconds, with the longest gap between two, against the bare page's.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../web/serve.js');

const site = process.argv[2];
const loads = Number(process.argv[3] || 7);
const { Phone } = require('../tests/web/phone.js');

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

// CPU seconds so far of a process and every process under it (the browser's renderers, its GPU
// and network services), from the run time of each of their threads.
function treeCpu(root) {
  const children = new Map();
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(pid));
    } catch {
      // gone meanwhile
    }
  }
  let ns = 0;
  const visit = (pid) => {
    try {
      for (const task of fs.readdirSync(`/proc/${pid}/task`))
        ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch {
      // gone meanwhile
    }
    for (const child of children.get(pid) || []) visit(child);
  };
  visit(root);
  return ns / 1e9;
}

// The browser's frames over `seconds`: how many a second, and the longest gap in ms.
async function browserFrames(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < ms) requestAnimationFrame(tick);
      else {
        let gap = 0;
        for (let i = 1; i < times.length; i++) gap = Math.max(gap, times[i] - times[i - 1]);
        done({ fps: (times.length - 1) / ((times[times.length - 1] - times[0]) / 1000), gap });
      }
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

// When a page's first frame shows: the mark `name` in its timeline, in ms from its start, or
// null where none came within FIRST_TIMEOUT_S seconds.
async function firstFrame(page, name) {
  const timeout = Number(process.env.FIRST_TIMEOUT_S || 15) * 1000;
  try {
    await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name,
      { timeout });
  } catch (e) {
    if (e.name !== 'TimeoutError') throw e;
    return null;
  }
  return page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);
}

// One load of a page at ratio 3 in a fresh profile, until its first frame (the mark `name`)
// shows: a page that shows none is closed and loaded again in a new profile, three times at
// most, rather than waited for. `measure` gets the phone and that first frame's time.
async function atRatio3(url, name, measure) {
  for (let attempt = 1; attempt <= 3; attempt++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-bench-'));
    const phone = new Phone({ profile, url, width: 390, height: 844, ratio: 3 });
    await phone.open();
    try {
      await phone.page.goto(url);
      const first = await firstFrame(phone.page, name);
      if (first !== null) return await measure(phone, first);
      console.error(`no first frame (${name}) from ${url}, attempt ${attempt}: loading it again`);
    } finally {
      await phone.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  throw new Error(`no first frame (${name}) from ${url} in three loads`);
}

async function againstBare(gameUrl, bareUrl) {
  const rounds = Number(process.env.ROUNDS || 5);
  const menuS = Number(process.env.MENU_S || 10), rollS = Number(process.env.ROLL_S || 3);
  // The browser's process is the node process's child that playwright started.
  const cpuOver = async (seconds) => {
    const before = treeCpu(process.pid);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    return treeCpu(process.pid) - before;
  };
  const results = [];
  for (let round = 1; round <= rounds; round++) {
    const bare = await atRatio3(bareUrl, 'bare-first-frame', async (phone, first) => {
      await new Promise((r) => setTimeout(r, 1000));
      const cpu = await cpuOver(menuS);
      const frames = await browserFrames(phone.page, rollS);
      return { first, cpu, ...frames };
    });
    const game = await atRatio3(gameUrl, 'flagshot-first-frame', async (phone, first) => {
      await new Promise((r) => setTimeout(r, 1000));
      const cpu = await cpuOver(menuS);
      await phone.tap('obj_play');
      await phone.room('bolum10');
      await phone.tap('obj_level1');
      await phone.room('level1');
      await phone.frames(30);
      // Aimed up and left at full power (the knob where it starts), as the window's bench.
      await phone.down(1, 100, 297);
      await phone.frames(2);
      await phone.up(1);
      const frames = await browserFrames(phone.page, rollS);
      return { first, cpu, ...frames };
    });
    const r = { round, game, bare, first: game.first / bare.first, menuCpu: game.cpu / bare.cpu,
      fps: game.fps / bare.fps, gap: game.gap / bare.gap };
    console.error(JSON.stringify(r));
    results.push(r);
  }
  const stat = (key) => {
    const v = results.map((r) => r[key]).sort((a, b) => a - b);
    const m = v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
    return { min: v[0], median: m, max: v[v.length - 1] };
  };
  return { rounds, menuSeconds: menuS, rollSeconds: rollS, first: stat('first'),
    menuCpu: stat('menuCpu'), fps: stat('fps'), gap: stat('gap'), runs: results };
}

(async () => {
  if (process.env.BARE_SITE) {
    const game = await serve(site, 0), bare = await serve(process.env.BARE_SITE, 0);
    const report = await againstBare(`http://127.0.0.1:${game.address().port}/`,
      `http://127.0.0.1:${bare.address().port}/`);
    game.close();
    bare.close();
    console.log(JSON.stringify({ againstBare: report }, null, 2));
    if (process.env.ONLY_BARE) return;
  }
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
