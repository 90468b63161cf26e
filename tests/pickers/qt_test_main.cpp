// Runs the picker tests inside an offscreen application. The font tests run over the font
// configuration their CMakeLists writes (chosen font files only), so that their results do not
// depend on the machine's fonts; CTest sets it, and a run by hand gets the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

namespace {

// Without XDG_RUNTIME_DIR (a build machine, a container) Qt warns on every start, also when the
// build lists the tests: a private folder of ours, as a login session would give.
void ensure_runtime_dir() {
  if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
  const char *tmp = std::getenv("TMPDIR");
  const std::string dir = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") +
                          "/kx-test-runtime-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  struct stat st {};
  if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
      (st.st_mode & 0777) == 0700)
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ensure_runtime_dir();
#ifdef PICKERS_FONTS_CONF
  setenv("FONTCONFIG_FILE", PICKERS_FONTS_CONF, 0);
#endif
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
