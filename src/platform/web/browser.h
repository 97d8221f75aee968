// What a browser page gives the game beyond SDL: its own modal boxes (confirm and alert), the
// page being hidden or left, the save folder kept in the browser's storage (IndexedDB through
// emscripten's file system, and word when it is not kept), the phone's vibration, a seed the page's
// address may fix, and the end of the page's loading picture once the first frame is shown.
// Emscripten only; no SDL here. The page's script (web/pre.js) mounts the save folder and reads it
// back before main() runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flagshot::web {

// Where the page's file system holds the game's data files (packed into the page) and the
// save folder (kept in IndexedDB).
inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kSaveFolder = "/save";

// The browser's own boxes. They hold the page, and so the frame, until answered.
bool confirmBox(const std::string& text);
void alertBox(const std::string& text);

// Writes the save folder through to IndexedDB (web/storage.js: the stored entries mended first,
// a failed sync tried again). Syncs never overlap: one asked for while another runs follows it.
void syncSaveFolder();
// `tell` runs once when the saves keep failing to reach the storage, or when the stored save
// could not be read back (then no save is written over it): the player is to hear of it.
void onSavesNotKept(std::function<void()> tell);

// `hidden` runs when the page is hidden or left (visibilitychange, pagehide): the page may be
// closed after it without another word. `shown` runs when it is seen again.
void onPageVisibility(std::function<void()> hidden, std::function<void()> shown);

// The first frame is on the screen: the loading picture goes, "flagshot-first-frame" is marked
// in the page's performance timeline, and the offline worker is registered (its downloads wait
// until the game has shown itself).
void markFirstFrame();

// navigator.vibrate, where the browser has it (milliseconds on and off in turn).
void vibrate(const std::vector<int>& pattern);

// The page's address may fix the random source (?seed=N, for tests and for showing the same
// menu twice); none otherwise.
std::optional<uint64_t> pageSeed();

}  // namespace flagshot::web
