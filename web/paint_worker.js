// A band of the first frame's background, painted by the game's own compiled code in a worker
// of the page (web/bands.js). The worker makes its own instance of the module it is given, with
// its own memory. The code's calls out to the page are all refused but for those the painting
// needs (copying and growing memory, an empty environment): anything else fails the band, which
// the page then paints itself.
'use strict';

function start(module) {
  let memory = null;
  const own = {
    emscripten_memcpy_big(dest, src, num) {
      new Uint8Array(memory.buffer).copyWithin(dest, src, src + num);
    },
    // An empty environment for the C library's start.
    environ_sizes_get(count, size) {
      new Uint32Array(memory.buffer, count, 1)[0] = 0;
      new Uint32Array(memory.buffer, size, 1)[0] = 0;
      return 0;
    },
    environ_get() {
      return 0;
    },
    emscripten_resize_heap(requested) {
      const have = memory.buffer.byteLength;
      try {
        memory.grow(Math.ceil(((requested >>> 0) - have) / 65536));
        return 1;
      } catch (error) {
        return 0;
      }
    },
  };
  const imports = {};
  for (const entry of WebAssembly.Module.imports(module)) {
    const space = imports[entry.module] || (imports[entry.module] = {});
    if (entry.kind !== 'function') continue;
    space[entry.name] = own[entry.name] || (() => {
      throw new Error(`the band's painting called ${entry.name}`);
    });
  }
  return WebAssembly.instantiate(module, imports).then((instance) => {
    const code = instance.exports;
    memory = code.memory;
    code.__wasm_call_ctors();
    postMessage({ ready: true });
    return code;
  });
}

function paint(code, id, sprite, job) {
  const began = performance.now();
  const numbers = code.flagshot_band_numbers();
  new Float64Array(code.memory.buffer, numbers, job.length).set(job);
  const name = new TextEncoder().encode(sprite);
  const room = code.flagshot_band_name_room();
  if (name.length >= room) throw new Error(`the sprite's name is too long: ${sprite}`);
  const text = new Uint8Array(code.memory.buffer, code.flagshot_band_name(), room);
  text.set(name);
  text[name.length] = 0;
  const rows = code.flagshot_paint_band();
  if (!rows) throw new Error(`no band of ${sprite}`);
  const [width, top, bottom] = [job[8], job[16], job[17]];
  const pixels = code.memory.buffer.slice(rows, rows + (bottom - top) * width * 4);
  postMessage({ id, top, bottom, pixels, painted: Math.round(performance.now() - began) },
    [pixels]);
}

// Jobs one after the other, each once the code is there; the page ends the worker.
let queue = null;
onmessage = (event) => {
  const m = event.data;
  if (m.module) {
    queue = start(m.module);
  } else if (m.job) {
    queue = (queue || Promise.reject(new Error('no code to paint with')))
      .then((code) => {
        paint(code, m.id, m.sprite, m.job);
        return code;
      });
  }
  if (queue) queue.catch((error) => postMessage({ failed: String(error) }));
};
