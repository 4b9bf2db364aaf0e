/*
 * Supplies the current time as the launch moment plus the engine's elapsed real time, and chooses
 * at installation between that clock and the system's.
 */
#include "apps/sim/SessionClock.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/platform/Services.h"
#include "engine/time/Time.h"

engine::LocalDateTime SessionClock::Now() const {
  const double seconds = engine::Time::realtimeAsDouble();
  // A tick is a ten-millionth of a second, so 1.5 seconds become 15,000,000 ticks, rounded to the
  // nearest.
  return launch_ + engine::Ticks(static_cast<int64_t>(std::llround(seconds * 1e7)));
}

void SessionClock::Install(const std::optional<engine::LocalDateTime>& now) {
  if (now)
    engine::Services::Install(std::make_unique<SessionClock>(*now));
  else
    engine::Services::Install(std::make_unique<engine::SystemClock>());
}

OptionParser::Take SessionClock::Option(std::optional<engine::LocalDateTime>& out) {
  return {"a date and time such as 2026-12-24T10:00:00.0000000+01:00", [&out](std::string_view v) {
            // A text that cannot be parsed leaves out empty, which refuses the option.
            out = engine::ParseRoundTrip(v);
            return out.has_value();
          }};
}
