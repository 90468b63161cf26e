#include "dialog_test_support.h"

#include <QString>
#include <cstdlib>

#include "utf.h"

namespace kx::test {
namespace {

// Dialogs are drawn offscreen, also when a test program is run by hand.
const bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

// Every scratch tree of this process.
std::vector<fs::path> &scratch_roots() {
  static std::vector<fs::path> roots;
  return roots;
}

// Every caller stops the GUI before it exits. Qt's file dialog writes its settings below the
// first home folder it saw as late as that, so the scratch trees go only after it.
class StopGuiAtEnd : public ::testing::Environment {
 public:
  void TearDown() override {
    OrvexShutdown();
    std::error_code ec;
    for (const fs::path &r : scratch_roots()) fs::remove_all(r, ec);
  }
};
const auto *const stop_gui = ::testing::AddGlobalTestEnvironment(new StopGuiAtEnd);

}  // namespace

const OrvexDialogAPI_t *dialogs() {
  return static_cast<const OrvexDialogAPI_t *>(OrvexAPI(ORVEX_ACT_DIALOG));
}

void ScratchTree::SetUp() {
  char pattern[] = "/tmp/kx_dialogs_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = fs::path(pattern);
  scratch_roots().push_back(root);
  home = root / "home";
  docs = home / "Documents";
  fs::create_directories(docs);
  old_cwd_ = fs::current_path();
  if (const char *h = std::getenv("HOME")) old_home_ = h;
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

void ScratchTree::TearDown() {
  fs::current_path(old_cwd_);
  setenv("HOME", old_home_.c_str(), 1);
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

std::u16string u16(const std::string &s) { return platform::utf8_to_utf16(s); }
std::string u8(const std::u16string &s) { return platform::utf16_to_utf8(s); }
QString qs(const fs::path &p) { return QString::fromStdString(p.string()); }

Buffer::Buffer(size_t units, const std::u16string &text)
    : units_(units), data_(units + 16, u'\xBEEF') {
  for (size_t i = 0; i < units && i <= text.size(); ++i) data_[i] = i < text.size() ? text[i] : 0;
}

std::u16string Buffer::text() const {
  size_t n = 0;
  while (n < units_ && data_[n] != 0) ++n;
  return std::u16string(data_.data(), n);
}

bool Buffer::canaries_intact() const {
  for (size_t i = units_; i < data_.size(); ++i) {
    if (data_[i] != u'\xBEEF') return false;
  }
  return true;
}

}  // namespace kx::test
