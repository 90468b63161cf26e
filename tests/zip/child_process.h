// Runs the zip_child helper with pipes to its input and output.
#pragma once

#include <string>
#include <vector>

namespace ztest {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string> &args);
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  // The next line of its output, without the line end; empty at its end.
  std::string read_line();
  // Ends its input and waits; returns the exit status (-1 if killed).
  int finish();
  // Kills it at once and reaps it; true if the signal ended it.
  bool kill_now();

 private:
  int pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
};

}  // namespace ztest
