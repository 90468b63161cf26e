// What every GoogleTest program that drives windows needs once: the offscreen platform, also
// when run by hand, and a stop of the GUI thread before the program exits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "orvex_api.h"

namespace kx::orvex::test {

inline const bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

// Exiting while the GUI thread works is unsafe: stop it first, as a well-behaved caller does.
class StopGuiAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { OrvexShutdown(); }
};
inline const auto *const stop_gui = ::testing::AddGlobalTestEnvironment(new StopGuiAtEnd);

}  // namespace kx::orvex::test
