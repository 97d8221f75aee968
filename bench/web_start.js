#!/usr/bin/env node
// The page's start, step by step, at ratio 3 (1170 x 2532) in fresh profiles: when each file
// came (fetch start and end), when the code's compiling began and ended, when it was
// instantiated, when emscripten's script ran (preInit), each opening of the browser's storage
// (IndexedDB) and its answer, when main() began (the runtime's start) and room1 drawn (the mark
// "flagshot-first-frame"), in ms from the page's start; then the min and median of each over
// the loads. What is watched is the page's own calls (compileStreaming, instantiate,
// indexedDB.open) wrapped by a script run before the page's.
// Usage: NODE_PATH=build/web-node/node_modules node bench/web_start.js build/web/site [LOADS]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../web/serve.js');
const { Phone } = require('../tests/web/phone.js');

function watch() {
  const t = (window.flagshotStart = { storage: [] });
  const now = () => Math.round(performance.now());
  const compile = WebAssembly.compileStreaming;
  if (compile) {
    WebAssembly.compileStreaming = function(...args) {
      t.compileStart = now();
      return compile.apply(this, args).then((m) => { t.compiled = now(); return m; });
    };
  }
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function(...args) {
    return instantiate.apply(this, args).then((r) => { t.instantiated = now(); return r; });
  };
  const open = indexedDB.open.bind(indexedDB);
  indexedDB.open = function(...args) {
    const request = open(...args);
    const step = { version: args[1] || 0, asked: now() };
    t.storage.push(step);
    request.addEventListener('success', () => { step.answered = now(); });
    request.addEventListener('error', () => { step.answered = now(); });
    return request;
  };
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
    module = m;
    if (!m || m.watched) return;
    m.watched = true;
    m.preInit = [() => { t.preInit = now(); }];
    m.onRuntimeInitialized = () => { t.main = now(); };
  } });
}

(async () => {
  const site = process.argv[2], loads = Number(process.argv[3] || 5);
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const rows = [];
  for (let i = 0; i < loads; i++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flagshot-start-'));
    const phone = new Phone({ profile, url, width: 390, height: 844, ratio: 3, init: watch });
    await phone.open();
    try {
      await phone.page.goto(url);
      await phone.page.waitForFunction(
        () => performance.getEntriesByName('flagshot-first-frame').length > 0, null,
        { timeout: 30000 });
      const row = await phone.page.evaluate(() => {
        const out = { ...window.flagshotStart };
        for (const e of performance.getEntriesByType('resource')) {
          const name = e.name.split('/').pop();
          if (/^index\./.test(name)) out[name] = [Math.round(e.startTime), Math.round(e.responseEnd)];
        }
        out.drawn = Math.round(performance.getEntriesByName('flagshot-first-frame')[0].startTime);
        return out;
      });
      console.error(JSON.stringify(row));
      rows.push(row);
    } finally {
      await phone.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  server.close();
  const stat = (pick) => {
    const v = rows.map(pick).filter((x) => typeof x === 'number').sort((a, b) => a - b);
    return v.length ? { min: v[0], median: v[Math.floor(v.length / 2)] } : null;
  };
  const lastAnswer = (r) => Math.max(...r.storage.map((s) => s.answered || 0));
  console.log(JSON.stringify({
    loads,
    wasmFetched: stat((r) => r['index.wasm'] && r['index.wasm'][1]),
    dataFetched: stat((r) => r['index.data'] && r['index.data'][1]),
    scriptFetched: stat((r) => r['index.js'] && r['index.js'][1]),
    compiled: stat((r) => r.compiled),
    instantiated: stat((r) => r.instantiated),
    preInit: stat((r) => r.preInit),
    storageAnswered: stat(lastAnswer),
    main: stat((r) => r.main),
    drawn: stat((r) => r.drawn),
    mainToDrawn: stat((r) => r.drawn - r.main),
  }, null, 2));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
