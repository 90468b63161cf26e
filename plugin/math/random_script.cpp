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

KX_DOC_FAMILY("random", "Random number generators")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("pointer_t rand_open_mt32(uint)", rand_open_mt32_entry,
                 "Creates a Mersenne Twister (MT19937) generator seeded with the argument; release "
                 "it with rand_close.",
                 "null when out of memory"),
    KX_ENTRY_DOC("void rand_close(pointer_t)", rand_close_entry, "Releases a generator.",
                 "a null handle is ignored"),
    KX_ENTRY_DOC("uint rand_uniform(pointer_t)", rand_uniform_entry,
                 "Next 32-bit output of the generator, 0 to 4294967295.",
                 "0 for a null or closed handle"),
    KX_ENTRY_DOC(
        "uint rand_uniform(pointer_t,uint,uint)", rand_uniform_range_entry,
        "Uniform integer from lo to hi, both included (arguments generator, lo, hi). With hi < "
        "lo the range wraps: lo to 4294967295, then 0 to hi.",
        "0 for a null or closed handle"),
    KX_ENTRY_DOC("double rand_norm(pointer_t,double,double)", rand_norm_entry,
                 "Normal variate with the given mean and standard deviation (arguments generator, "
                 "mean, deviation).",
                 "NaN for a null or closed handle"),
    KX_ENTRY_DOC("double rand_lognorm(pointer_t,double,double)", rand_lognorm_entry,
                 "Log-normal variate exp(mu + sigma z) with log-mean mu and log-deviation sigma "
                 "(arguments generator, mu, sigma).",
                 "NaN for a null or closed handle"),
    KX_ENTRY_DOC("double rand_chisq(pointer_t,uint)", rand_chisq_entry,
                 "Chi-square variate with k degrees of freedom, the sum of k squared standard "
                 "normals (0 for k = 0).",
                 "NaN for a null or closed handle"),
};

}  // namespace

std::span<const kx_entry_t> random_entries() { return kEntries; }

}  // namespace kx
