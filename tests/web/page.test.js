// The page in Debian's Chromium on a phone-sized touch screen, played as a player would: the
// menu, the level page, level 1 won by an aimed touch shot, its menu button (a room end, so a
// save), a reload that keeps the progress, more levels won for the coins, and purchases in the
// shop answered in the browser's own dialogs. The shots come from flagshot-solve, so a level
// file that changes still gets a winning shot. Touches go in through Chromium's touch emulation,
// as a phone's fingers would; the page's flagshotPage.state() says what the game did. What the
// screen shows is phone.test.js's.
//
// Needs: FLAGSHOT_SITE (the built page), FLAGSHOT_SOLVE (the native solver), playwright-core on
// NODE_PATH, chromium on PATH. FLAGSHOT_WEB_SHOTS=DIR also writes screenshots of the page there.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../../web/serve.js');
const { Phone, onPath, solvedShot: solve } = require('./phone.js');

const site = process.env.FLAGSHOT_SITE;
const solver = process.env.FLAGSHOT_SOLVE;
const shots = process.env.FLAGSHOT_WEB_SHOTS;
// A phone's screen in CSS pixels at twice the pixels: headless Chromium draws on the CPU here.
// The README's pictures are made at three times, as most phones show them (and kept at the CSS
// size, as the README shows them).
const phone = { width: 390, height: 844, deviceScaleFactor: shots ? 3 : 2 };
const solvedShot = (level) => solve(solver, level);

async function screenshot(p, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await p.page.screenshot({ path: path.join(shots, `${name}.png`), scale: 'css' });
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
    const p = new Phone({ profile, url, width: phone.width, height: phone.height,
      ratio: phone.deviceScaleFactor });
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
        await screenshot(p, 'web-menu');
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
        await screenshot(p, 'web-levels');
        await p.tap('obj_level1');
        await p.room('level1');
      });

      await t.test('an aimed touch shot wins level 1 and the panel shows', async () => {
        s = await p.shoot(1, solvedShot(1));
        assert.equal(s.globals.level, 2, 'winning level 1 did not open level 2');
        assert.ok(s.globals.para > coins, 'a first clear pays coins');
        coins = s.globals.para;
        await p.frames(30);
        await screenshot(p, 'web-level1-won');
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
        await screenshot(p, 'web-shop');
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
