// Helpers for calling the fs script functions from C++: host strings are std::string here,
// and the errno handed to the host is captured.
#pragma once

#include <string>

#include "velloc_host.h"

namespace kx::fs::test {

inline velloc_string *vs(std::string &s) { return reinterpret_cast<velloc_string *>(&s); }
inline const velloc_string *vs(const std::string &s) {
  return reinterpret_cast<const velloc_string *>(&s);
}

// The last value handed to Velloc_SetErrno (0 after reset).
int host_errno();
void reset_host_errno();

// A fresh, empty folder under /tmp, removed with everything in it at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kx::fs::test
