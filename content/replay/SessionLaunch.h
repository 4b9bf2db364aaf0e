#pragma once
// What an app set before booting a recorded session, kept as the recording's launch text: the
// launch values of a run started on its own (prismroll-sim run), the ball's colour at launch
// (the window's --ball-colour) and the window's --glow. A replay reads them back with the same
// checks and messages as the options that set them, and sets the game up the same way.

#include <optional>
#include <string>
#include <string_view>

#include "content/replay/RunLaunch.h"

struct SessionLaunch {
  std::optional<RunLaunch> run;
  int ballColor = 0;  // Player::Pcollor when the session started
  std::string glow;   // off, low or high; empty when the game chose

  // The values set now (the ball's colour), with the run and glow the app chose.
  static SessionLaunch Current(std::optional<RunLaunch> run, std::string glow);
  // The run's launch values and the ball's colour.
  void Apply() const;

  std::string ToText() const;
  // nullopt, with the option's message, for text that is not a launch the app would make.
  static std::optional<SessionLaunch> FromText(std::string_view text, std::string& error);
};
