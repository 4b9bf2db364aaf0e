#pragma once
// The device's local date and time, and the round-trip text form the progress store keeps it in:
//
//   2026-12-23T10:00:00.0000000+01:00
//
// four-digit year, month, day, 'T', hours, minutes, seconds, a dot and seven digits of 100 ns
// ticks, then the offset from UTC. Formatting always writes that; parsing also takes one to
// seven fraction digits or none, "Z" for UTC, and no offset at all (read as local time at the
// offset the caller names). A time written and read back compares equal to the tick.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 100-nanosecond ticks, the resolution of the text form.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct LocalDateTime {
  std::chrono::sys_time<Ticks> utc{};  // the moment
  std::chrono::minutes offset{0};      // local wall time = utc + offset

  std::chrono::local_time<Ticks> local() const {
    return std::chrono::local_time<Ticks>{utc.time_since_epoch() + offset};
  }
  static LocalDateTime FromLocal(std::chrono::local_time<Ticks> local,
                                 std::chrono::minutes offset) {
    return {std::chrono::sys_time<Ticks>{local.time_since_epoch() - offset}, offset};
  }

  LocalDateTime operator+(Ticks d) const { return {utc + d, offset}; }
  LocalDateTime operator-(Ticks d) const { return {utc - d, offset}; }
  // The time between two moments, whatever offsets they were written with.
  Ticks operator-(const LocalDateTime& o) const { return utc - o.utc; }
  bool operator==(const LocalDateTime& o) const { return utc == o.utc && offset == o.offset; }

  // Wall-clock fields of the local time.
  struct Fields {
    int year, month, day, hour, minute, second;
    int64_t ticks;  // within the second, 0..9999999
  };
  Fields fields() const;
};

// The round-trip text form; years outside 1..9999 are written with their digits as they are.
std::string FormatRoundTrip(const LocalDateTime& t);
// nullopt for anything that is not a valid date and time in that form.
std::optional<LocalDateTime> ParseRoundTrip(std::string_view text,
                                            std::chrono::minutes offsetIfAbsent = {});

// Where the game asks the time. Tests install a clock they move by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The system clock with the local time zone's current offset.
class SystemClock final : public Clock {
 public:
  LocalDateTime Now() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalDateTime start = {}) : now_(start) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime t) { now_ = t; }
  void Advance(Ticks d) { now_ = now_ + d; }

 private:
  LocalDateTime now_;
};

}  // namespace engine
