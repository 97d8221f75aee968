/*
 * Wide lanes are used only when the processor reports AVX2 and a process-wide switch, on at the
 * start, has not been turned off.
 */
#include "platform/draw/wide_lanes.h"

#include <atomic>

namespace flagshot {

namespace {

std::atomic<bool> wideAllowed{true};

}  // namespace

bool machineHasWideLanes() {
#if defined(__x86_64__) && defined(__GNUC__)
  // Asked on the first call; later calls reuse the answer.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

bool wideLanes() {
  return wideAllowed.load(std::memory_order_relaxed) && machineHasWideLanes();
}

void allowWideLanes(bool allowed) {
  wideAllowed.store(allowed, std::memory_order_relaxed);
}

}  // namespace flagshot
