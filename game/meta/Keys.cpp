/*
 * Builds a store key by putting a number's decimal digits straight after a prefix.
 */
#include "game/meta/Keys.h"

#include <charconv>

namespace keys {

std::string Composed(std::string_view prefix, int number) {
  // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
  // of room.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  std::string key;
  key.reserve(prefix.size() + static_cast<size_t>(end - digits));
  key.append(prefix);
  key.append(digits, end);
  return key;
}

}  // namespace keys
