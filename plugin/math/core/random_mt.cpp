#include "random_mt.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace kx::math {

namespace {

constexpr int kN = 624;
constexpr int kM = 397;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7fffffffu;
constexpr uint32_t kMag[2] = {0, 0x9908b0dfu};

void mt_seed(void *state, const uint32_t *seed) {
  auto *st = static_cast<mt19937_state *>(state);
  st->mt[0] = *seed;
  for (uint32_t i = 1; i < kN; ++i)
    st->mt[i] = 1812433253u * (st->mt[i - 1] ^ (st->mt[i - 1] >> 30)) + i;
  st->index = kN;
}

void mt_regenerate(mt19937_state *st) {
  uint32_t *mt = st->mt;
  int k = 0;
  for (; k < kN - kM; ++k) {
    const uint32_t y = (mt[k] & kUpper) | (mt[k + 1] & kLower);
    mt[k] = mt[k + kM] ^ (y >> 1) ^ kMag[y & 1];
  }
  for (; k < kN - 1; ++k) {
    const uint32_t y = (mt[k] & kUpper) | (mt[k + 1] & kLower);
    mt[k] = mt[k + kM - kN] ^ (y >> 1) ^ kMag[y & 1];
  }
  const uint32_t y = (mt[kN - 1] & kUpper) | (mt[0] & kLower);
  mt[kN - 1] = mt[kM - 1] ^ (y >> 1) ^ kMag[y & 1];
  st->index = 0;
}

uint32_t mt_next(void *state) {
  auto *st = static_cast<mt19937_state *>(state);
  if (st->index >= kN) mt_regenerate(st);
  uint32_t y = st->mt[st->index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

// Closed blocks wait here for the next open; every block is released at process exit.
class BlockPool {
 public:
  ~BlockPool() {
    for (void *p : all_) std::free(p);
  }
  rand_gen_t *take(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mu_);
    for (std::size_t i = idle_.size(); i-- > 0;) {  // most recently closed first
      if (idle_[i].bytes == bytes) {
        rand_gen_t *g = idle_[i].gen;
        idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
        return g;
      }
    }
    void *p = std::malloc(bytes);
    if (p == nullptr) return nullptr;
    try {
      all_.push_back(p);
      idle_.reserve(all_.size());  // giving a block back never allocates
    } catch (const std::bad_alloc &) {
      if (!all_.empty() && all_.back() == p) all_.pop_back();
      std::free(p);
      return nullptr;
    }
    return static_cast<rand_gen_t *>(p);
  }
  void give_back(rand_gen_t *g, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mu_);
    idle_.push_back({g, bytes});
  }

 private:
  struct Idle {
    rand_gen_t *gen;
    std::size_t bytes;
  };
  std::mutex mu_;
  std::vector<void *> all_;
  std::vector<Idle> idle_;
};

BlockPool &pool() {
  static BlockPool p;
  return p;
}

std::size_t block_bytes(const rand_kind_t &kind) { return sizeof(rand_gen_t) + kind.state_size; }

constexpr long double kInvMax = 1.0L / 4294967295.0L;
constexpr long double kNormalLo = 0x1p-16382L;
constexpr long double kNormalHi = 1.0L - 0x1p-63L;

// Above this many degrees of freedom a chi-square draw is made as twice a gamma(k/2) variate
// (Marsaglia-Tsang) instead of summing k squares, which would take minutes for large k.
constexpr uint32_t kChiSquareSumMax = 1u << 16;

}  // namespace

const rand_kind_t mt19937_kind = {mt_seed, mt_next, sizeof(mt19937_state)};

rand_gen_t *rand_open(const rand_kind_t &kind, uint32_t seed) {
  rand_gen_t *g = pool().take(block_bytes(kind));
  if (g == nullptr) return nullptr;
  g->seed = kind.seed;
  g->next = kind.next;
  g->seed(g->state(), &seed);
  g->live = kLiveTag;
  return g;
}

void rand_close(rand_gen_t *gen) {
  if (!rand_is_open(gen)) return;
  gen->live = 0;
  // Every kind so far is MT19937; the block size is recorded by the kind of its operations.
  pool().give_back(gen, block_bytes(mt19937_kind));
}

uint32_t rand_range(rand_gen_t *gen, uint32_t lo, uint32_t hi) {
  const uint32_t span = hi - lo + 1u;
  const uint32_t r1 = rand_next(gen);
  if (span != 0 && span <= 0xffffu) return lo + r1 % span;
  const uint32_t r2 = rand_next(gen);
  const uint64_t a = (uint64_t{r2} << 32) | r1;
  // span 0 stands for all 2^32 values: the remainder by 2^32 is the low word.
  return lo + static_cast<uint32_t>(span == 0 ? a : a % span);
}

long double rand_real(rand_gen_t *gen, long double lo, long double hi) {
  const long double r = rand_next(gen);
  return lo + r * ((hi - lo) * kInvMax);
}

long double rand_std_normal(rand_gen_t *gen) {
  const long double u1 = rand_real(gen, kNormalLo, kNormalHi);
  const long double radius = std::sqrt(std::log(u1) * -2);
  const long double u2 = rand_real(gen, kNormalLo, kNormalHi);
  return radius * std::sin(2 * u2 * 3.14159265358979323846264338327950288L);
}

long double rand_normal(rand_gen_t *gen, long double mean, long double sd) {
  return mean + sd * rand_std_normal(gen);
}

long double rand_lognormal(rand_gen_t *gen, long double mu, long double sigma) {
  return std::exp(mu + sigma * rand_std_normal(gen));
}

long double rand_chi_square(rand_gen_t *gen, uint32_t k) {
  if (k <= kChiSquareSumMax) {
    long double sum = 0;
    for (uint32_t i = 0; i < k; ++i) {
      const long double z = rand_std_normal(gen);
      sum += z * z;
    }
    return sum;
  }
  // Gamma(a) with a = k/2 >= 1 by squeeze-free Marsaglia-Tsang; accepts within a few tries.
  const long double d = k / 2.0L - 1.0L / 3;
  const long double c = 1 / std::sqrt(9 * d);
  for (int tries = 0; tries < 1000; ++tries) {
    const long double z = rand_std_normal(gen);
    const long double t = 1 + c * z;
    if (t <= 0) continue;
    const long double v = t * t * t;
    const long double u = rand_real(gen, kNormalLo, kNormalHi);
    if (std::log(u) < 0.5L * z * z + d - d * v + d * std::log(v)) return 2 * d * v;
  }
  return 2 * d;  // not reached in practice: each try is accepted with probability above 0.95
}

}  // namespace kx::math
