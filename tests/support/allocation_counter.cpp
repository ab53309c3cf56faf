#include "tests/support/allocation_counter.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)

namespace allocation_counter {
bool Available() { return false; }
void Start() {}
long Stop() { return 0; }
}  // namespace allocation_counter

#else

// glibc's own entry points, which the replacements below hand every request to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Per thread, so the mixer's and SDL's own threads are not counted with the game's.
thread_local bool t_counting = false;
thread_local long t_count = 0;

inline void Count() {
  if (t_counting) ++t_count;
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  Count();
  return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  Count();
  void* memory = __libc_memalign(alignment, size);
  if (!memory) return 12;  // ENOMEM
  *block = memory;
  return 0;
}
}

namespace allocation_counter {
bool Available() { return true; }

void Start() {
  t_count = 0;
  t_counting = true;
}

long Stop() {
  t_counting = false;
  return t_count;
}
}  // namespace allocation_counter

#endif
