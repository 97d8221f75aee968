// Lanes of doubles for the painters' widest loops (the felt's texels, the rasterizer's textured
// spans): N side by side, each lane's operations the very IEEE ones a single pixel's makes.
//
// Four doubles make a 32-byte vector, which functions built without AVX would return
// differently, and the compilers warn of that: this header turns the warning off for the rest of
// the file that includes it. Include it only where every function that gives such a vector is
// inlined into the one built for AVX2 and none is seen outside the file, so that no call ever
// returns one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__clang__)
#if __has_warning("-Wpsabi")
#pragma clang diagnostic ignored "-Wpsabi"
#endif
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace flagshot {

template <int N>
struct Lanes {
  typedef double Real __attribute__((vector_size(8 * N)));
  typedef float Floats __attribute__((vector_size(4 * N)));
  typedef int32_t Whole __attribute__((vector_size(4 * N)));
  typedef int64_t Mask __attribute__((vector_size(8 * N)));
};

// Lane k holds f(k), put together in registers: lanes stored one by one and then loaded whole
// would wait on the stores.
template <class Vector, class F, size_t... K>
[[gnu::always_inline]] inline Vector lanesOf(const F& f, std::index_sequence<K...>) {
  return Vector{f(K)...};
}

}  // namespace flagshot
