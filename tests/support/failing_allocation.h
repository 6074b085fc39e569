// Memory that runs out on purpose: while a FailingAllocation lives, the
// global operator new of the test binary throws std::bad_alloc for requests
// of exactly `bytes` bytes, after letting the first `allowed` of them
// through. Tests use it to reach the out-of-memory paths of the engine,
// which catch std::bad_alloc where they allocate.
//
//   FailingAllocation fail(5 * sizeof(FrameRecord));
//   EXPECT_FALSE(Check());
//   EXPECT_EQ(fail.Failures(), 1);
#pragma once

#include <cstddef>

class FailingAllocation {
 public:
  explicit FailingAllocation(size_t bytes, int allowed = 0);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  // How many requests were refused / let through so far.
  int Failures() const;
  int Allowed() const;
};
