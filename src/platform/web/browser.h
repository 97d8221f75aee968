// What a browser page gives the game beyond SDL: its own modal boxes (confirm and alert), the
// page being hidden or left, the save folder kept in the browser's storage (IndexedDB through
// emscripten's file system), and a mark in the page's timeline once the first frame is shown.
// Emscripten only; no SDL here. The page's script (web/pre.js) mounts the save folder and reads
// it back before main() runs.
#pragma once

#include <functional>
#include <string>

namespace flagshot::web {

// Where the page's file system holds the game's data files (packed into the page) and the
// save folder (kept in IndexedDB).
inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kSaveFolder = "/save";

// The browser's own boxes. They hold the page, and so the frame, until answered.
bool confirmBox(const std::string& text);
void alertBox(const std::string& text);

// Writes the save folder through to IndexedDB. Syncs never overlap: one asked for while another
// runs follows it.
void syncSaveFolder();

// `hidden` runs when the page is hidden or left (visibilitychange, pagehide): the page may be
// closed after it without another word. `shown` runs when it is seen again.
void onPageVisibility(std::function<void()> hidden, std::function<void()> shown);

// "flagshot-first-frame" in the page's performance timeline.
void markFirstFrame();

}  // namespace flagshot::web
