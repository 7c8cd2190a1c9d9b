// A 64-bit value divided by a 32-bit divisor in 32-bit steps. On 32-bit Windows the
// compiler divides 64-bit values through runtime routines that, with their unwind tables,
// take 2 KB of each program; the few divisions the programs make by 64 bits need no more.
#pragma once
#include <cstdint>

struct WideQuotient {
  uint64_t quotient;
  uint32_t remainder;
};

// value / divisor and value % divisor; divisor must not be 0.
constexpr WideQuotient DivideWide(uint64_t value, uint32_t divisor) {
  // The high word divides in one step; its remainder and the low word then bit by bit.
  uint32_t high = static_cast<uint32_t>(value >> 32);
  uint32_t low = static_cast<uint32_t>(value);
  uint64_t quotient = uint64_t{high / divisor} << 32;
  uint64_t rest = high % divisor;
  for (int bit = 31; bit >= 0; --bit) {
    rest = rest << 1 | (low >> bit & 1);
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= uint64_t{1} << bit;
    }
  }
  return {quotient, static_cast<uint32_t>(rest)};
}
