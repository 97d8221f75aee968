// Runs in the game's module before it starts. flagshotPage is what the page's scripts (and the
// browser test) may read: `savesKept` counts the saves written through to IndexedDB,
// `savesFailed` those that were not after every try, `entriesMended` the stored entries mended
// (storage.js), `state()` is the game's own account of itself. The save folder is read back
// from IndexedDB before main() runs, so room1 loads the player's progress.
var flagshotPage = {
  savesKept: 0,
  savesFailed: 0,
  entriesMended: 0,
  syncing: false,
  syncAgain: false,
  back: {armed: false, pending: false},
  state: function() { return JSON.parse(UTF8ToString(_flagshot_state())); }
};

// Read while the code still comes (preInit runs as soon as emscripten's script has run, preRun
// only once the code is ready): main() waits for it either way.
Module['preInit'] = [].concat(Module['preInit'] || [], function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('flagshot-save');
  flagshotStorage.readBack(function() { removeRunDependency('flagshot-save'); });
});

// A browser lets sound start only from a player's gesture, and a touch counts when it ends.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
  window.addEventListener(type, function() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && context.state === 'suspended') context.resume();
  }, true);
});
