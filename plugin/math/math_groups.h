// The math functions are registered as contiguous groups; each group's file hands over its
// entries in registration order and math_entries() concatenates them.
#pragma once

#include <span>

#include "kx_registration.h"

namespace kx {

std::span<const kx_entry_t> erf_airy_zeta_bessel_entries();  // math_erfc_inv ... math_sph_bessel_kn
std::span<const kx_entry_t> expint_entries();                // math_ei ... math_jinc
std::span<const kx_entry_t> elliptic_entries();              // math_comp_ellint_1 ... math_ellint_3
std::span<const kx_entry_t> orthopoly_entries();             // math_hermite ... math_langevin
std::span<const kx_entry_t> random_entries();                // rand_open_mt32 ... rand_chisq
std::span<const kx_entry_t> sigmoid_entries();               // math_logit ... math_hamming

}  // namespace kx
