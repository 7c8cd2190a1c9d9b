// The 64-by-32-bit division in 32-bit steps gives what the compiler's division gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "wide_division.h"

namespace {

// Compares DivideWide with the / and % operators, first over every pairing of the listed edge
// values and divisors, then over random pairs. One helper checks both results and prints the
// operands on a mismatch. No divisor may be zero, as the operators are undefined for it.
void ExpectAsTheCompiler(uint64_t value, uint32_t divisor) {
  WideQuotient q = DivideWide(value, divisor);
  EXPECT_EQ(q.quotient, value / divisor) << value << " / " << divisor;
  EXPECT_EQ(q.remainder, value % divisor) << value << " % " << divisor;
}

TEST(DivideWide, GivesTheQuotientAndRemainderOfTheCompilersDivision) {
  const uint64_t values[] = {0, 1, 9999, 10000, 0xFFFFFFFFu, 0x100000000ull, 13'385'628'800'000ull,
                             133'000'000'000'000'000ull, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull};
  const uint32_t divisors[] = {1, 2, 3, 1000, 10000, 86400, 60000, 3579545, 0x7FFFFFFFu, 0x80000000u,
                               0xFFFFFFFFu};
  for (uint64_t value : values)
    for (uint32_t divisor : divisors) ExpectAsTheCompiler(value, divisor);
  std::mt19937_64 random(24);
  for (int i = 0; i < 20000; ++i) {
    uint64_t value = random() >> (random() % 64);
    // The shift of 32 to 63 leaves at most 32 bits, and the set low bit keeps the divisor from
    // being zero.
    uint32_t divisor = static_cast<uint32_t>(random() >> (32 + random() % 32)) | 1u;
    ExpectAsTheCompiler(value, divisor);
  }
  // Needs DivideWide to stay usable in constant expressions.
  static_assert(DivideWide(86400 * 50 + 7, 86400).quotient == 50 && DivideWide(86400 * 50 + 7, 86400).remainder == 7);
}

}  // namespace
