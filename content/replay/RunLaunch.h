#pragma once
// The launch values of a run started on its own, without the map (prismroll-sim run): what the
// level launch would copy into the shared run state, the wallet and the bonuses taken into the
// run. A session recording keeps them, so its replay starts the same run; the replay holds
// them to the same ranges, with the same messages, as the options that set them.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A launch value's option and range.
struct LaunchRange {
  const char* option;
  double min, max;
  bool whole;  // an integer
  // What the option takes: "an integer from 1 to 100000", "a number from 0.01 to 100".
  std::string Expected() const;
  bool Holds(double v) const;
};

struct RunLaunch {
  static constexpr LaunchRange kLevelNumber{"--level-number", 1, 100000, true};
  static constexpr LaunchRange kPurpose{"--purpose", 0, 4, true};
  static constexpr LaunchRange kRequired{"--required", 0, 1000000000, true};
  static constexpr LaunchRange kSpeed{"--speed", 0, 100, false};
  static constexpr LaunchRange kDistance{"--distance", 0.01, 100, false};
  static constexpr LaunchRange kLives{"--lives", 0, 9999, true};
  static constexpr LaunchRange kStoredCode{"--stored-code", 0, 7, true};
  static constexpr LaunchRange kColor{"--colors", 0, 5, true};
  static constexpr LaunchRange kBonusStock{"--bonus-stock", 0, 99, true};
  static constexpr const char* kColorsExpected = "three colour indices 0..5, as 0,1,2";
  static constexpr const char* kBonusStockExpected = "three counts 0..99, as 1,0,2";

  int levelNumber = 3;
  int purpose = 0;  // Score's goal kinds: 0 score, 1 combo, 2 colour, 3 timer, 4 endless
  int required = 300;
  float speed = 8;
  std::vector<int> colors{0, 1, 2};
  float distance = 1;
  int lives = 3;
  int storedCode = 0;  // the level's star code before the run
  std::array<int, 3> bonusStock{};

  // The scene the run plays in.
  int scene() const;
  // Sets the shared run state, the wallet and the bonus stock, and clears the run counters.
  void Apply() const;

  nlohmann::json ToJson() const;
  // nullopt, with the option's message ("--speed needs a number from 0 to 100, not 1e+38"),
  // for values that are not a launch prismroll-sim run would start.
  static std::optional<RunLaunch> FromJson(const nlohmann::json& j, std::string& error);
};
