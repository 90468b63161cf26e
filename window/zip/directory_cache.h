// Parsed directories of recently opened archives, so that opening entry after entry of an
// unchanged archive does not read its directory again. An archive is known by its device,
// inode, size and change times; one whose times are too recent to tell a later change apart
// is read afresh each time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "central_directory.h"

namespace kx::zip {

// The directory of the archive open on fd; null when it is not a readable zip archive.
std::shared_ptr<const CentralDirectory> directory_for(int fd);

// Forgets every cached directory.
void clear_directory_cache();

// How long a file's times must lie in the past before its directory is kept (3 s; tests
// shorten it).
void set_directory_cache_settle_time(std::chrono::nanoseconds t);

// How many directories have been read from files so far.
uint64_t directory_reads();

}  // namespace kx::zip
