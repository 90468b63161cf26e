// Runs the picker tests inside an offscreen application. The font tests run over the font
// configuration their CMakeLists writes (chosen font files only), so that their results do not
// depend on the machine's fonts; CTest sets it, and a run by hand gets the same.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef PICKERS_FONTS_CONF
  setenv("FONTCONFIG_FILE", PICKERS_FONTS_CONF, 0);
#endif
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
