#pragma once

// Counts the heap allocations that the calling thread makes between Start and Stop: every malloc,
// calloc, realloc and aligned allocation, whoever makes it (the game, SDL and its libraries, the
// C++ runtime). The counter replaces the C library's allocation functions for the whole program,
// so it is linked only into the programs that count.
//
// A build with AddressSanitizer brings its own allocator, which cannot be replaced: there the
// counter is not available and counts nothing.
namespace allocation_counter {

// Whether this build can count.
bool Available();

// Starts counting this thread's allocations from 0.
void Start();
// Stops counting and returns how many allocations there were since Start.
long Stop();

}  // namespace allocation_counter
