#include "platform/draw/paint_ahead.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "platform/draw/sprite.h"

namespace flagshot {

void paintAhead(const std::vector<DrawCommand>& commands,
                const std::vector<std::function<void()>>& alongside) {
#ifndef __EMSCRIPTEN__
  // One job per frame of a sprite: frames of one sprite live apart, so they can be painted at
  // the same time; the same frame twice cannot.
  std::vector<std::pair<const Sprite*, int>> jobs;
  for (const DrawCommand& c : commands) {
    const auto* s = std::get_if<DrawSpriteCmd>(&c);
    // One painted in parts is painted where it is drawn, as far as it is seen.
    if (!s || !s->sprite || s->sprite->paintsInParts() || s->sprite->painted(s->frame)) continue;
    std::pair<const Sprite*, int> job{s->sprite, s->sprite->wrap(s->frame)};
    if (std::find(jobs.begin(), jobs.end(), job) == jobs.end()) jobs.push_back(job);
  }
  const size_t total = jobs.size() + alongside.size();
  if (jobs.size() < 2 && alongside.empty()) return;
  // The largest first, so that it does not start last.
  std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
    return a.first->width() * a.first->height() > b.first->width() * b.first->height();
  });
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < total;) {
      if (i < jobs.size())
        jobs[i].first->frame(jobs[i].second);
      else
        alongside[i - jobs.size()]();
    }
  };
  constexpr unsigned kMostThreads = 4;
  // Asked once: the C library reads it from a file each time.
  static const unsigned cpus = std::thread::hardware_concurrency();
  const unsigned threads = std::clamp(cpus, 1u, kMostThreads);
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads && t < total; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
#else
  (void)commands;
  for (const std::function<void()>& job : alongside) job();
#endif
}

}  // namespace flagshot
