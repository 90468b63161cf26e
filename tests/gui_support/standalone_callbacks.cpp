// Programs that link the GUI thread without the rest of the library own its callback table.
#include "callbacks.h"

namespace kx::orvex {
OrvexCallbackAPI_t *callbacks() {
  static OrvexCallbackAPI_t table{};
  return &table;
}
}  // namespace kx::orvex
