/*
 * Converts between a moment with its UTC offset and the round-trip text, and reads the system
 * time. Formatting splits the local time into calendar fields; parsing walks the text with one
 * shared position, checks the ranges, then turns local time back into UTC. The small readers
 * advance that position only on success, so a chain of them stops at the first mismatch.
 */
#include "engine/platform/Clock.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

using namespace std::chrono;

LocalDateTime::Fields LocalDateTime::fields() const {
  const local_time<Ticks> l = local();
  // Rounding down rather than toward zero keeps the time within the day non-negative for dates
  // before 1970 as well.
  const local_days day = floor<days>(l);
  const year_month_day ymd{day};
  const hh_mm_ss<Ticks> hms{l - day};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()),
          static_cast<int>(hms.seconds().count()),
          hms.subseconds().count()};
}

std::string FormatRoundTrip(const LocalDateTime& t) {
  const LocalDateTime::Fields f = t.fields();
  const auto off = t.offset.count();
  // The sign is printed separately because the hours alone can lose it: an offset of -30 minutes
  // has zero hours and must read -00:30.
  const auto absOff = std::abs(off);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02lld:%02lld", f.year,
                f.month, f.day, f.hour, f.minute, f.second, static_cast<long long>(f.ticks),
                off < 0 ? '-' : '+', static_cast<long long>(absOff / 60),
                static_cast<long long>(absOff % 60));
  return buf;
}

namespace {

// Reads exactly n digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // Position and result change only after all n digits have passed.
  pos += n;
  out = v;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<LocalDateTime> ParseRoundTrip(std::string_view s, minutes offsetIfAbsent) {
  size_t p = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  if (!Digits(s, p, 4, y) || !Expect(s, p, '-') || !Digits(s, p, 2, mo) || !Expect(s, p, '-') ||
      !Digits(s, p, 2, d) || !Expect(s, p, 'T') || !Digits(s, p, 2, h) || !Expect(s, p, ':') ||
      !Digits(s, p, 2, mi) || !Expect(s, p, ':') || !Digits(s, p, 2, sec))
    return std::nullopt;
  int64_t fraction = 0;
  if (p < s.size() && s[p] == '.') {
    ++p;
    int digits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (s[p++] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Pads the fraction to seven digits: ".25" reads as 25, and five multiplications make it
    // 2500000 ticks, a quarter of a second.
    for (int i = digits; i < 7; ++i) fraction *= 10;
  }
  minutes offset = offsetIfAbsent;
  if (p < s.size()) {
    const char sign = s[p++];
    if (sign == 'Z') {
      offset = minutes{0};
    } else if (sign == '+' || sign == '-') {
      int oh = 0, om = 0;
      if (!Digits(s, p, 2, oh) || !Expect(s, p, ':') || !Digits(s, p, 2, om)) return std::nullopt;
      // The limit is on the total, so 14:00 is accepted and 14:01 is not, with either sign.
      if (om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
      offset = minutes{(sign == '-' ? -1 : 1) * (oh * 60 + om)};
    } else {
      return std::nullopt;
    }
  }
  // Text left over after the offset makes the whole string invalid.
  if (p != s.size()) return std::nullopt;

  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  // Digits checks only the characters, so ranges are tested here, before the date is used: ok()
  // refuses 30 February, and a leap second written as 60 is refused too.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  const local_time<Ticks> local =
      local_days{ymd} + hours{h} + minutes{mi} + seconds{sec} + Ticks{fraction};
  return LocalDateTime::FromLocal(local, offset);
}

LocalDateTime SystemClock::Now() const {
  const auto now = floor<Ticks>(system_clock::now());
  const time_t secs = system_clock::to_time_t(time_point_cast<system_clock::duration>(now));
  tm local{};
  localtime_r(&secs, &local);
  // tm_gmtoff is in seconds and includes daylight saving time at that moment; the cast drops any
  // part of a minute.
  return {now, duration_cast<minutes>(std::chrono::seconds{local.tm_gmtoff})};
}

}  // namespace engine
