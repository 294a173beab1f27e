// Copying to or from a shared mapping of a file that another program may cut. An access to a mapped page
// the file no longer covers raises SIGBUS; copyMapped catches that signal for the duration of its copy and
// reports it as a failure instead. The handler is installed once per process and passes every other SIGBUS
// on to the handler that was there before (or to the default action, which ends the process). Thread-safe:
// each thread guards its own copy.
#pragma once

#include <cstddef>

namespace platform {

// Copies size bytes from from to to, one of which lies in a shared mapping of a file. False when the file
// ended before the last byte (part of the bytes may have been copied).
bool copyMapped(void* to, const void* from, std::size_t size);

}  // namespace platform
