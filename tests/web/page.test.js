// The page in Debian's Chromium on a phone-sized touch screen, played as a player would: the
// menu, the level page, level 1 won by an aimed touch shot, its menu button (a room end, so a
// save), a reload that keeps the progress, more levels won for the coins, and purchases in the
// shop answered in the browser's own dialogs. The shots come from flagshot-solve, so a level
// file that changes still gets a winning shot. Touches go in through Chromium's touch emulation,
// as a phone's fingers would; the page's flagshotPage.state() says what the game did.
//
// Needs: FLAGSHOT_SITE (the built page), FLAGSHOT_SOLVE (the native solver), playwright-core on
// NODE_PATH, chromium on PATH. FLAGSHOT_WEB_SHOTS=DIR also writes screenshots of the page there.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');

const site = process.env.FLAGSHOT_SITE;
const solver = process.env.FLAGSHOT_SOLVE;
const shots = process.env.FLAGSHOT_WEB_SHOTS;
// A phone's screen in CSS pixels at twice the pixels: headless Chromium draws on the CPU here,
// and three times (a 1170 x 2532 canvas) leaves it 25 frames a second to show 60.
const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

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

function solvedShot(level) {
  const line = execFileSync(solver, ['--level', String(level)], { encoding: 'utf8' });
  const report = JSON.parse(line.trim().split('\n').pop());
  assert.ok(report.shot, `flagshot-solve found no winning shot for level ${level}: ${line}`);
  return { ...report.shot, cycle: report.cycle_frames || 0 };
}

// Everything one browser needs: its profile folder lives as long as the test, so a second
// context on it is the same browser coming back.
class Phone {
  constructor(profile, url) {
    this.profile = profile;
    this.url = url;
    this.dialogs = [];
    this.answers = [];
  }

  async open() {
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--enable-unsafe-swiftshader'];
    this.context = await chromium.launchPersistentContext(this.profile, {
      executablePath: onPath('chromium'),
      headless: true,
      args,
      viewport: { width: phone.width, height: phone.height },
      deviceScaleFactor: phone.deviceScaleFactor,
      isMobile: true,
      hasTouch: true,
    });
    this.page = this.context.pages()[0] || (await this.context.newPage());
    this.errors = [];
    this.page.on('pageerror', (e) => this.errors.push(e.message));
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

  async load() {
    await this.page.goto(this.url);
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

  // Room pixels to the page's CSS pixels: the canvas fills the page and the game letterboxes
  // the room into its pixels, as the desktop window does. Touch positions reach the game in
  // whole CSS pixels.
  async toPage(x, y) {
    const view = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, cssW: r.width, cssH: r.height, w: c.width, h: c.height };
    });
    const scale = Math.min(view.w / 960, view.h / 1704);
    const offX = (view.w - 960 * scale) / 2, offY = (view.h - 1704 * scale) / 2;
    const px = ((x + 0.5) * scale + offX) * (view.cssW / view.w);
    const py = ((y + 0.5) * scale + offY) * (view.cssH / view.h);
    return { x: Math.floor(view.left + px), y: Math.floor(view.top + py) };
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

  async screenshot(name) {
    if (!shots) return;
    fs.mkdirSync(shots, { recursive: true });
    await this.page.screenshot({ path: path.join(shots, `${name}.png`), scale: 'css' });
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

test('the page plays on a phone, keeps the progress and sells in the browser\'s dialogs',
  { timeout: 240000 }, async (t) => {
    assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
      `no page in ${site}: run make web`);
    assert.ok(solver && fs.existsSync(solver), `no flagshot-solve at ${solver}: run make build`);
    assert.ok(onPath('chromium'), 'no chromium on PATH: apt-get install chromium');
    const server = await serve(site, 0);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-chromium-'));
    const phoneBrowser = new Phone(profile, url);
    const p = phoneBrowser;
    t.after(async () => {
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    });
    await p.open();
    try {
      let s;
      let coins;
      await t.test('the main menu fills the phone\'s screen, without an exit button', async () => {
        await p.load();
        s = await p.room('room1');
        const kinds = s.instances.map((i) => i.kind);
        for (const kind of ['obj_play', 'obj_buy', 'obj_ballbuy', 'obj_ayarlar'])
          assert.ok(kinds.includes(kind), `${kind} missing from the menu`);
        assert.ok(!kinds.includes('obj_exit'), 'the menu offers an exit a page cannot take');
        const page = await p.page.evaluate(() => {
          const c = document.getElementById('canvas').getBoundingClientRect();
          const e = document.scrollingElement;
          return { w: c.width, h: c.height, scrollW: e.scrollWidth, scrollH: e.scrollHeight,
            innerW: innerWidth, innerH: innerHeight,
            touchAction: getComputedStyle(document.getElementById('canvas')).touchAction };
        });
        assert.deepEqual([page.w, page.h], [phone.width, phone.height], 'the canvas fills the page');
        assert.ok(page.scrollW <= page.innerW && page.scrollH <= page.innerH, 'the page scrolls');
        assert.equal(page.touchAction, 'none', 'a double tap on the game would zoom the page');
        coins = s.globals.para;
        await p.screenshot('web-menu');
      });

      await t.test('a tap lets the sound play', async () => {
        // A phone's browser holds sound back until the first touch; headless Chromium does not,
        // so the page's sound is held back here as a phone would.
        await p.page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, null,
          { timeout: 5000 });
        await p.page.evaluate(() => Module.SDL2.audioContext.suspend());
        await p.tap('obj_play');
        await p.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
          { timeout: 5000 });
      });

      await t.test('play opens the level page, and level 1 starts', async () => {
        await p.room('bolum10');
        await p.screenshot('web-levels');
        await p.tap('obj_level1');
        await p.room('level1');
      });

      await t.test('an aimed touch shot wins level 1 and the panel shows', async () => {
        s = await p.shoot(1, solvedShot(1));
        assert.equal(s.globals.level, 2, 'winning level 1 did not open level 2');
        assert.ok(s.globals.para > coins, 'a first clear pays coins');
        coins = s.globals.para;
        await p.frames(30);
        await p.screenshot('web-level1-won');
      });

      await t.test('the panel\'s menu button leads to the level page, and that saves', async () => {
        const kept = await p.savesKept();
        await p.tap('obj_anamenu');
        await p.room('bolum10');
        await p.waitForSaves(kept + 1);
      });

      await t.test('after a reload level 2 is open and the coins are kept', async () => {
        await p.load();
        s = await p.room('room1');
        assert.equal(s.globals.level, 2);
        assert.equal(s.globals.para, coins);
        await p.tap('obj_play');
        await p.room('bolum10');
        await p.tap('obj_level2');
        await p.room('level2');
      });

      await t.test('levels 2 to 4 won in turn, by their next-level buttons', async () => {
        for (const level of [2, 3, 4]) {
          s = await p.shoot(level, solvedShot(level));
          assert.equal(s.globals.level, level + 1);
          if (level < 4) await p.tap('obj_ilerle');
        }
        coins = s.globals.para;
        await p.tap('obj_anamenu');
        await p.room('bolum10');
        await p.tap('obj_home');
        await p.room('room1');
        await p.tap('obj_ballbuy');
        s = await p.room('ballbuy');
        assert.ok(coins >= 250, `${coins} coins cannot buy a ball`);
      });

      await t.test('a ball bought in the shop: no, then yes, in the browser\'s confirm', async () => {
        p.answers.push(false);
        await p.tap('obj_topluk2');
        await p.frames(3);
        s = await p.state();
        assert.deepEqual(p.dialogs.map((d) => d.type), ['confirm']);
        assert.equal(s.globals.top2, 0, 'a "no" bought the ball');
        assert.equal(s.globals.para, coins);
        p.answers.push(true);
        await p.tap('obj_topluk2');
        s = await p.frames(3);
        assert.deepEqual(p.dialogs.map((d) => d.type), ['confirm', 'confirm']);
        assert.equal(s.globals.top2, 1, 'a "yes" did not buy the ball');
        assert.equal(s.globals.topuse, 2, 'the ball bought is not in use');
        assert.equal(s.globals.para, coins - 250);
        coins = s.globals.para;
        await p.screenshot('web-shop');
      });

      await t.test('too few coins: the browser\'s alert says so', async () => {
        await p.tap('obj_topluk3');
        s = await p.frames(3);
        assert.equal(p.dialogs.length, 3);
        assert.equal(p.dialogs[2].type, 'alert');
        assert.equal(s.globals.top3, 0);
      });

      await t.test('hiding the page saves and stops the sound until it shows again', async () => {
        // Nothing has saved the purchase yet: no room has ended since.
        const kept = await p.savesKept();
        await p.page.evaluate(() => {
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        await p.waitForSaves(kept + 1);
        assert.equal(await p.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
        await p.page.evaluate(() => {
          Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        await p.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
          { timeout: 5000 });
      });

      await t.test('leaving the page saves as the game\'s end does', async () => {
        await p.tap('obj_topluk1');  // the free first ball back in use, saved by no room end
        s = await p.frames(2);
        assert.equal(s.globals.topuse, 1);
        const kept = await p.savesKept();
        await p.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
        await p.waitForSaves(kept + 1);
        await p.close();
        await p.open();
        await p.load();
        s = await p.room('room1');
        assert.equal(s.globals.topuse, 1, 'the choice made before leaving was lost');
        assert.equal(s.globals.top2, 1, 'the ball bought was lost');
        assert.equal(s.globals.para, coins);
      });

      await t.test('two fingers: the back button answers a second finger', async () => {
        await p.tap('obj_ballbuy');
        await p.room('ballbuy');
        await p.down(1, 480, 1300);
        await p.frames(2);
        const back = (await p.state()).instances.find((i) => i.kind === 'obj_back');
        await p.down(2, (back.box[0] + back.box[2]) / 2, (back.box[1] + back.box[3]) / 2);
        await p.room('room1');
        await p.up(2);
        await p.up(1);
      });

      assert.deepEqual(p.errors, [], 'the page threw');
    } finally {
      await p.close().catch(() => {});
    }
  });
