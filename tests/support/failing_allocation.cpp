#include "tests/support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// The one armed request size (0: none), and its counters.
size_t gBytes = 0;
int gAllowed = 0;
int gPassed = 0;
int gFailures = 0;

void* Allocate(size_t size) {
  if (gBytes != 0 && size == gBytes) {
    if (gPassed >= gAllowed) {
      ++gFailures;
      throw std::bad_alloc();
    }
    ++gPassed;
  }
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

FailingAllocation::FailingAllocation(size_t bytes, int allowed) {
  gAllowed = allowed;
  gPassed = gFailures = 0;
  gBytes = bytes;
}
FailingAllocation::~FailingAllocation() { gBytes = 0; }
int FailingAllocation::Failures() const { return gFailures; }
int FailingAllocation::Allowed() const { return gPassed; }

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

// The non-throwing forms answer through the same allocator, as the standard
// library's own do, so that every block these deletes free came from it.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
