#pragma once
// Wallet and score sums stop at an int's limits instead of wrapping: a full wallet stays full,
// a long run's score never turns negative, and a stored value far out of range is still
// counted from as stored.

#include <limits>

constexpr int AddSaturating(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SubtractSaturating(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
