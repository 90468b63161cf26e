// Script entry functions of the seeded generators (registration indexes 60 to 66). These do
// not hand errno to the host. A null or closed handle never reaches the generator: the integer
// draws return 0 and the real-valued draws NaN, and nothing is consumed.
#include <cstdint>
#include <limits>
#include <span>

#include "math_groups.h"
#include "plugin_state.h"
#include "random_mt.h"

namespace kx {

namespace {

using namespace kx::math;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

rand_gen_t *open_gen(void *handle) {
  auto *g = static_cast<rand_gen_t *>(handle);
  return rand_is_open(g) ? g : nullptr;
}

void *KX_STDCALL rand_open_mt32_entry(uint32_t seed) { return rand_open(mt19937_kind, seed); }

void KX_STDCALL rand_close_entry(void *handle) { rand_close(static_cast<rand_gen_t *>(handle)); }

uint32_t KX_STDCALL rand_uniform_entry(void *handle) {
  rand_gen_t *g = open_gen(handle);
  return g ? rand_next(g) : 0;
}

uint32_t KX_STDCALL rand_uniform_range_entry(void *handle, uint32_t lo, uint32_t hi) {
  rand_gen_t *g = open_gen(handle);
  return g ? rand_range(g, lo, hi) : 0;
}

double KX_STDCALL rand_norm_entry(void *handle, double mean, double sd) {
  rand_gen_t *g = open_gen(handle);
  return g ? static_cast<double>(rand_normal(g, mean, sd)) : kNaN;
}

double KX_STDCALL rand_lognorm_entry(void *handle, double mu, double sigma) {
  rand_gen_t *g = open_gen(handle);
  return g ? static_cast<double>(rand_lognormal(g, mu, sigma)) : kNaN;
}

double KX_STDCALL rand_chisq_entry(void *handle, uint32_t k) {
  rand_gen_t *g = open_gen(handle);
  return g ? static_cast<double>(rand_chi_square(g, k)) : kNaN;
}

const kx_entry_t kEntries[] = {
    KX_ENTRY("pointer_t rand_open_mt32(uint)", rand_open_mt32_entry),
    KX_ENTRY("void rand_close(pointer_t)", rand_close_entry),
    KX_ENTRY("uint rand_uniform(pointer_t)", rand_uniform_entry),
    KX_ENTRY("uint rand_uniform(pointer_t,uint,uint)", rand_uniform_range_entry),
    KX_ENTRY("double rand_norm(pointer_t,double,double)", rand_norm_entry),
    KX_ENTRY("double rand_lognorm(pointer_t,double,double)", rand_lognorm_entry),
    KX_ENTRY("double rand_chisq(pointer_t,uint)", rand_chisq_entry),
};

}  // namespace

std::span<const kx_entry_t> random_entries() { return kEntries; }

}  // namespace kx
