#pragma once
// The device's clock in a simulated session: it reads the moment the launch began plus the
// real time the headless frames have run since (which the engine starts from zero at every
// launch), so the calendar, the advert allowance and every analytics event see the simulated
// day, never 1970. A player's later launch starts the clock again at its own moment.

#include <optional>

#include "apps/options/OptionParser.h"
#include "engine/platform/Clock.h"

class SessionClock final : public engine::Clock {
 public:
  explicit SessionClock(engine::LocalDateTime launch) : launch_(launch) {}

  engine::LocalDateTime Now() const override;
  // The next launch begins at this moment.
  void StartAt(engine::LocalDateTime launch) { launch_ = launch; }

  // Installs a session clock at --now when given, else the system's clock.
  static void Install(const std::optional<engine::LocalDateTime>& now);
  // "--now TIME" for a command's parser.
  static OptionParser::Take Option(std::optional<engine::LocalDateTime>& out);

 private:
  engine::LocalDateTime launch_;
};
