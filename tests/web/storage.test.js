// The page's save in the browser's storage, spoilt in each way a stored entry can be (a
// timestamp of 0, of text, null, missing or not a date; the file's mode lost; its bytes kept as
// a list, a buffer or text, or as the whole entry): the progress it holds is read, and later
// saves reach the storage. Storage that keeps failing is tried again and the player is told
// once, in the chosen language, and a save that could not be read back is never written over.
//
// Needs: FLAGSHOT_SITE (the built page), playwright-core on NODE_PATH, chromium on PATH.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../../web/serve.js');
const { Phone, onPath } = require('./phone.js');

const site = process.env.FLAGSHOT_SITE;

// Level 12 open, 600 coins, in English, the device's language asked already.
const kProgress = '[osdil]\nsorgu=2\n[dil]\nnedir=2\n[oyun]\nlevel=12\n[market]\ncoin=600\n';
const kSaveKey = '/save/save.ini';
const kNotKept = {
  1: 'İlerlemen bu tarayıcıda saklanamıyor: yalnızca bu sayfa açık kaldıkça duruyor.',
  2: 'Your progress cannot be kept in this browser: it stays only while this page is open.',
};

// Puts the save's entry into the page's IndexedDB as `spoilt` makes it, beside the running game.
async function storeEntry(phone, spoilt, text = kProgress) {
  await phone.page.evaluate(({ spoilt, key, text }) => new Promise((resolve, reject) => {
    const bytes = new TextEncoder().encode(text);
    const file = 0x81B6;  // a file, rw-rw-rw-
    const entries = {
      sound: { timestamp: new Date(), mode: file, contents: bytes },
      timestamp_zero: { timestamp: 0, mode: file, contents: bytes },
      timestamp_text: { timestamp: 'yesterday', mode: file, contents: bytes },
      timestamp_null: { timestamp: null, mode: file, contents: bytes },
      timestamp_missing: { mode: file, contents: bytes },
      timestamp_not_a_date: { timestamp: new Date(NaN), mode: file, contents: bytes },
      mode_lost: { timestamp: new Date(), contents: bytes },
      bytes_as_a_list: { timestamp: new Date(), mode: file, contents: Array.from(bytes) },
      bytes_as_a_buffer: { timestamp: new Date(), mode: file, contents: bytes.buffer },
      bytes_as_text: { timestamp: 0, mode: file, contents: text },
      bytes_alone: bytes,
      text_alone: text,
    };
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const put = db.transaction(['FILE_DATA'], 'readwrite');
      put.objectStore('FILE_DATA').put(entries[spoilt], key);
      put.oncomplete = () => { db.close(); resolve(); };
      put.onerror = () => reject(put.error);
    };
  }), { spoilt, key: kSaveKey, text });
}

// The save's entry as it is stored now: whether IDBFS can take it, and its text.
async function storedEntry(phone) {
  return phone.page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        const e = get.result;
        db.close();
        resolve({ dated: e.timestamp instanceof Date && isFinite(e.timestamp.getTime()),
          bytes: ArrayBuffer.isView(e.contents), text: new TextDecoder().decode(e.contents) });
      };
      get.onerror = () => reject(get.error);
    };
  }), kSaveKey);
}

// A save as hiding the page makes one (the game's end), and its way to the storage.
async function hideAndShow(phone) {
  for (const state of ['hidden', 'visible']) {
    await phone.page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
  }
}

async function page(phone, what) {
  return phone.page.evaluate((w) => flagshotPage[w], what);
}

async function waitForPage(phone, what, atLeast, timeout = 15000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if ((await page(phone, what)) >= atLeast) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`flagshotPage.${what} did not reach ${atLeast}`);
}

test('the page\'s stored save: mended when spoilt, tried again when the storage fails, never ' +
  'lost without a word', { timeout: 240000 }, async (t) => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
    `no page in ${site}: run make web`);
  assert.ok(onPath('chromium'), 'no chromium on PATH: apt-get install chromium');
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-chromium-'));
  const phone = new Phone({ profile, url, ratio: 1 });
  t.after(async () => {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  await phone.open();
  try {
    await phone.load();
    await phone.room('room1');

    for (const spoilt of ['sound', 'timestamp_zero', 'timestamp_text', 'timestamp_null',
      'timestamp_missing', 'timestamp_not_a_date', 'mode_lost', 'bytes_as_a_list',
      'bytes_as_a_buffer', 'bytes_as_text', 'bytes_alone', 'text_alone']) {
      await t.test(`a stored save with ${spoilt.replace(/_/g, ' ')}`, async () => {
        await storeEntry(phone, spoilt);
        await phone.load();
        let s = await phone.room('room1');
        assert.equal(s.globals.level, 12, 'the stored progress was not read');
        assert.equal(s.globals.para, 600);
        // A later save reaches the storage, as IDBFS keeps it.
        const kept = await phone.savesKept();
        await hideAndShow(phone);
        await phone.waitForSaves(kept + 1);
        const stored = await storedEntry(phone);
        assert.ok(stored.dated && stored.bytes, `stored as ${JSON.stringify(stored)}`);
        assert.match(stored.text, /level=12\n/);
        assert.match(stored.text, /coin=600\n/);
        assert.equal(await page(phone, 'entriesMended'), spoilt === 'sound' ? 0 : 1);
        if (spoilt !== 'timestamp_zero') return;
        // The probe's case: a language chosen after it was gone after a reload.
        await phone.tap('obj_ayarlar');
        await phone.room('ayarlar');
        await phone.tap('obj_turkbayragi');
        s = await phone.frames(2);
        assert.equal(s.globals.dil, 1);
        const before = await phone.savesKept();
        await phone.tap('obj_back');
        await phone.room('room1');
        await phone.waitForSaves(before + 1);
        await phone.load();
        s = await phone.room('room1');
        assert.deepEqual([s.globals.dil, s.globals.level, s.globals.para], [1, 12, 600]);
      });
    }
    // A request of the page left behind by a reload (its icon, say) is aborted, not failed.
    const errors = phone.errors.filter((e) => !/^failed: .* net::ERR_ABORTED$/.test(e));
    assert.deepEqual(errors, [], 'the page threw or logged an error');

    await t.test('storage that keeps failing: tried again, the player told once in the ' +
      'chosen language, and the saves arrive once it works again', async () => {
      await storeEntry(phone, 'sound', kProgress.replace('nedir=2', 'nedir=1'));
      await phone.load();
      let s = await phone.room('room1');
      assert.equal(s.globals.dil, 1);
      await phone.page.evaluate(() => {
        window.workingPut = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function() {
          throw new DOMException('the storage is full', 'QuotaExceededError');
        };
      });
      // Each room end saves; each save is tried three times.
      await phone.tap('obj_ayarlar');
      await phone.room('ayarlar');
      await waitForPage(phone, 'savesFailed', 1);
      await phone.tap('obj_back');
      await phone.room('room1');
      await waitForPage(phone, 'savesFailed', 2);
      assert.deepEqual(phone.dialogs.map((d) => [d.type, d.text]), [['alert', kNotKept[1]]]);
      assert.equal(await page(phone, 'savesKept'), 0);
      await phone.page.evaluate(() => { IDBObjectStore.prototype.put = window.workingPut; });
      await phone.tap('obj_ayarlar');
      await phone.room('ayarlar');
      await phone.waitForSaves(1);
      assert.equal(phone.dialogs.length, 1, 'told more than once');
      assert.match((await storedEntry(phone)).text, /level=12\n/);
      const logged = phone.errors.filter((e) => !/^failed: .* net::ERR_ABORTED$/.test(e));
      assert.ok(logged.length > 0 && logged.every((e) =>
        e.includes('cannot keep the save in the browser storage')), logged.join('\n'));
      phone.errors = [];
      phone.dialogs = [];
    });

    await t.test('a save that cannot be read back is not written over', async () => {
      await storeEntry(phone, 'sound');
      // The next load's read of the entry throws inside IDBFS, which then says it read the
      // folder, having read nothing.
      await phone.context.addInitScript(() => {
        if (sessionStorage.getItem('spoilt')) return;
        sessionStorage.setItem('spoilt', '1');
        const get = window.readableGet = IDBObjectStore.prototype.get;
        IDBObjectStore.prototype.get = function(key) {
          if (key === '/save/save.ini') throw new DOMException('unreadable', 'UnknownError');
          return get.call(this, key);
        };
      });
      await phone.load();
      let s = await phone.room('room1');
      assert.equal(s.globals.level, 1, 'a new game, the stored one unread');
      // The storage readable again, while the game plays on.
      await phone.page.evaluate(() => { IDBObjectStore.prototype.get = window.readableGet; });
      await phone.tap('obj_ayarlar');
      await phone.room('ayarlar');
      await phone.frames(10);
      assert.deepEqual(phone.dialogs.map((d) => [d.type, d.text]), [['alert', kNotKept[2]]]);
      assert.match((await storedEntry(phone)).text, /level=12\n/, 'the stored save was replaced');
      await phone.load();
      s = await phone.room('room1');
      assert.deepEqual([s.globals.level, s.globals.para], [12, 600]);
    });
  } finally {
    await phone.close().catch(() => {});
  }
});
