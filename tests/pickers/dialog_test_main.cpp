// Entry of the dialog tests: the offscreen platform and the picker tests' font configuration
// (also when run by hand), the callback table of the GUI thread, and the stop of the GUI thread
// before exit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "picker_test_env.h"

namespace kx::orvex {
OrvexCallbackAPI_t *callbacks() {
  static OrvexCallbackAPI_t table{};
  return &table;
}
}  // namespace kx::orvex

namespace {
class StopGuiAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { OrvexShutdown(); }
};
}  // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef PICKERS_FONTS_CONF
  setenv("FONTCONFIG_FILE", PICKERS_FONTS_CONF, 0);
#endif
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new StopGuiAtEnd);
  return RUN_ALL_TESTS();
}
