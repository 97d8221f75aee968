// The save folder kept in the browser's storage: IndexedDB through emscripten's IDBFS, whose
// database is named after the folder and holds one entry a file, {timestamp: a Date, mode,
// contents: bytes}. IDBFS trusts every entry it finds: a timestamp that is not a Date makes
// every later sync throw inside the browser's callbacks (nothing reaches the storage again,
// and nothing says so), and an entry without one is left out of the index IDBFS reads, so the
// stored progress is passed over and a new game is written over it. Here the entries are
// checked and mended (never dropped) before the folder is read back and before each sync; a
// sync that fails or does not answer is tried again, and when it keeps failing the player is
// told once, by the game, in the chosen language. Runs in the game's module, after pre.js.
var flagshotStorage = (function() {
  var kFolder = '/save';
  var kStore = 'FILE_DATA';  // IDBFS's object store
  var kTypeBits = 0xF000, kFile = 0x8000, kDirectory = 0x4000;  // S_IFMT, S_IFREG, S_IFDIR
  var kFileMode = kFile | 0x1B6;  // a file the game writes: rw-rw-rw-
  var kTries = 3;
  var kRetryAfterMs = [500, 2000];
  // A sync takes milliseconds; one that has not answered by then never will (IDBFS threw).
  var kAnswerMs = 5000, kReadBackMs = 10000;
  var page = flagshotPage;
  var held = false;  // the folder could not be read back: a save would write over the progress
  var told = false;
  var storedFiles = [];  // the files the storage held at the last mending

  function isDate(t) {
    return t instanceof Date && isFinite(t.getTime());
  }

  // Whatever the bytes were kept as, as bytes IDBFS can write (a typed array, as its own are:
  // an Int8Array); null for what holds none.
  function bytesOf(c) {
    if (ArrayBuffer.isView(c)) return c;
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    if (Array.isArray(c)) return Uint8Array.from(c, function(b) { return Number(b) & 0xFF; });
    if (typeof c === 'string') return new TextEncoder().encode(c);
    return null;
  }

  // The entry as IDBFS can take it, or null when it already can. A timestamp is kept where it
  // names a moment (0, a date's text) and is now otherwise; a lost mode is a file's; bytes kept
  // in any other form become a typed array. An entry that is bytes alone becomes a file of them.
  function mended(value) {
    var entry = value;
    if (value === null || typeof value !== 'object' || bytesOf(value)) {
      var alone = bytesOf(value);
      if (!alone) return null;  // nothing that could be a file: IDBFS skips it, as before
      entry = {contents: alone};
    }
    var changed = entry !== value;
    var timestamp = entry.timestamp;
    if (!isDate(timestamp)) {
      var read = typeof timestamp === 'number' || typeof timestamp === 'string' ?
        new Date(timestamp) : null;
      timestamp = isDate(read) ? read : new Date();
      changed = true;
    }
    var mode = entry.mode;
    var type = typeof mode === 'number' && isFinite(mode) ? mode & kTypeBits : -1;
    if (type !== kFile && type !== kDirectory) {
      mode = kFileMode;
      type = kFile;
      changed = true;
    }
    var out = {timestamp: timestamp, mode: mode};
    if (type === kFile) {
      out.contents = bytesOf(entry.contents) || new Uint8Array(0);
      changed = changed || out.contents !== entry.contents;
    }
    return changed ? out : null;
  }

  // Mends every entry in the folder's database, if there is one; `done(error)` once.
  function mendEntries(done) {
    var request;
    try {
      request = indexedDB.open(kFolder);
    } catch (e) {
      return done(e);
    }
    var absent = false;
    request.onupgradeneeded = function(event) {
      // No database yet: nothing to mend, and none made here (IDBFS makes its own).
      absent = true;
      event.target.transaction.abort();
    };
    request.onerror = function(event) {
      event.preventDefault();
      done(absent ? null : request.error);
    };
    request.onsuccess = function() {
      var db = request.result;
      if (!db.objectStoreNames.contains(kStore)) {
        db.close();
        return done(null);
      }
      var keys = [], files = [];
      var transaction = db.transaction([kStore], 'readwrite');
      // The store itself, not IDBFS's index: an entry without a timestamp is not in the index.
      transaction.objectStore(kStore).openCursor().onsuccess = function(event) {
        var cursor = event.target.result;
        if (!cursor) return;
        var entry = mended(cursor.value);
        var now = entry || cursor.value, key = String(cursor.key);
        if (now && typeof now === 'object' && now.contents && key.indexOf(kFolder + '/') === 0)
          files.push(key);
        if (entry) {
          try {
            cursor.update(entry);
            keys.push(key);
          } catch (e) {
            console.warn('flagshot: cannot mend the stored ' + key, e);
          }
        }
        cursor.continue();
      };
      transaction.oncomplete = function() {
        db.close();
        storedFiles = files;
        if (keys.length) console.warn('flagshot: mended the stored ' + keys.join(', '));
        page.entriesMended += keys.length;
        done(null);
      };
      transaction.onabort = function(event) {
        if (event) event.preventDefault();
        db.close();
        done(transaction.error || new Error('the mending was stopped'));
      };
    };
  }

  // Runs `step(callback)` and calls `done(error)` once: with the step's answer, or with an error
  // if it gives none within `ms`, or throws.
  function answered(step, ms, done) {
    var over = false;
    var timer = setTimeout(function() { finish(new Error('no answer in ' + ms + ' ms')); }, ms);
    function finish(error) {
      if (over) return;
      over = true;
      clearTimeout(timer);
      done(error || null);
    }
    try {
      step(finish);
    } catch (e) {
      finish(e);
    }
  }

  function tellOnce() {
    if (told) return;
    told = true;
    _flagshot_saves_not_kept();
  }

  // Before main() runs: the entries mended, then the folder read back from them.
  function readBack(done) {
    answered(function(finish) {
      mendEntries(function(error) {
        if (error) console.warn('flagshot: cannot check the stored save', error);
        FS.syncfs(true, finish);
      });
    }, kReadBackMs, function(error) {
      // IDBFS can report success having read nothing (a throw inside its callbacks): every file
      // stored must be in the folder now.
      var missing = error ? [] : storedFiles.filter(function(file) {
        return !FS.analyzePath(file).exists;
      });
      if (missing.length) error = new Error('not read back: ' + missing.join(', '));
      if (error) {
        // A new game's first save would replace the progress that could not be read.
        held = true;
        console.error('flagshot: cannot read the save from the browser storage', error);
      }
      done();
    });
  }

  function attempt(n) {
    answered(function(finish) {
      mendEntries(function() { FS.syncfs(false, finish); });
    }, kAnswerMs, function(error) {
      if (!error) {
        page.savesKept++;
      } else if (n < kTries) {
        console.warn('flagshot: the save did not reach the browser storage; trying again', error);
        setTimeout(function() { attempt(n + 1); }, kRetryAfterMs[n - 1]);
        return;
      } else {
        page.savesFailed++;
        console.error('flagshot: cannot keep the save in the browser storage', error);
        tellOnce();
      }
      if (page.syncAgain) {
        page.syncAgain = false;
        return attempt(1);
      }
      page.syncing = false;
    });
  }

  // Writes the folder through to the storage. Syncs never overlap: one asked for while another
  // runs follows it.
  function sync() {
    if (held) return tellOnce();
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    attempt(1);
  }

  return {readBack: readBack, sync: sync};
})();
