#pragma once
// The launch values of a run started on its own, without the map (prismroll-sim run): what the
// level launch would copy into the shared run state, the wallet and the bonuses taken into the
// run. A session recording keeps them as text, so its replay starts the same run.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunLaunch {
  int levelNumber = 3;
  int purpose = 0;  // Score's goal kinds: 0 score, 1 combo, 2 colour, 3 timer, 4 endless
  int required = 300;
  float speed = 8;
  std::vector<int> colours{0, 1, 2};
  float distance = 1;
  int lives = 3;
  int storedCode = 0;  // the level's star code before the run
  std::array<int, 3> bonusStock{};

  // The scene the run plays in.
  int scene() const;
  // Sets the shared run state, the wallet and the bonus stock, and clears the run counters.
  void Apply() const;

  std::string ToText() const;
  // nullopt, with a message, for text that is not a launch.
  static std::optional<RunLaunch> FromText(std::string_view text, std::string& error);
};
