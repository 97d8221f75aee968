#include "apps/flagshot-solve/solver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "content/level_tables.h"
#include "level/cue.h"
#include "level/result_kinds.h"
#include "level/slider.h"
#include "platform/runtime/numbers.h"

namespace flagshot {

namespace {

constexpr int kMaxFrames = 1500;  // a shot that has shown no panel by then counts as lost
constexpr double kKnobTop = 1281, kKnobBottom = 1556;

bool levelMoves(int level) {
  for (const char* kind : {"obj_bayrak", "obj_engel", "obj_aralikliengel", "obj_engelenkucuk",
                           "obj_engelkucuk", "obj_engeldikey", "obj_catal"}) {
    if (pathRule(kind, level) || turnRule(kind, level)) return true;
  }
  return false;
}

struct Candidate {
  double knobY;
  double direction;
  int releaseFrame;
};

// The aim point: far along the direction from the cue, inside the room and off the slider.
// The reach is cut at the room's edge (not the point clamped to it), so that different
// directions stay different points.
bool aimPoint(const World& w, double cx, double cy, double direction, int& x, int& y) {
  double dx = degCos(direction), dy = -degSin(direction);
  double edge = 1e9;
  if (dx > 0) edge = std::min(edge, (w.roomWidth() - 1 - cx) / dx);
  if (dx < 0) edge = std::min(edge, -cx / dx);
  if (dy > 0) edge = std::min(edge, (w.roomHeight() - 1 - cy) / dy);
  if (dy < 0) edge = std::min(edge, -cy / dy);
  for (double reach : {700.0, 450.0, 250.0, 120.0}) {
    double r = std::min(reach, edge);
    x = static_cast<int>(std::floor(cx + r * dx));
    y = static_cast<int>(std::floor(cy + r * dy));
    if (r >= 40 && !onSliderControls(w, x, y)) return true;
  }
  return false;
}

}  // namespace

ShotOutcome playShot(int level, const Shot& shot) {
  HeadlessSession session;
  World& w = session.world();
  w.setDrawing(false);
  ShotOutcome out;
  // Played as the frontier level: a fresh game unlocks level 1 only, and beyond the frontier
  // no outcome shows a panel.
  session.globals().level = level;
  if (!session.enter(levelRoomName(level))) return out;
  for (ObjHizayar& knob : w.all<ObjHizayar>()) knob.y = shot.knobY;
  TouchInput& touch = session.platform().touch;
  for (long long f = 0; f < kMaxFrames; ++f) {
    if (f == shot.releaseFrame) touch.queueDown(0, shot.aimX, shot.aimY);
    if (f == shot.releaseFrame + 1) touch.queueUp(0);
    w.runFrame();
    if (w.exists<ObjTebriklerpanel>()) {
      out.win = true;
      out.frames = w.frameCount();
      return out;
    }
    if (w.exists<ObjFailpanel>()) break;
  }
  out.frames = w.frameCount();
  return out;
}

LevelReport solveLevel(int level, int threads) {
  LevelReport report;
  report.level = level;
  // The cue's place, for turning directions into aim points.
  HeadlessSession probe;
  if (!probe.enter(levelRoomName(level))) return report;
  const ObjAtici* cue = probe.world().first<ObjAtici>();
  if (!cue) return report;
  double cx = cue->x, cy = cue->y;

  std::vector<Candidate> candidates;
  bool moves = levelMoves(level);
  double angleStep = moves ? 3 : 1.5;
  int powers = moves ? 12 : 24;
  std::vector<int> releases =
      moves ? std::vector<int>{0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88} : std::vector<int>{0};
  for (int r : releases)
    for (int p = 0; p < powers; ++p)
      for (double a = 0; a < 360; a += angleStep)
        candidates.push_back({std::round(kKnobTop + (kKnobBottom - kKnobTop) * p / powers), a, r});

  std::atomic<size_t> next{0};
  std::mutex lock;
  auto work = [&] {
    for (size_t i; (i = next++) < candidates.size();) {
      const Candidate& c = candidates[i];
      Shot shot{c.knobY, 0, 0, c.releaseFrame};
      if (!aimPoint(probe.world(), cx, cy, c.direction, shot.aimX, shot.aimY)) continue;
      ShotOutcome o = playShot(level, shot);
      std::lock_guard guard(lock);
      ++report.tried;
      if (!o.win) continue;
      ++report.wins;
      // Keep the quickest win: it is the easiest to replay and check.
      if (!report.winning || o.frames < report.winningFrames) {
        report.winning = shot;
        report.winningFrames = o.frames;
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return report;
}

}  // namespace flagshot
