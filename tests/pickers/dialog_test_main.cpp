// Entry of the dialog tests: the offscreen platform and the picker tests' font configuration
// (also when run by hand); the GUI test scaffolding stops the GUI thread before exit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui_test_main.h"
#include "picker_test_env.h"

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef PICKERS_FONTS_CONF
  setenv("FONTCONFIG_FILE", PICKERS_FONTS_CONF, 0);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
