// Working memory of the painters, used again on the same thread. A sprite is painted through
// buffers of its own (its pixels in floats, masks for its shadows and text) that are dropped as
// soon as it is done, and the window's first frame paints dozens of sprites side by side: fresh
// memory for each buffer cost the kernel a fault for every page. While a ScratchScope lasts on a
// thread, large blocks that thread frees are kept and handed out again for the next large
// buffer that fits; when the scope ends they are given back. Outside a scope the allocator is
// plain new and delete.
#pragma once

#include <cstddef>
#include <new>

namespace flagshot {

namespace scratch {
// Blocks of at least this many bytes are kept; smaller ones cost no fault to speak of.
inline constexpr size_t kLargeBytes = 64 * 1024;
void* allocate(size_t bytes);
void deallocate(void* block, size_t bytes);
// Blocks this thread keeps now (for tests).
size_t kept();
}  // namespace scratch

// Keeps the large blocks freed on this thread for reuse until it ends; scopes may nest.
class ScratchScope {
 public:
  ScratchScope();
  ~ScratchScope();
  ScratchScope(const ScratchScope&) = delete;
  ScratchScope& operator=(const ScratchScope&) = delete;
};

template <class T>
struct ScratchAllocator {
  using value_type = T;
  ScratchAllocator() = default;
  template <class U>
  ScratchAllocator(const ScratchAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(scratch::allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { scratch::deallocate(p, n * sizeof(T)); }
  template <class U>
  friend bool operator==(const ScratchAllocator&, const ScratchAllocator<U>&) {
    return true;
  }
};

}  // namespace flagshot
