// Whole commands timed from a benchmark: the peers (Python, velloc) run as child processes.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace kx::bench {

// Runs a command through the shell and returns its wall time in seconds, or a negative value
// when it cannot start or exits with a status other than 0; its standard output goes to output.
inline double run_timed(const std::string &command, std::string *output = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  FILE *p = ::popen(command.c_str(), "r");
  if (p == nullptr) return -1;
  std::string text;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) text += buf;
  const int rc = ::pclose(p);
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (output != nullptr) *output = text;
  return rc == 0 ? t : -1;
}

// A shell word that holds s as it is (s holds no single quote).
inline std::string quoted(const std::string &s) { return "'" + s + "'"; }

}  // namespace kx::bench
