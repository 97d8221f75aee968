#include "platform/web/browser.h"

#include <emscripten.h>

#include <utility>

namespace flagshot::web {

namespace {

std::function<void()> gHidden, gShown, gSavesNotKept;

// clang-format off
EM_JS(int, browserConfirm, (const char* text), {
  return window.confirm(UTF8ToString(text)) ? 1 : 0;
});

EM_JS(void, browserAlert, (const char* text), {
  window.alert(UTF8ToString(text));
});

// A page is hidden before it is left, or left without being hidden first: either way the
// game hears of it once. The browser's sound stops with the page, and starts again with it if
// it was playing.
EM_JS(void, listenToPage, (), {
  var hidden = document.visibilityState === 'hidden';
  var wasPlaying = false;
  function report(nowHidden) {
    if (nowHidden === hidden) return;
    hidden = nowHidden;
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && nowHidden) {
      wasPlaying = context.state === 'running';
      context.suspend().catch(function() {});
    } else if (context && wasPlaying) {
      context.resume().catch(function() {});
    }
    _flagshot_page_visibility(nowHidden ? 0 : 1);
  }
  document.addEventListener('visibilitychange', function() {
    report(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function() { report(true); });
  window.addEventListener('pageshow', function() {
    report(document.visibilityState === 'hidden');
  });
});

EM_JS(void, syncSaves, (), {
  flagshotStorage.sync();
});

EM_JS(void, markFrame, (), {
  var loading = document.getElementById('loading');
  if (loading) loading.remove();
  performance.mark('flagshot-first-frame');
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('flagshot: the page will not play offline', error);
    });
  }
});

EM_JS(void, vibrateDevice, (const int* pattern, int count), {
  if (typeof navigator.vibrate !== 'function') return;
  var steps = [];
  for (var i = 0; i < count; i++) steps.push(HEAP32[(pattern >> 2) + i]);
  try {
    navigator.vibrate(steps);
  } catch (e) {
    // a browser that refuses (no gesture yet) just does not vibrate
  }
});

// Digits only, as the desktop tools take a seed; -1 when there is none.
EM_JS(double, seedInAddress, (), {
  var text = new URLSearchParams(location.search).get('seed');
  if (!text || text.length > 15 || /[^0-9]/.test(text)) return -1;
  return Number(text);
});
// clang-format on

}  // namespace

bool confirmBox(const std::string& text) {
  return browserConfirm(text.c_str()) != 0;
}

void alertBox(const std::string& text) {
  browserAlert(text.c_str());
}

void syncSaveFolder() {
  syncSaves();
}

void onSavesNotKept(std::function<void()> tell) {
  gSavesNotKept = std::move(tell);
}

void onPageVisibility(std::function<void()> hidden, std::function<void()> shown) {
  bool first = !gHidden && !gShown;
  gHidden = std::move(hidden);
  gShown = std::move(shown);
  if (first) listenToPage();
}

void markFirstFrame() {
  markFrame();
}

void vibrate(const std::vector<int>& pattern) {
  if (!pattern.empty()) vibrateDevice(pattern.data(), static_cast<int>(pattern.size()));
}

std::optional<uint64_t> pageSeed() {
  double seed = seedInAddress();
  if (seed < 0) return std::nullopt;
  return static_cast<uint64_t>(seed);
}

}  // namespace flagshot::web

extern "C" EMSCRIPTEN_KEEPALIVE void flagshot_page_visibility(int shown) {
  const std::function<void()>& f = shown ? flagshot::web::gShown : flagshot::web::gHidden;
  if (f) f();
}

// web/storage.js, once.
extern "C" EMSCRIPTEN_KEEPALIVE void flagshot_saves_not_kept() {
  if (flagshot::web::gSavesNotKept) flagshot::web::gSavesNotKept();
}
