// Seeded pseudo-random generators behind the script's rand_ functions. A generator block is a
// small header (the kind's operations) followed directly by the kind's state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kx::math {

struct rand_kind_t {
  void (*seed)(void *state, const uint32_t *seed);
  uint32_t (*next)(void *state);
  std::size_t state_size;
};

inline constexpr uint32_t kLiveTag = 0x4d543332u;  // "MT32"

struct rand_gen_t {
  void (*seed)(void *state, const uint32_t *seed);
  uint32_t (*next)(void *state);
  uint32_t live;  // kLiveTag while open, 0 once closed
  // The kind's state follows.
  void *state() { return this + 1; }
};

// 32-bit Mersenne Twister MT19937.
struct mt19937_state {
  uint32_t mt[624];
  uint32_t index;  // next word to temper; 624 means regenerate first
};
static_assert(sizeof(mt19937_state) == 2500);

extern const rand_kind_t mt19937_kind;

// Generator blocks live on the C heap. A closed block is not handed back to the heap but kept
// for the next open, so drawing from a closed handle reads a block that is still ours (and is
// seen as closed) rather than freed memory. Open returns null when out of memory; closing null
// or an already closed block does nothing.
rand_gen_t *rand_open(const rand_kind_t &kind, uint32_t seed);
void rand_close(rand_gen_t *gen);
inline bool rand_is_open(const rand_gen_t *gen) { return gen != nullptr && gen->live == kLiveTag; }

inline uint32_t rand_next(rand_gen_t *gen) { return gen->next(gen->state()); }

// Integer in [lo, hi], both included; hi < lo wraps through 2^32 - 1 to 0. Uses one output for
// spans up to 65535 and two above. The full span (lo = hi + 1) gives the first of the two
// outputs offset by lo, so every value stays reachable.
uint32_t rand_range(rand_gen_t *gen, uint32_t lo, uint32_t hi);

long double rand_real(rand_gen_t *gen, long double lo, long double hi);
long double rand_std_normal(rand_gen_t *gen);
long double rand_normal(rand_gen_t *gen, long double mean, long double sd);
long double rand_lognormal(rand_gen_t *gen, long double mu, long double sigma);
long double rand_chi_square(rand_gen_t *gen, uint32_t k);

}  // namespace kx::math
