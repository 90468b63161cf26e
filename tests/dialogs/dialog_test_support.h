// Shared pieces of the dialog tests: a scratch tree with its own home folder, the dialog table,
// UTF-16 buffers, and a dialog call that runs while the test drives it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "orvex_api.h"

namespace kx::test {

namespace fs = std::filesystem;

const OrvexDialogAPI_t *dialogs();

// A fresh folder with a home of its own ($HOME, no XDG configuration), restored afterwards.
class ScratchTree : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  fs::path root;
  fs::path home;
  fs::path docs;  // home/Documents, made by SetUp

 private:
  fs::path old_cwd_;
  std::string old_home_;
};

std::u16string u16(const std::string &s);
std::string u8(const std::u16string &s);
QString qs(const fs::path &p);

// A UTF-16 buffer of `units` with canaries after it, so that writes past it show.
class Buffer {
 public:
  explicit Buffer(size_t units, const std::u16string &text = u"");
  char16_t *get() { return data_.data(); }
  std::u16string text() const;
  bool canaries_intact() const;

 private:
  size_t units_;
  std::vector<char16_t> data_;
};

// Starts a dialog call on a thread of its own; the test drives the dialog meanwhile.
template <typename F>
auto start_call(F call) {
  return std::async(std::launch::async, call);
}

// The call's result, failing the test when it did not return in time.
template <typename T>
T finish_call(std::future<T> &f) {
  if (f.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the dialog call did not return";
    std::_Exit(90);  // the dialog is still up; nothing sensible is left to test
  }
  return f.get();
}

}  // namespace kx::test
