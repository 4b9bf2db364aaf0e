#include "game/gameplay/HudText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/ui/Widgets.h"

namespace hud {
namespace {

constexpr int kBuffer = 32;

// Writes value at p, returns the end.
char* Digits(char* p, char* end, int value) {
  return std::to_chars(p, end, value).ptr;
}

}  // namespace

std::string_view Prefixed(char* buffer, std::string_view prefix, int value) {
  char* end = buffer + kBuffer;
  const size_t n = prefix.size() < 16 ? prefix.size() : 16;
  std::memcpy(buffer, prefix.data(), n);
  char* p = Digits(buffer + n, end, value);
  return {buffer, static_cast<size_t>(p - buffer)};
}

std::string_view Minutes(char* buffer, float seconds) {
  if (!(seconds > 0)) seconds = 0;  // also NaN
  const double whole = std::floor(static_cast<double>(seconds));
  const long long total = whole > 2e9 ? 2000000000LL : static_cast<long long>(whole);
  const int minutes = static_cast<int>(total / 60);
  const int secs = static_cast<int>(total % 60);
  char* end = buffer + kBuffer;
  char* p = Digits(buffer, end, minutes);
  *p++ = ':';
  *p++ = static_cast<char>('0' + secs / 10);
  *p++ = static_cast<char>('0' + secs % 10);
  return {buffer, static_cast<size_t>(p - buffer)};
}

void SetPrefixed(engine::Text* label, std::string_view prefix, int value) {
  if (!label) return;
  char buffer[kBuffer];
  label->Set(Prefixed(buffer, prefix, value));
}

void SetRatio(engine::Text* label, int first, int second) {
  if (!label) return;
  char buffer[kBuffer];
  char* end = buffer + kBuffer;
  char* p = Digits(buffer, end, first);
  *p++ = '/';
  p = Digits(p, end, second);
  label->Set({buffer, static_cast<size_t>(p - buffer)});
}

void SetPadded(engine::Text* label, int value, int digits) {
  if (!label) return;
  char buffer[kBuffer];
  char* end = buffer + kBuffer;
  char* p = buffer;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  if (value < 0) *p++ = '-';
  char raw[16];
  const char* rawEnd = std::to_chars(raw, raw + sizeof raw, magnitude).ptr;
  const int length = static_cast<int>(rawEnd - raw);
  for (int i = length; i < digits && p < end - 16; ++i) *p++ = '0';
  std::memcpy(p, raw, static_cast<size_t>(length));
  p += length;
  label->Set({buffer, static_cast<size_t>(p - buffer)});
}

void SetMinutes(engine::Text* label, float seconds) {
  if (!label) return;
  char buffer[kBuffer];
  label->Set(Minutes(buffer, seconds));
}

}  // namespace hud
