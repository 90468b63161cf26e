// _wsearchenv and GetModuleFileNameW on POSIX.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

// Looks for `file` first in the current directory (the result is then its absolute, canonical
// path), then in each folder of the ':'-separated list held by the environment variable
// `variable` (the result is that folder joined with `file`). Any existing entry counts.
// nullopt when not found; errno is left alone.
std::optional<std::u16string> search_env(std::u16string_view file, std::u16string_view variable);

// The path of the running executable (/proc/self/exe); empty when it cannot be read.
std::u16string executable_path();

}  // namespace kx::platform
