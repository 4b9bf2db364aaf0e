/*
 * Formats numbers into 32-character buffers and hands the text to a label. The functions share a
 * small Writer that appends and stops at the end of the buffer, and the Set functions return at
 * once for a null label. The views from Prefixed and Minutes point into the caller's buffer, so
 * they hold only until it is reused or goes away.
 */
#include "game/gameplay/HudText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/ui/Widgets.h"

namespace hud {
namespace {

// Writer takes this size for granted, for a caller's buffer too, as it gets no length.
constexpr size_t kBuffer = 32;
constexpr size_t kMaxPrefix = 16;

// Appends to a fixed buffer; what does not fit is dropped (an int needs at most 11 characters,
// so nothing the display writes is ever cut).
class Writer {
 public:
  explicit Writer(char* buffer) : begin_(buffer), p_(buffer) {}
  void Put(char c) {
    if (p_ < begin_ + kBuffer) *p_++ = c;
  }
  void Put(std::string_view s) {
    for (char c : s) Put(c);
  }
  void Int(long long value) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    Put({digits, static_cast<size_t>(r.ptr - digits)});
  }
  // At least `width` digits of a non-negative value.
  void Padded(long long value, int width) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    // A number wider than asked is written whole: 1234 at width 3 stays "1234".
    for (int i = static_cast<int>(r.ptr - digits); i < width; ++i) Put('0');
    Put({digits, static_cast<size_t>(r.ptr - digits)});
  }
  std::string_view view() const { return {begin_, static_cast<size_t>(p_ - begin_)}; }

 private:
  char* begin_;
  char* p_;
};

}  // namespace

std::string_view Prefixed(char* buffer, std::string_view prefix, int value) {
  Writer w(buffer);
  // At most 16 characters of prefix and 11 of number make 27, so a long prefix cannot push the
  // value out.
  w.Put(prefix.substr(0, kMaxPrefix));
  w.Int(value);
  return w.view();
}

std::string_view Minutes(char* buffer, float seconds) {
  const double whole = seconds > 0 ? std::floor(static_cast<double>(seconds)) : 0;  // NaN: 0
  // Capped before the cast, since converting a double beyond the range of long long is undefined.
  const long long total = whole > 1e12 ? 1000000000000LL : static_cast<long long>(whole);
  Writer w(buffer);
  w.Int(total / 60);
  w.Put(':');
  // 125 seconds give 2 and 5, written as "2:05".
  w.Padded(total % 60, 2);
  return w.view();
}

void SetPrefixed(engine::Text* label, std::string_view prefix, int value) {
  if (!label) return;
  char buffer[kBuffer];
  label->Set(Prefixed(buffer, prefix, value));
}

void SetRatio(engine::Text* label, int first, int second) {
  if (!label) return;
  char buffer[kBuffer];
  Writer w(buffer);
  w.Int(first);
  w.Put('/');
  w.Int(second);
  label->Set(w.view());
}

void SetPadded(engine::Text* label, int value, int digits) {
  if (!label) return;
  char buffer[kBuffer];
  Writer w(buffer);
  // Widened first, because negating the lowest int would overflow. The sign does not count as a
  // digit: -7 with 3 digits is "-007".
  long long magnitude = value;
  if (magnitude < 0) {
    w.Put('-');
    magnitude = -magnitude;
  }
  w.Padded(magnitude, digits);
  label->Set(w.view());
}

void SetMinutes(engine::Text* label, float seconds) {
  if (!label) return;
  char buffer[kBuffer];
  label->Set(Minutes(buffer, seconds));
}

}  // namespace hud
