// The page's first frame at ratio 3 (1170 x 2532) with its background painted in bands by the
// page's workers (web/bands.js, web/paint_worker.js): the very bytes the page puts into the
// canvas, held against the same page painting all of it itself (?workers=0) and against the
// game's own headless picture of that frame. A worker whose script fails, one that loses its
// band and one that never answers must each leave the page painting what is missing: the same
// bytes, never a blank or stuck page.
//
// Needs: FLAGSHOT_SITE (the built page), FLAGSHOT_SIM (the native runner), playwright-core on
// NODE_PATH, chromium on PATH.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { serve } = require('../../web/serve.js');
const web = require('./phone.js');

const site = process.env.FLAGSHOT_SITE;
const sim = process.env.FLAGSHOT_SIM;
const kDisplay = { width: 1170, height: 2532 };
const kShrunk = { width: 240, height: 426 };  // the room a quarter wide, as phone.test.js compares

// Keeps the first picture the page puts into its canvas (the whole first frame).
function keepFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(data, ...rest) {
    if (!window.firstPicture) window.firstPicture = new ImageData(data.data.slice(), data.width);
    return put.call(this, data, ...rest);
  };
}

// The page loaded in a fresh browser, `worker` (if given) serving the workers' script instead
// of the site's: its first picture (its digest; with `pixels`, the picture itself) and what
// the workers did.
async function firstFrame(url, query, worker, pixels = false) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-bands-'));
  const phone = new web.Phone({ profile, url, width: 390, height: 844, ratio: 3,
    init: keepFirstPicture });
  try {
    await phone.open();
    if (worker) await phone.page.route('**/paint_worker.js', worker);
    await phone.load(query);
    const r = await phone.page.evaluate(async (whole) => {
      const p = window.firstPicture;
      const digest = await crypto.subtle.digest('SHA-256', p.data);
      let text = '';
      for (let i = 0; whole && i < p.data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, p.data.subarray(i, i + 0x8000));
      return {
        digest: Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join(''),
        width: p.width,
        height: p.height,
        pixels: whole ? btoa(text) : null,
        log: flagshotBands.log,
        room: flagshotPage.state().room,
      };
    }, pixels);
    if (r.pixels) r.pixels = Buffer.from(r.pixels, 'base64');
    // Once the first frame is shown no worker is left, whatever became of it.
    for (let wait = 0; phone.page.workers().length > 0 && wait < 40; wait++)
      await new Promise((resolve) => setTimeout(resolve, 50));
    r.workersLeft = phone.page.workers().length;
    return r;
  } finally {
    await phone.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The site's own worker with `prelude` run before it.
function workerWith(prelude) {
  return async (route) => {
    const real = await route.fetch();
    await route.fulfill({ response: real, body: `${prelude}\n${await real.text()}` });
  };
}

const bandsOf = (log, job) => log.filter((e) => e.band && e.job === job).map((e) => e.band);
const keptJob = (log) => Math.max(0, ...log.filter((e) => e.job && e.sprite).map((e) => e.job));

test('the first frame with its background painted by workers', { timeout: 120000 }, async (t) => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')), `no page in ${site}: run make web`);
  assert.ok(sim && fs.existsSync(sim), `no flagshot-sim at ${sim}: run make build`);
  assert.ok(web.onPath('chromium'), 'no chromium on PATH: apt-get install chromium');
  const server = await serve(site, 0);
  t.after(() => server.close());
  const url = `http://127.0.0.1:${server.address().port}/`;

  const alone = await firstFrame(url, '?seed=1&workers=0');
  assert.deepEqual([alone.width, alone.height], [kDisplay.width, kDisplay.height]);
  assert.equal(alone.room, 'room1');
  assert.ok(!alone.log.some((e) => e.worker !== undefined || e.job), JSON.stringify(alone.log));

  await t.test('three workers: every band comes, each once, and the bytes are the same', async () => {
    const r = await firstFrame(url, '?seed=1&workers=3', null, true);
    const job = keptJob(r.log);
    assert.equal(job, 1, 'the workers\' guess of room1\'s background (web/bands.js) is not what ' +
      `the game draws first, which they painted again: ${JSON.stringify(r.log)}`);
    const bands = bandsOf(r.log, job).sort((a, b) => a[0] - b[0]);
    assert.deepEqual(bands, [[0, 844], [844, 1688], [1688, 2532]], JSON.stringify(r.log));
    assert.ok(!r.log.some((e) => e.failed || e.late), JSON.stringify(r.log));
    assert.equal(r.digest, alone.digest, 'the bands put together are not the page\'s own frame');
    assert.equal(r.workersLeft, 0, 'workers outlived the first frame');
    // And the game's own picture of that frame, headless, as the page tests compare them.
    const file = path.join(os.tmpdir(), `flagshot-bands-${process.pid}.png`);
    execFileSync(sim, ['--seed', '1', '--display', `${kDisplay.width}x${kDisplay.height}`],
      { input: `frame 1\nscreenshot ${file} ${kShrunk.width}\n` });
    const headless = web.readPng(file);
    fs.rmSync(file, { force: true });
    const d = web.samePicture(web.roomPicture(r, kShrunk.width, kShrunk.height), headless);
    assert.ok(d.same, `the first frame is not the game's picture: a mean difference of ` +
      `${d.mean.toFixed(2)}, ${(100 * d.farShare).toFixed(2)}% of pixels far apart`);
  });

  await t.test('a worker whose script fails: the page paints it all', async () => {
    const r = await firstFrame(url, '?seed=1&workers=2',
      (route) => route.fulfill({ contentType: 'text/javascript', body: 'throw new Error("broken");' }));
    assert.equal(r.log.filter((e) => e.failed).length, 2, JSON.stringify(r.log));
    assert.equal(r.digest, alone.digest);
  });

  await t.test('bands lost on the way: the page paints the rows that did not come', async () => {
    const r = await firstFrame(url, '?seed=1&workers=3', workerWith(
      'const post = self.postMessage.bind(self);\n' +
      'self.postMessage = (m, t) => { if (m && m.pixels && m.top > 0) throw new Error("lost"); ' +
      'post(m, t); };'));
    assert.deepEqual(bandsOf(r.log, keptJob(r.log)), [[0, 844]], JSON.stringify(r.log));
    assert.equal(r.log.filter((e) => e.failed).length, 2, JSON.stringify(r.log));
    assert.equal(r.digest, alone.digest);
  });

  await t.test('a worker that never answers: the page paints its band after the wait', async () => {
    const r = await firstFrame(url, '?seed=1&workers=1',
      (route) => route.fulfill({ contentType: 'text/javascript', body: 'onmessage = () => {};' }));
    assert.ok(r.log.some((e) => e.late), JSON.stringify(r.log));
    assert.equal(r.workersLeft, 0, 'the worker that never answered outlived the first frame');
    assert.deepEqual(bandsOf(r.log, keptJob(r.log)), []);
    assert.equal(r.digest, alone.digest);
  });
});
