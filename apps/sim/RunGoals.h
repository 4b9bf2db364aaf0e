// What prismroll-sim run does about the goal, the death panel and the bonuses, and what it
// reports of them: the goal kind and counter, the stars, how the run ended, the star code the
// result records, the currency picked up, the bonuses picked up and used, and the revives.

#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/options/OptionParser.h"
#include "engine/platform/Config.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct RunGoalOptions {
  enum class Revive { kLives, kAdvert, kNever };
  Revive revive = Revive::kAdvert;
  std::array<bool, 3> bonuses{};  // white, slow, double: started whenever one is at hand
  std::array<int, 3> bonusStock{};
  int lives = 3;
  int storedCode = 0;  // the level's star code before the run
  // What the advert network does when the death panel asks for a revive video.
  engine::AdvertBehaviour adverts = engine::AdvertBehaviour::kReady;

  // Adds these options to a command's parser.
  void AddTo(OptionParser& parser);
  // Installs the advert network these options ask for (the launch values are RunLaunch's).
  void Apply() const;
  static const char* Help();
};

class RunGoals {
 public:
  explicit RunGoals(const RunGoalOptions& options) : options_(options) {}

  // After every frame: answers the death panel, starts bonuses. True once the result panel is
  // up, which ends the run.
  bool AfterFrame();
  void Report(nlohmann::json& out) const;
  int livesRevives() const { return livesRevives_; }
  int advertRevives() const { return advertRevives_; }

 private:
  // The active scene's object of that name. The panels and buttons are looked up every frame,
  // so each one found is remembered until it goes or the scene changes.
  engine::GameObject* Find(std::string_view name);
  bool Shown(std::string_view name);
  void Press(std::string_view name);

  RunGoalOptions options_;
  const engine::Scene* scene_ = nullptr;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> known_;
  double panelSince_ = -1;
  int livesRevives_ = 0;
  int advertRevives_ = 0;
  bool advertAsked_ = false;  // this death's revive video was asked for
  bool ended_ = false;
  bool endedAfterDeath_ = false;
};
