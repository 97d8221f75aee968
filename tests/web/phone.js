// What the browser tests share: Debian's Chromium on a phone-sized touch screen (a persistent
// profile, so that a second context is the same browser coming back), touches put where the
// test itself works out the room stands on the screen, the game's own account of its state, and
// the pictures: PNG reading, the page's picture inside its letterbox brought to the headless
// picture's size, and the comparison of the two.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const kRoom = { width: 960, height: 1704 };
// The flags every browser test runs Chromium with.
const kChromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--enable-unsafe-swiftshader'];

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // not in this folder
    }
  }
  return null;
}

function solvedShot(solver, level) {
  const line = execFileSync(solver, ['--level', String(level)], { encoding: 'utf8' });
  const report = JSON.parse(line.trim().split('\n').pop());
  assert.ok(report.shot, `flagshot-solve found no winning shot for level ${level}: ${line}`);
  return { ...report.shot, cycle: report.cycle_frames || 0 };
}

// Where the room stands in a viewport (CSS pixels) or a screenshot (device pixels): as large
// as fits, centred, inside what the safe area's insets (the same pixels) leave. Worked out here
// from the sizes alone, not read from the page.
function letterbox(width, height, insets = { top: 0, right: 0, bottom: 0, left: 0 }) {
  const w = width - insets.left - insets.right, h = height - insets.top - insets.bottom;
  const scale = Math.min(w / kRoom.width, h / kRoom.height);
  return { scale, left: insets.left + (w - kRoom.width * scale) / 2,
    top: insets.top + (h - kRoom.height * scale) / 2 };
}

// 8-bit RGB or RGBA PNGs, not interlaced (Chromium's screenshots and the game's own), as RGBA.
function readPng(data) {
  const buffer = Buffer.isBuffer(data) ? data : fs.readFileSync(data);
  let at = 8, width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  const parts = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      [width, height, depth, type, interlace] =
        [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9], body[12]];
    } else if (kind === 'IDAT') {
      parts.push(body);
    } else if (kind === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  assert.ok(depth === 8 && interlace === 0 && (type === 2 || type === 6),
    `a PNG this reader does not take (depth ${depth}, type ${type}, interlace ${interlace})`);
  const channels = type === 6 ? 4 : 3;
  const stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let v = row[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 0xFF;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    [previous, line] = [line, previous];
  }
  return { width, height, pixels };
}

// The screenshot's pixels inside the room's letterbox, averaged down to `width` x `height` (the
// headless picture's size): each picture pixel is the mean of the screen pixels whose centres
// fall in its part of the room.
function roomPicture(shot, width, height, insets) {
  const box = letterbox(shot.width, shot.height, insets);
  const out = { width, height, pixels: Buffer.alloc(width * height * 4) };
  const step = kRoom.width / width;
  for (let j = 0; j < height; j++) {
    const y0 = Math.ceil(box.top + j * step * box.scale - 0.5);
    const y1 = Math.ceil(box.top + (j + 1) * step * box.scale - 0.5);
    for (let i = 0; i < width; i++) {
      const x0 = Math.ceil(box.left + i * step * box.scale - 0.5);
      const x1 = Math.ceil(box.left + (i + 1) * step * box.scale - 0.5);
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = Math.max(0, y0); y < Math.min(shot.height, y1); y++) {
        for (let x = Math.max(0, x0); x < Math.min(shot.width, x1); x++) {
          for (let k = 0; k < 3; k++) sum[k] += shot.pixels[(y * shot.width + x) * 4 + k];
          n++;
        }
      }
      for (let k = 0; k < 3; k++) out.pixels[(j * width + i) * 4 + k] = n ? Math.round(sum[k] / n) : 0;
      out.pixels[(j * width + i) * 4 + 3] = 255;
    }
  }
  return out;
}

// How far two pictures of one size are apart, leaving out a one-pixel rim (where the
// letterbox's edge blends with the bars): the mean difference of a channel, and the share of
// pixels where some channel is off by more than `far`.
function difference(a, b, far = 48) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'pictures of different sizes');
  let sum = 0, count = 0, off = 0;
  for (let y = 1; y < a.height - 1; y++) {
    for (let x = 1; x < a.width - 1; x++) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(a.pixels[(y * a.width + x) * 4 + k] - b.pixels[(y * a.width + x) * 4 + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > far) off++;
      count++;
    }
  }
  return { mean: sum / (3 * count), farShare: off / count };
}

// What "the same picture" allows for: the page paints at the phone's pixels, the headless
// picture at the room's and is then shrunk, so edges and fine detail are sampled apart (at
// ratio 1, where the page's pixels are fewest, a mean of 1.5 and 0.3% of pixels far apart). A
// picture in the wrong place or at the wrong size is far past both (a mean of 87 to 98, and
// 85% to 93% far apart, for the picture in a half or a third of the screen).
const kTolerance = { mean: 3, farShare: 0.01 };

function samePicture(page, headless) {
  const d = difference(page, headless);
  return { ...d, same: d.mean <= kTolerance.mean && d.farShare <= kTolerance.farShare };
}

// The largest patch of the play button's yellow in a screenshot: its middle, in device pixels.
function drawnPlayButton(shot) {
  const step = 2, w = Math.floor(shot.width / step), h = Math.floor(shot.height / step);
  const yellow = new Uint8Array(w * h);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const o = ((y * step) * shot.width + x * step) * 4;
      const [r, g, b] = [shot.pixels[o], shot.pixels[o + 1], shot.pixels[o + 2]];
      yellow[y * w + x] = r > 200 && g > 140 && g < 225 && b < 110 ? 1 : 0;
    }
  }
  let best = null;
  const seen = new Uint8Array(w * h);
  for (let start = 0; start < w * h; start++) {
    if (!yellow[start] || seen[start]) continue;
    const patch = { size: 0, left: w, right: 0, top: h, bottom: 0 };
    const queue = [start];
    seen[start] = 1;
    while (queue.length) {
      const p = queue.pop(), x = p % w, y = (p - x) / w;
      patch.size++;
      patch.left = Math.min(patch.left, x);
      patch.right = Math.max(patch.right, x);
      patch.top = Math.min(patch.top, y);
      patch.bottom = Math.max(patch.bottom, y);
      for (const q of [p - 1, p + 1, p - w, p + w]) {
        if (q < 0 || q >= w * h || seen[q] || !yellow[q]) continue;
        if ((q === p - 1 && x === 0) || (q === p + 1 && x === w - 1)) continue;
        seen[q] = 1;
        queue.push(q);
      }
    }
    if (!best || patch.size > best.size) best = patch;
  }
  assert.ok(best, 'no yellow play button in the picture');
  return { x: (best.left + best.right + 1) / 2 * step, y: (best.top + best.bottom + 1) / 2 * step,
    width: (best.right - best.left + 1) * step };
}

// One browser on a phone: a persistent profile (a second context on it is the same browser
// coming back), a viewport in CSS pixels at a pixel ratio, touch.
class Phone {
  constructor({ profile, url, width = 390, height = 844, ratio = 2, init = null }) {
    Object.assign(this, { profile, url, width, height, ratio, init });
    this.dialogs = [];
    this.answers = [];
  }

  async open() {
    this.context = await chromium.launchPersistentContext(this.profile, {
      executablePath: onPath('chromium'),
      headless: true,
      args: kChromiumArgs,
      viewport: { width: this.width, height: this.height },
      deviceScaleFactor: this.ratio,
      isMobile: true,
      hasTouch: true,
    });
    if (this.init) await this.context.addInitScript(this.init);
    await this.watch(this.context.pages()[0] || (await this.context.newPage()));
  }

  // The page closed, as a phone's player closes the game, and a new one in the same browser.
  async reopenPage() {
    await this.page.close();
    await this.watch(await this.context.newPage());
  }

  async watch(page) {
    this.page = page;
    // What the page must never show: a script's error, a console error, a failed request.
    this.errors = [];
    this.page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
    this.page.on('console', (m) => {
      if (m.type() === 'error') this.errors.push(`console: ${m.text()}`);
    });
    this.page.on('requestfailed', (r) => {
      if (!this.leaving) this.errors.push(`failed: ${r.url()} ${r.failure()?.errorText}`);
    });
    this.page.on('response', (r) => {
      if (r.status() >= 400) this.errors.push(`${r.status()}: ${r.url()}`);
    });
    this.page.on('dialog', (dialog) => this.answer(dialog));
    this.cdp = await this.context.newCDPSession(this.page);
    this.fingers = new Map();
  }

  async close() {
    await this.context.close();
  }

  // The browser's confirm and alert, answered from the queue the test fills.
  async answer(dialog) {
    const yes = this.answers.length ? this.answers.shift() : false;
    this.dialogs.push({ type: dialog.type(), text: dialog.message(), yes });
    if (yes) await dialog.accept();
    else await dialog.dismiss();
  }

  async load(query = '') {
    await this.page.goto(this.url + query);
    await this.firstFrame();
  }

  async firstFrame() {
    await this.page.waitForFunction(
      () => performance.getEntriesByName('flagshot-first-frame').length > 0, null,
      { timeout: 30000 });
  }

  async state() {
    return this.page.evaluate(() => flagshotPage.state());
  }

  async waitFor(what, predicate, timeout = 10000) {
    const until = Date.now() + timeout;
    let last;
    while (Date.now() < until) {
      last = await this.state();
      if (predicate(last)) return last;
      await new Promise((r) => setTimeout(r, 20));
    }
    assert.fail(`waited ${timeout} ms for ${what}; last: room ${last.room}, frame ${last.frame}, ` +
      `globals ${JSON.stringify(last.globals)}, errors ${JSON.stringify(this.errors)}`);
  }

  async frames(n) {
    const start = (await this.state()).frame;
    return this.waitFor(`${n} frames`, (s) => s.frame >= start + n);
  }

  async room(name, timeout) {
    return this.waitFor(`room ${name}`, (s) => s.room === name, timeout);
  }

  // Room pixels to the page's CSS pixels, through the letterbox of the viewport as the test
  // works it out (the middle of the room pixel). Touches reach the game in whole CSS pixels.
  async toPage(x, y) {
    const view = await this.page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const box = letterbox(view.w, view.h);
    return { x: Math.floor(box.left + (x + 0.5) * box.scale),
      y: Math.floor(box.top + (y + 0.5) * box.scale) };
  }

  async touch(type) {
    const touchPoints = [...this.fingers.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async down(finger, x, y) {
    this.fingers.set(finger, await this.toPage(x, y));
    await this.touch('touchStart');
  }

  async move(finger, x, y) {
    this.fingers.set(finger, await this.toPage(x, y));
    await this.touch('touchMove');
  }

  async up(finger) {
    this.fingers.delete(finger);
    await this.touch('touchEnd');
  }

  // A finger held for a few frames at a place on the screen, in CSS pixels.
  async tapScreen(x, y, finger = 1) {
    this.fingers.set(finger, { x: Math.floor(x), y: Math.floor(y) });
    await this.touch('touchStart');
    await this.frames(2);
    await this.up(finger);
  }

  // A finger held for a few frames on the middle of the first instance of a kind.
  async tap(kind, finger = 1) {
    const s = await this.state();
    const i = s.instances.find((k) => k.kind === kind);
    assert.ok(i, `no ${kind} in ${s.room}: ${s.instances.map((k) => k.kind).join(' ')}`);
    await this.down(finger, (i.box[0] + i.box[2]) / 2, (i.box[1] + i.box[3]) / 2);
    await this.frames(2);
    await this.up(finger);
  }

  // The solver's shot, by touch: drag the knob to its height, then hold the aim point and let
  // go in the frames the solver did (its release frame counts the room's frames; where pieces
  // move, a whole number of their cycles later does as well, once the knob is set).
  async shoot(level, shot, attempt = 1) {
    let s = await this.room(`level${level}`);
    const knob = s.instances.find((k) => k.kind === 'obj_hizayar');
    await this.down(1, knob.x, knob.y);
    await this.frames(1);
    await this.move(1, knob.x, shot.knob_y);
    await this.frames(2);
    await this.up(1);
    s = await this.frames(1);
    const placed = s.instances.find((k) => k.kind === 'obj_hizayar');
    assert.ok(Math.abs(placed.y - shot.knob_y) <= 4,
      `the knob went to ${placed.y}, not ${shot.knob_y}`);
    let release = shot.release_frame;
    if (shot.cycle > 0) {
      while (release < s.roomFrame + 2) release += shot.cycle;
    }
    // A touch reaches the game a frame or two after it is sent, and its end a few more after
    // the game is seen holding it: down a little early, so the release lands about on time.
    s = await this.waitFor('the release frame', (t) => t.roomFrame >= release - 3, 10000);
    assert.ok(shot.cycle === 0 || s.roomFrame <= release + 2,
      `level ${level}: the touch came at frame ${s.roomFrame}, not ${release}`);
    await this.down(1, shot.aim_x, shot.aim_y);
    await this.waitFor('the aim held', (t) => t.roomFrame > s.roomFrame);
    await this.up(1);
    const end = await this.waitFor(`level ${level}'s panel`, (t) =>
      t.instances.some((k) => k.kind === 'obj_tebriklerpanel' || k.kind === 'obj_failpanel'));
    const won = end.instances.some((k) => k.kind === 'obj_tebriklerpanel');
    // Where pieces move, a touch that came late on a busy machine may miss the moment: the
    // panel's retry, as a player would. Where nothing moves the same touches miss again.
    if (!won && shot.cycle > 0 && attempt < 3) {
      const before = end.roomFrame;
      await this.tap('obj_tekrar');
      await this.waitFor('the level again', (t) => t.room === `level${level}` && t.roomFrame < before);
      return this.shoot(level, shot, attempt + 1);
    }
    assert.ok(won, `level ${level} was lost: the shot missed (attempt ${attempt})`);
    return end;
  }

  // The screen as the phone shows it, at its own pixels.
  async picture() {
    return readPng(await this.page.screenshot({ scale: 'device' }));
  }

  async savesKept() {
    return this.page.evaluate(() => (flagshotPage.syncing ? -1 : flagshotPage.savesKept));
  }

  async waitForSaves(atLeast) {
    const until = Date.now() + 10000;
    while (Date.now() < until) {
      if ((await this.savesKept()) >= atLeast) return;
      await new Promise((r) => setTimeout(r, 20));
    }
    assert.fail(`the save did not reach the browser's storage (${atLeast} syncs)`);
  }
}

module.exports = { Phone, onPath, solvedShot, letterbox, readPng, roomPicture, difference,
  samePicture, kTolerance, drawnPlayButton, kRoom };
