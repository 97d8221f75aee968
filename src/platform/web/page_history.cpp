#include "platform/web/page_history.h"

#include <emscripten.h>

#include <utility>

namespace flagshot::web {

namespace {

std::function<void()> gBack;

// clang-format off
// flagshotPage.back: whether the page's entry stands (armed) and a back is waiting for the
// game's answer (pending). A reload finds the entry already standing.
EM_JS(void, keepEntry, (), {
  var back = flagshotPage.back;
  function arm() {
    if (!(history.state && history.state.flagshot)) history.pushState({flagshot: 'play'}, "");
    back.armed = true;
  }
  arm();
  window.addEventListener('popstate', function(event) {
    if (event.state && event.state.flagshot) {
      back.armed = true;  // forward onto the entry again
      return;
    }
    back.armed = false;
    back.pending = true;
    _flagshot_history_back();
  });
  ['pointerdown', 'touchstart', 'keydown'].forEach(function(type) {
    window.addEventListener(type, function() {
      if (!back.armed && !back.pending) arm();
    }, true);
  });
});

EM_JS(void, answerBack, (int passed), {
  var back = flagshotPage.back;
  if (!back.pending) return;  // Escape, not the browser's back
  back.pending = false;
  if (passed) {
    history.back();
  } else {
    history.pushState({flagshot: 'play'}, "");
    back.armed = true;
  }
});
// clang-format on

}  // namespace

void listenToHistoryBack(std::function<void()> back) {
  bool first = !gBack;
  gBack = std::move(back);
  if (first) keepEntry();
}

void backAnswered(bool passed) {
  answerBack(passed ? 1 : 0);
}

}  // namespace flagshot::web

extern "C" EMSCRIPTEN_KEEPALIVE void flagshot_history_back() {
  if (flagshot::web::gBack) flagshot::web::gBack();
}
