#include <vector>

#include "math_groups.h"
#include "plugin_state.h"

namespace kx {

// Indexes 15 to 86 of the registration table, group after group.
std::span<const kx_entry_t> math_entries() {
  static const std::vector<kx_entry_t> all = [] {
    std::vector<kx_entry_t> v;
    for (auto group : {erf_airy_zeta_bessel_entries(), expint_entries(), elliptic_entries(),
                       orthopoly_entries(), random_entries(), sigmoid_entries()})
      v.insert(v.end(), group.begin(), group.end());
    return v;
  }();
  return all;
}

}  // namespace kx
