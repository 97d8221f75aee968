// The first frame's background on workers (src/platform/web/painted_bands.h says why). Each
// worker (paint_worker.js) gets the compiled code as soon as the shell has it, makes its own
// instance of it and starts on its band of room1's background as the page's display stands,
// while the page starts. main() then asks for the background its first frame really draws: the
// bands of that one are taken as they come (anything else is painted again). A worker that
// cannot start, fails or does not answer in time leaves its band to the page.
var flagshotBands = (function() {
  var kMostWorkers = 3;
  var kWaitMs = 1500;  // from the asking: longer than any band takes, short of a stuck page
  // room1's background as the game draws it (src/game/rooms.cpp): the whole felt over the
  // room, as a sprite command's numbers (src/platform/web/painted_bands.h, BandJob).
  var kRoom1 = {sprite: 'bg_menu', numbers: [0, 0, 0, 1, 1, 0, 16777215, 1], room: [960, 1704]};
  var workers = [];
  var jobs = 0;         // the last job's number
  var current = null;   // {id, key, pending, bands, done, in, timer}
  var asked = false;
  var log = [];         // what the workers did when, in the page's ms (for the bench)
  var now = function() { return Math.round(performance.now()); };

  function check() {
    if (current && !current.done && current.in && current.pending === 0) finish();
  }
  function finish() {
    if (!current || current.done) return;
    current.done = true;
    clearTimeout(current.timer);
    workers.forEach(function(w) { w.worker.terminate(); });
    current.in();
  }
  function broken(w, why) {
    if (w.broken) return;
    w.broken = String(why);
    log.push({worker: w.id, failed: w.broken, at: now()});
    try { w.worker.terminate(); } catch (e) {}
    if (current && !current.done && w.job === current.id) {
      current.pending--;
      check();
    }
  }
  // Every worker still there paints its band of the job; the last job is the one kept.
  function post(sprite, numbers) {
    var alive = workers.filter(function(w) { return !w.broken; });
    if (alive.length === 0) return null;
    var id = ++jobs;
    current = {id: id, key: sprite + ' ' + numbers.slice(0, 16).join(' '), pending: alive.length,
               bands: [], done: false, in: null};
    log.push({job: id, sprite: sprite, numbers: numbers.slice(0, 16), at: now()});
    var height = numbers[9];
    alive.forEach(function(w, k) {
      var band = numbers.slice(0, 16);
      band.push(Math.floor(height * k / alive.length), Math.floor(height * (k + 1) / alive.length));
      w.job = id;
      try { w.worker.postMessage({id: id, sprite: sprite, job: band}); } catch (error) { broken(w, error); }
    });
    return current;
  }

  var code = Module['flagshotCode'];
  // ?workers=N in the page's address takes N (0 to 3) instead: for tests and for measuring.
  var chosen = /[?&]workers=([0-3])(&|$)/.exec(location.search);
  var count = chosen ? Number(chosen[1])
                     : Math.min(kMostWorkers, (navigator.hardwareConcurrency || 1) - 1);
  if (code && typeof Worker === 'function' && typeof WebAssembly === 'object') {
    for (var i = 0; i < count; i++) {
      var w = {id: i, broken: null, job: 0};
      try {
        w.worker = new Worker('paint_worker.js');
      } catch (error) {
        break;
      }
      (function(w) {
        w.worker.onerror = function(event) {
          event.preventDefault();
          broken(w, event.message || 'the worker failed');
        };
        w.worker.onmessage = function(event) {
          var m = event.data || {};
          if (m.failed) return broken(w, m.failed);
          if (m.ready) log.push({worker: w.id, ready: now()});
          if (!m.pixels) return;
          log.push({worker: w.id, job: m.id, band: [m.top, m.bottom], painted: m.painted, at: now()});
          if (!current || current.done || m.id !== current.id) return;
          current.bands.push({top: m.top, bottom: m.bottom, pixels: m.pixels});
          current.pending--;
          check();
        };
      })(w);
      workers.push(w);
    }
    code.then(function(module) {
      workers.forEach(function(w) {
        try { w.worker.postMessage({module: module}); } catch (error) { broken(w, error); }
      });
      if (!asked) post(kRoom1.sprite, kRoom1.numbers.concat(flagshotDisplay(), kRoom1.room));
    }, function(error) {
      workers.forEach(function(w) { broken(w, error); });
    });
  }

  return {
    log: log,
    // main()'s job (BandJob's numbers); `in` runs later, once, from an event. 0 when no worker
    // can paint it: the page paints it all.
    ask: function(sprite, numbers, in_) {
      if (asked) return 0;
      asked = true;
      log.push({asked: now()});
      var key = sprite + ' ' + numbers.slice(0, 16).join(' ');
      if (!current || current.key !== key) post(sprite, numbers);
      if (!current || current.key !== key) return 0;
      if (current.pending === 0 && current.bands.length === 0) return 0;
      current.in = in_;
      current.timer = setTimeout(function() {
        log.push({late: now()});
        finish();
      }, kWaitMs);
      if (current.pending === 0) setTimeout(check, 0);
      return 1;
    },
    // The first frame is shown (or will never be): no worker is needed any more.
    end: function() {
      asked = true;
      if (current && !current.done) {
        current.done = true;
        clearTimeout(current.timer);
      }
      workers.forEach(function(w) { w.worker.terminate(); });
    },
    take: function() {
      log.push({taken: now()});
      var bands = current ? current.bands : [];
      if (current) current.bands = [];
      return bands;
    }
  };
})();
