// The waitable handles the view entries return: signalled once the view's window is gone.
#pragma once

#include <memory>

#include "sync.h"

namespace kx::views {

// A new handle over `done`, owned by the caller until OrvexCloseHandle.
void *new_view_handle(std::shared_ptr<platform::Event> done);

// The event of an open handle; null for one that is not open (closed, stale or foreign).
std::shared_ptr<platform::Event> event_of(void *h);

}  // namespace kx::views
