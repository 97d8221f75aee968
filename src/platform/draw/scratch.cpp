#include "platform/draw/scratch.h"

#include <cstdint>
#include <vector>

namespace flagshot {

namespace {

// A large block starts with its size, so that one handed out again for a smaller buffer is
// still known whole when it comes back.
constexpr size_t kHeader = alignof(std::max_align_t);
// A sprite's own buffers at once: its pixels, a mask, a blurred or grown copy of it.
constexpr size_t kMostKept = 8;

struct Block {
  unsigned char* start;  // the header
  size_t bytes;          // after it
};

struct Kept {
  int scopes = 0;
  std::vector<Block> blocks;
  void release() {
    for (const Block& b : blocks) ::operator delete(b.start);
    blocks.clear();
  }
  ~Kept() { release(); }
};

thread_local Kept spare;

}  // namespace

namespace scratch {

void* allocate(size_t bytes) {
  if (bytes < kLargeBytes) return ::operator new(bytes);
  if (spare.scopes > 0) {
    // The smallest that fits, so that a large one stays for a large buffer.
    size_t best = spare.blocks.size();
    for (size_t i = 0; i < spare.blocks.size(); ++i) {
      if (spare.blocks[i].bytes >= bytes &&
          (best == spare.blocks.size() || spare.blocks[i].bytes < spare.blocks[best].bytes))
        best = i;
    }
    if (best < spare.blocks.size()) {
      unsigned char* start = spare.blocks[best].start;
      spare.blocks[best] = spare.blocks.back();
      spare.blocks.pop_back();
      return start + kHeader;
    }
  }
  if (bytes > SIZE_MAX - kHeader) throw std::bad_alloc();
  auto* start = static_cast<unsigned char*>(::operator new(bytes + kHeader));
  *reinterpret_cast<size_t*>(start) = bytes;
  return start + kHeader;
}

void deallocate(void* block, size_t bytes) {
  if (!block) return;
  if (bytes < kLargeBytes) {
    ::operator delete(block);
    return;
  }
  unsigned char* start = static_cast<unsigned char*>(block) - kHeader;
  if (spare.scopes > 0 && spare.blocks.size() < kMostKept) {
    spare.blocks.push_back({start, *reinterpret_cast<size_t*>(start)});
    return;
  }
  ::operator delete(start);
}

size_t kept() {
  return flagshot::spare.blocks.size();
}

}  // namespace scratch

ScratchScope::ScratchScope() {
  // Room for every block it may keep now, so that giving one back never allocates.
  spare.blocks.reserve(kMostKept);
  ++spare.scopes;
}

ScratchScope::~ScratchScope() {
  if (--spare.scopes == 0) spare.release();
}

}  // namespace flagshot
