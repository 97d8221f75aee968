// The browser's back (a phone's back gesture) as the game's back key. The page keeps a history
// entry of its own; going back from it comes to the game, which either uses it (a level or a
// screen goes to the main menu, and the entry is kept again) or passes it on (the main menu: the
// page lets the browser go back). An entry lost that way is kept again at the player's next
// touch. Emscripten only; no SDL here.
#pragma once

#include <functional>

namespace flagshot::web {

// `back` runs when the browser went back from the page's entry; answer it with backAnswered().
void listenToHistoryBack(std::function<void()> back);

// After the frame that took the back: `passed` when the game had no use for it.
void backAnswered(bool passed);

}  // namespace flagshot::web
