// The page as a phone shows it, in Debian's Chromium on a 390 x 844 touch screen: the picture
// at pixel ratios 3, 2 and 1 held against the game's own headless picture of the same frame,
// inside the letterbox the test works out from the viewport and the room's size; the play
// button tapped where it is drawn; the loading picture; the first load's size; a turn to
// landscape and back; the browser's back; the manifest, the offline worker and a game won with
// no network; the vibration, through a stub of navigator.vibrate.
//
// Needs: FLAGSHOT_SITE (the built page), FLAGSHOT_SIM and FLAGSHOT_SOLVE (the native runner and
// solver), playwright-core on NODE_PATH, chromium on PATH.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');
const { serve } = require('../../web/serve.js');
const web = require('./phone.js');

const site = process.env.FLAGSHOT_SITE;
const sim = process.env.FLAGSHOT_SIM;
const solver = process.env.FLAGSHOT_SOLVE;
const kShrunk = { width: 240, height: 426 };  // the room a quarter wide: the compared size
const kFirstLoadLimit = 600 * 1000;  // bytes on the wire before the first frame

// The game's own picture of a still screen, headless, on a display of the page's pixels (so
// that the banner stands where it does on the page), shrunk to the compared size.
function headlessPicture(room, display) {
  const file = path.join(os.tmpdir(), `flagshot-${process.pid}-${room}.png`);
  execFileSync(sim, ['--seed', '1', '--display', `${display.width}x${display.height}`], {
    input: `goto ${room}\nframe 1\nscreenshot ${file} ${kShrunk.width}\n`,
  });
  const picture = web.readPng(file);
  fs.rmSync(file, { force: true });
  return picture;
}

// `insets`: the safe area's, in CSS pixels.
async function expectHeadlessPicture(phone, room, label, insets) {
  const shot = await phone.picture();
  assert.deepEqual([shot.width, shot.height],
    [Math.round(phone.width * phone.ratio), Math.round(phone.height * phone.ratio)],
    'the screenshot is the phone\'s pixels');
  const pixels = insets && Object.fromEntries(
    Object.entries(insets).map(([side, css]) => [side, css * phone.ratio]));
  const d = web.samePicture(web.roomPicture(shot, kShrunk.width, kShrunk.height, pixels),
    headlessPicture(room, shot));
  assert.ok(d.same, `${label}: ${room} at ratio ${phone.ratio} is not the game's picture: a mean ` +
    `difference of ${d.mean.toFixed(2)} (at most ${web.kTolerance.mean}), ` +
    `${(100 * d.farShare).toFixed(2)}% of pixels far apart (at most ` +
    `${100 * web.kTolerance.farShare}%)`);
  return shot;
}

function pixel(shot, x, y) {
  const o = (Math.floor(y) * shot.width + Math.floor(x)) * 4;
  return [...shot.pixels.subarray(o, o + 3)];
}

// The middle of where the banner stands: centred on the bottom of the safe area (its insets in
// the screenshot's pixels), 50 of 540 of the drawn room's width high, over everything.
function bannerMiddle(shot, insets = { top: 0, right: 0, bottom: 0, left: 0 }) {
  const room = web.letterbox(shot.width, shot.height, insets);
  const high = 50 * 960 * room.scale / 540;
  return { x: shot.width / 2, y: shot.height - insets.bottom - high / 2,
    belowRoom: room.top + 1704 * room.scale < shot.height - insets.bottom - high };
}

const isBannerGrey = ([r, g, b]) => Math.abs(r - b) < 6 && Math.abs(r - g) < 6 && r > 30 && r < 90;

// The same picture made as a page that paints half its size would: in the top-left quarter.
function inTheTopLeftQuarter(shot) {
  const out = { width: shot.width, height: shot.height, pixels: Buffer.alloc(shot.pixels.length) };
  for (let i = 3; i < out.pixels.length; i += 4) out.pixels[i] = 255;
  for (let y = 0; y < shot.height / 2; y++) {
    for (let x = 0; x < shot.width / 2; x++) {
      shot.pixels.copy(out.pixels, (y * shot.width + x) * 4, (2 * y * shot.width + 2 * x) * 4,
        (2 * y * shot.width + 2 * x) * 4 + 4);
    }
  }
  return out;
}

async function until(what, check, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await check()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`waited ${timeout} ms for ${what}`);
}

// Whether `check` holds in some running service worker of the browser; a worker that is
// stopping may never answer, so each gets a second.
async function anyWorker(context, check) {
  for (const worker of context.serviceWorkers()) {
    const second = new Promise((resolve) => setTimeout(() => resolve(false), 1000));
    if (await Promise.race([worker.evaluate(check).catch(() => false), second])) return true;
  }
  return false;
}

async function goToLevelOne(phone) {
  await phone.tap('obj_play');
  await phone.room('bolum10');
  await phone.tap('obj_level1');
  return phone.room('level1');
}

test('the page on a phone', { timeout: 240000 }, async (t) => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
    `no page in ${site}: run make web`);
  for (const [name, file] of [['FLAGSHOT_SIM', sim], ['FLAGSHOT_SOLVE', solver]])
    assert.ok(file && fs.existsSync(file), `no ${name} at ${file}: run make build`);
  assert.ok(web.onPath('chromium'), 'no chromium on PATH: apt-get install chromium');
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profiles = [];
  const profile = () => {
    profiles.push(fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-phone-')));
    return profiles[profiles.length - 1];
  };
  t.after(() => {
    server.close();
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  });

  await t.test('at ratio 3: the loading picture, the first load\'s size, the picture, the tap ' +
    'where the play button is drawn, a turn to landscape and back', async () => {
    const phone = new web.Phone({ profile: profile(), url, ratio: 3, init: () => {
      window.loadingBar = [];
      document.addEventListener('DOMContentLoaded', () => {
        const fill = document.querySelector('#loading .fill');
        if (!fill) return;
        new MutationObserver(() => window.loadingBar.push(parseFloat(fill.style.width)))
          .observe(fill, { attributes: true });
      });
    } });
    await phone.open();
    try {
      // The code held back a moment: what shows meanwhile is the page's own loading picture.
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await phone.page.route('**/index.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await phone.page.goto(url + '?seed=1');
      await phone.page.waitForSelector('#loading');
      const loading = await phone.picture();
      const [r, g, b] = pixel(loading, loading.width / 2, loading.height / 5);
      assert.ok(g > r + 40 && g > b && g > 90, `the loading picture is not the felt: ${[r, g, b]}`);
      assert.equal(await phone.page.textContent('#loading'), 'Flagshot');
      release();
      await phone.firstFrame();
      await phone.page.unroute('**/index.wasm');
      assert.equal(await phone.page.$('#loading'), null,
        'the loading picture outlived the first frame');
      const bar = await phone.page.evaluate(() => window.loadingBar);
      assert.ok(bar.length >= 2 && bar[bar.length - 1] === 100, `the bar went ${bar}`);
      assert.ok(bar.every((v, i) => i === 0 || v >= bar[i - 1]), `the bar went back: ${bar}`);
      assert.ok(bar.some((v) => v > 0 && v < 100), `the bar never stood between: ${bar}`);

      const bytes = await phone.page.evaluate(() => {
        const first = performance.getEntriesByName('flagshot-first-frame')[0].startTime;
        // The manifest's icons come for installing, not for playing.
        const entries = [...performance.getEntriesByType('navigation'),
          ...performance.getEntriesByType('resource')].filter(
          (e) => e.responseEnd <= first && !/\/icon-[^/]*\.png$/.test(e.name));
        return entries.map((e) => ({ name: e.name, size: e.encodedBodySize }));
      });
      const total = bytes.reduce((sum, e) => sum + e.size, 0);
      assert.ok(total <= kFirstLoadLimit,
        `the first load is ${total} bytes, more than ${kFirstLoadLimit}: ${JSON.stringify(bytes)}`);

      const s = await phone.room('room1');
      const menu = await phone.picture();
      const play = web.drawnPlayButton(menu);
      const box = web.letterbox(menu.width, menu.height);
      assert.ok(play.width > 0.15 * 960 * box.scale, `the play button is drawn ${play.width} px wide`);
      await phone.tapScreen(play.x / phone.ratio, play.y / phone.ratio);
      await phone.room('bolum10', 5000);
      assert.ok((await phone.state()).frame > s.frame);
      await phone.frames(3);
      const page = await expectHeadlessPicture(phone, 'bolum10', 'the level page');
      const quarter = web.samePicture(
        web.roomPicture(inTheTopLeftQuarter(page), kShrunk.width, kShrunk.height),
        headlessPicture('bolum10', page));
      assert.ok(!quarter.same, 'the comparison takes a picture in a quarter of the screen for right');

      await phone.tap('obj_level1');
      await phone.room('level1');
      await phone.frames(3);
      const upright = await expectHeadlessPicture(phone, 'level1', 'level 1 before the first touch');
      const banner = bannerMiddle(upright);
      assert.ok(banner.belowRoom, 'the banner stands on the bar below the room');
      assert.ok(isBannerGrey(pixel(upright, banner.x, banner.y)),
        `no banner on the bottom bar: ${pixel(upright, banner.x, banner.y)}`);

      await phone.page.setViewportSize({ width: 844, height: 390 });
      const turned = await phone.frames(5);
      assert.equal(turned.room, 'level1');
      assert.equal(await phone.page.evaluate(
        () => getComputedStyle(document.getElementById('turn')).display), 'flex',
        'no hint to turn the phone');
      const sideways = await phone.picture();
      assert.equal(sideways.width, 844 * 3);
      // The pictogram's white phone in the middle, over the room.
      let white = 0;
      for (let y = sideways.height * 0.3; y < sideways.height * 0.7; y += 3)
        for (let x = sideways.width * 0.4; x < sideways.width * 0.6; x += 3)
          if (pixel(sideways, x, y).every((c) => c > 240)) white++;
      assert.ok(white > 200, `no pictogram of a phone turning (${white} white points)`);
      await phone.frames(30);  // the game runs on, sideways

      await phone.page.setViewportSize({ width: 390, height: 844 });
      await phone.frames(5);
      assert.equal(await phone.page.evaluate(
        () => getComputedStyle(document.getElementById('turn')).display), 'none');
      const back = await phone.picture();
      const whole = web.difference(back, upright, 8);
      assert.ok(whole.mean < 0.05 && whole.farShare === 0,
        `after the turn and back the screen differs (mean ${whole.mean}, ${whole.farShare} far): ` +
        'something of the landscape picture, the banner\'s old place, is left');

      // A notch and a home bar (Chromium's stand-in for them): the room moves inside what they
      // leave, and the banner above the bar.
      const insets = { top: 47, right: 0, bottom: 34, left: 0 };
      await phone.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await phone.frames(5);
      const notched = await expectHeadlessPicture(phone, 'level1', 'with a notch', insets);
      const lifted = bannerMiddle(notched, { top: 141, right: 0, bottom: 102, left: 0 });
      assert.ok(isBannerGrey(pixel(notched, lifted.x, lifted.y)),
        `the banner is not above the home bar: ${pixel(notched, lifted.x, lifted.y)}`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  await t.test('at ratios 2, 2.625 and 1: the canvas is the phone\'s pixels, and the level page ' +
    'and level 1 are the game\'s pictures', async () => {
    for (const ratio of [2, 2.625, 1]) {
      const phone = new web.Phone({ profile: profile(), url, ratio });
      await phone.open();
      try {
        await phone.load('?seed=1');
        await phone.room('room1');
        const canvas = await phone.page.evaluate(() => {
          const c = document.getElementById('canvas');
          return [c.width, c.height];
        });
        assert.deepEqual(canvas, [Math.round(390 * ratio), Math.round(844 * ratio)],
          `the canvas's pixels at ratio ${ratio}`);
        await phone.tap('obj_play');
        await phone.room('bolum10');
        await phone.frames(3);
        await expectHeadlessPicture(phone, 'bolum10', 'the level page');
        if (ratio !== Math.round(ratio)) continue;  // a fractional ratio: the canvas is enough
        await phone.tap('obj_level1');
        await phone.room('level1');
        await phone.frames(3);
        await expectHeadlessPicture(phone, 'level1', 'level 1 before the first touch');
        assert.deepEqual(phone.errors, []);
      } finally {
        await phone.close();
      }
    }
  });

  await t.test('the browser\'s back: a level goes to the menu, which saves; the menu lets the ' +
    'page go', async () => {
    const phone = new web.Phone({ profile: profile(), url, ratio: 1 });
    await phone.open();
    try {
      await phone.page.goto('about:blank');
      await phone.load();
      await phone.room('room1');
      await goToLevelOne(phone);
      const kept = await phone.savesKept();
      await phone.page.goBack();
      await phone.room('room1');
      await phone.waitForSaves(kept + 1);
      assert.equal(new URL(phone.page.url()).pathname, '/', 'a back from a level left the page');
      await phone.frames(10);
      // Back again from a screen: the entry the page keeps is there once more.
      await phone.tap('obj_ayarlar');
      await phone.room('ayarlar');
      await phone.page.goBack();
      await phone.room('room1');
      phone.leaving = true;
      await phone.page.goBack();
      await phone.page.waitForURL('about:blank', { timeout: 5000 });
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  await t.test('installed and offline: the manifest, the worker, level 1 won with no network ' +
    'and its save kept; the strike and the panel felt, and nothing with the sound off', async () => {
    const phone = new web.Phone({ profile: profile(), url, ratio: 1, init: () => {
      window.felt = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true,
        value(pattern) {
          window.felt.push([].concat(pattern));
          return true;
        } });
    } });
    await phone.open();
    try {
      await phone.load();
      const manifest = await phone.page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        return (await fetch(link.href)).json();
      });
      assert.equal(manifest.name, 'Flagshot');
      assert.equal(manifest.short_name, 'Flagshot');
      assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
      assert.equal(manifest.orientation, 'portrait');
      assert.deepEqual([manifest.theme_color, manifest.background_color], ['#1F6F5C', '#2A8A72']);
      const sizes = new Set();
      for (const icon of manifest.icons) {
        const body = await (await fetch(new URL(icon.src, url))).arrayBuffer();
        const png = web.readPng(Buffer.from(body));
        assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
        sizes.add(`${icon.sizes} ${icon.purpose}`);
      }
      for (const want of ['192x192 any', '512x512 any', '512x512 maskable'])
        assert.ok(sizes.has(want), `no ${want} icon: ${[...sizes]}`);
      const favicon = await phone.page.evaluate(
        () => document.querySelector('link[rel="icon"]').href);
      assert.equal((await fetch(favicon)).status, 200);

      await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
        { timeout: 15000 });
      await phone.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await phone.context.setOffline(true);
      await phone.load();
      let s = await phone.room('room1');
      assert.equal(s.globals.level, 1);
      await goToLevelOne(phone);
      await phone.page.evaluate(() => { window.felt = []; });
      s = await phone.shoot(1, web.solvedShot(solver, 1));
      await phone.frames(2);
      const felt = await phone.page.evaluate(() => window.felt);
      assert.deepEqual(felt, [[15], [25, 45, 25, 45, 110]], 'the strike and the success panel');
      const kept = await phone.savesKept();
      await phone.tap('obj_anamenu');
      await phone.room('bolum10');
      await phone.waitForSaves(kept + 1);
      await phone.load();
      s = await phone.room('room1');
      assert.equal(s.globals.level, 2, 'the level won offline was not kept');
      assert.ok(await phone.page.evaluate(() => navigator.serviceWorker.controller !== null));

      // The sound switch turns the vibration off with the sound.
      await phone.tap('obj_ayarlar');
      await phone.room('ayarlar');
      await phone.tap('obj_ses');
      s = await phone.frames(2);
      assert.equal(s.globals.ses, 0);
      await phone.tap('obj_back');
      await phone.room('room1');
      await goToLevelOne(phone);
      await phone.page.evaluate(() => { window.felt = []; });
      await phone.shoot(1, web.solvedShot(solver, 1));
      await phone.frames(2);
      assert.deepEqual(await phone.page.evaluate(() => window.felt), [], 'felt with the sound off');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  await t.test('the worker keeps every file of one build, and a new build replaces them whole',
    async () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-site-'));
      profiles.push(folder);
      fs.cpSync(site, folder, { recursive: true });
      const server2 = await serve(folder, 0);
      const address = `http://127.0.0.1:${server2.address().port}/`;
      const phone = new web.Phone({ profile: profile(), url: address, ratio: 1 });
      const kept = () => phone.page.evaluate(async () => {
        const names = await caches.keys();
        const files = {};
        for (const name of names) {
          const cache = await caches.open(name);
          files[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
        }
        const manifest = await (await fetch('manifest.webmanifest')).json();
        return { names, files, description: manifest.description };
      });
      try {
        await phone.open();
        await phone.load();
        await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
          { timeout: 15000 });
        const first = await kept();
        assert.equal(first.names.length, 1, `caches ${first.names}`);
        const everyFile = fs.readdirSync(folder)
          .filter((f) => !/\.(gz|br)$/.test(f) && f !== 'sw.js').sort();
        assert.deepEqual(first.files[first.names[0]], everyFile, 'the worker keeps every file');

        // The next build differs in one file: its worker, its digests, its cache's name.
        const manifestFile = path.join(folder, 'manifest.webmanifest');
        const manifest = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
        manifest.description = 'the next build';
        const text = JSON.stringify(manifest);
        const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
        const files = JSON.parse(/const FILES = ([^;]*);/.exec(worker)[1]);
        const old = files['manifest.webmanifest'];
        files['manifest.webmanifest'] = crypto.createHash('sha256').update(text).digest('hex');
        fs.writeFileSync(manifestFile, text);
        fs.writeFileSync(path.join(folder, 'sw.js'), worker.replace(old, files['manifest.webmanifest'])
          .replace(/const CACHE = '[^']*';/, "const CACHE = 'flagshot-next';"));
        for (const f of ['manifest.webmanifest', 'sw.js'])
          for (const copy of ['.gz', '.br']) fs.rmSync(path.join(folder, f + copy), { force: true });

        // A start of the page looks for a new worker (the browser does so by itself a little
        // after a start; asked here so as not to wait for it).
        await phone.load();
        await phone.page.evaluate(
          async () => (await navigator.serviceWorker.getRegistration()).update().then(() => true));
        await until('the next build\'s worker installed and waiting', () => phone.page.evaluate(
          async () => (await navigator.serviceWorker.getRegistration()).waiting !== null));
        const meanwhile = await kept();
        assert.equal(meanwhile.description, first.description,
          'while a page of the old build is open its worker serves the old files');
        assert.deepEqual(meanwhile.files[first.names[0]], everyFile);
        // No page of the old build is left open: the new build's worker takes over (seen from
        // inside it), and the next start is the new build's, whole.
        await phone.reopenPage();
        await until('the next build\'s worker active', () => anyWorker(phone.context,
          () => CACHE === 'flagshot-next' && self.registration.waiting === null &&
            self.registration.active !== null));
        await phone.load();
        await until('the old build\'s cache gone', () => phone.page.evaluate(async () => {
          const names = await caches.keys();
          return names.length === 1 && names[0] === 'flagshot-next';
        }));
        const next = await kept();
        assert.equal(next.description, 'the next build');
        assert.deepEqual(next.files['flagshot-next'], everyFile);
        assert.deepEqual(phone.errors, []);
      } finally {
        await phone.close().catch(() => {});
        server2.close();
      }
    });
});
