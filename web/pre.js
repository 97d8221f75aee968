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

// The canvas's size in the device's pixels and the safe area's insets (top, right, bottom,
// left) as the browser lays them out now: [width, height, top, right, bottom, left]. Device
// pixels from CSS pixels, as the browser lays out the canvas's own pixels; insets measured on
// the canvas's scale, so they land where the browser draws them.
function flagshotDisplay() {
  var canvas = Module['canvas'];
  var rect = canvas.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  var width = Math.max(1, Math.round(rect.width * ratio));
  var height = Math.max(1, Math.round(rect.height * ratio));
  var insets = [0, 0, 0, 0];
  var probe = document.getElementById('safe-area');
  if (probe && rect.width > 0 && rect.height > 0) {
    var style = getComputedStyle(probe);
    var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    var scales = [height / rect.height, width / rect.width, height / rect.height, width / rect.width];
    for (var i = 0; i < 4; i++) insets[i] = Math.max(0, Math.round((parseFloat(sides[i]) || 0) * scales[i]));
  }
  return [width, height].concat(insets);
}
