#include "apps/flagshot-solve/play.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "level/result_panel.h"
#include "level/slider.h"

namespace flagshot {

namespace {

constexpr int kMaxFrames = 1500;  // a shot that has shown no panel by then counts as lost

// Each thread keeps one game and enters the level's room afresh for every shot: a level room
// reads nothing of an earlier one but the globals (set below) and the knob (set below), and
// entering it costs a fifth of building a game.
HeadlessSession& threadSession() {
  thread_local std::unique_ptr<HeadlessSession> session;
  if (!session) {
    session = std::make_unique<HeadlessSession>();
    session->world().setDrawing(false);
  }
  return *session;
}

}  // namespace

ShotOutcome playShot(int level, const Shot& shot) {
  HeadlessSession& session = threadSession();
  World& w = session.world();
  ShotOutcome out;
  // Played as the frontier level: a fresh game unlocks level 1 only, and beyond the frontier
  // no outcome shows a panel. The room end saves it and the room's start reads it back.
  session.globals().level = level;
  TouchInput& touch = session.platform().touch;
  touch.cancelAll();
  if (!session.enter(levelRoomName(level))) return out;
  for (PowerKnob& knob : w.all<PowerKnob>()) knob.y = shot.knobY;
  const long long start = w.frameCount();
  for (long long f = 0; f < kMaxFrames + shot.releaseFrame; ++f) {
    if (f == shot.releaseFrame) touch.queueDown(0, shot.aimX, shot.aimY);
    if (f == shot.releaseFrame + 1) touch.queueUp(0);
    w.runFrame();
    if (w.exists<SuccessPanel>()) {
      out.win = true;
      break;
    }
    if (w.exists<FailurePanel>()) break;
  }
  out.frames = w.frameCount() - start;
  session.platform().audio.takePlayed();
  return out;
}

std::vector<ShotOutcome> playShots(int level, const std::vector<Shot>& shots, int threads) {
  std::vector<ShotOutcome> out(shots.size());
  parallelFor(shots.size(), threads, [&](size_t i) { out[i] = playShot(level, shots[i]); });
  return out;
}

ShotPlayer gamePlayer(int level, int threads) {
  return
      [level, threads](const std::vector<Shot>& shots) { return playShots(level, shots, threads); };
}

void parallelFor(size_t count, int threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<std::thread> pool;
  int extra = std::min<int>(threads, static_cast<int>(count)) - 1;
  for (int t = 0; t < extra; ++t) pool.emplace_back(run);
  run();
  for (auto& t : pool) t.join();
}

int availableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace flagshot
