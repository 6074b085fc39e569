/*
 * Counts the printed values that stand at the limits of their fields and sums them up in one note.
 * HeldInt32 and HeldInt16 return their argument unchanged, so they can wrap a printf argument in
 * place. Both add to one static record, which ResetHeldValues zeroes and PrintHeldValuesNote reads
 * without clearing.
 */
#include "tools/pelsar-batch/held_values.h"

#include <string>

namespace {

// The values counted at the limits of 32-bit and 16-bit fields since the
// last reset (the batch prints from one thread).
struct HeldCounts {
  long long wide = 0;
  long long narrow = 0;
};

HeldCounts& Counts() {
  static HeldCounts counts;
  return counts;
}

}  // namespace

int32_t HeldInt32(int32_t value) {
  if (value == INT32_MAX || value == INT32_MIN) ++Counts().wide;
  return value;
}

int HeldInt16(int value) {
  // Only the exact limits count: 32767 is counted, while 40000, which the int parameter can carry,
  // is not.
  if (value == INT16_MAX || value == INT16_MIN) ++Counts().narrow;
  return value;
}

void ResetHeldValues() { Counts() = HeldCounts{}; }

void PrintHeldValuesNote(std::FILE* err) {
  const HeldCounts& c = Counts();
  const long long n = c.wide + c.narrow;
  if (n == 0) return;
  std::string limits;
  if (c.wide > 0) limits = "2147483647 or -2147483648";
  if (c.narrow > 0) limits += std::string(limits.empty() ? "" : "; ") + "32767 or -32768 for 16-bit ones";
  std::fprintf(err,
               n == 1 ? "pelsar-batch: %lld printed value is held at the limit of its record (%s), the value computed "
                        "lies beyond it\n"
                      : "pelsar-batch: %lld printed values are held at the limits of their records (%s), the values "
                        "computed lie beyond them\n",
               n, limits.c_str());
}
