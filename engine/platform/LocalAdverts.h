#pragma once
// A stand-in advertising network for the desktop and headless runs. Placements become ready after
// a load time from initialisation (and again after each show; none by default, so an advert is
// always ready); a shown advert is a full-screen countdown over everything, with a Close button:
// watched to the end it reports finished, closed early it reports skipped. Every report reaches
// the listeners on the frame loop. The countdown runs on real time, so it goes on while the game
// is frozen behind it. For tests and demos the network can instead never have an advert ready,
// or end every show at once as finished, skipped or failed (AdvertBehaviour).

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Adverts.h"
#include "engine/platform/Config.h"
#include "engine/scene/Object.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Widgets.h"

namespace engine {

class GameObject;

class LocalAdverts final : public AdvertService, public FrameService {
 public:
  // The countdown's canvas order: above every canvas of a game.
  static constexpr int kOverlaySortingOrder = 30000;
  struct Timing {
    double loadSeconds = 0;    // from initialisation, or the end of a show, to ready
    double advertSeconds = 5;  // length of one advert
  };
  explicit LocalAdverts(Timing timing, AdvertBehaviour behaviour = AdvertBehaviour::kReady,
                        std::vector<std::string> placements = {"rewardedVideo"});
  explicit LocalAdverts(AdvertBehaviour behaviour) : LocalAdverts(Timing{}, behaviour) {}
  LocalAdverts() : LocalAdverts(Timing{}) {}
  ~LocalAdverts() override;

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsReady(std::string_view placementId) const override;
  void Show(std::string_view placementId) override;
  void Tick(double realSeconds) override;

  // Closes the advert on screen before its end (what its Close button does).
  void Close();
  bool showing() const { return !showing_.empty(); }
  double secondsLeft() const { return left_; }
  // The countdown's root object while an advert shows, else null.
  GameObject* overlay() const;

 private:
  struct Placement {
    std::string id;
    double loadLeft;
    bool ready;
  };
  struct Report {
    enum Kind { Ready, Error, Started, Finished } kind;
    std::string text;
    ShowResult result = ShowResult::Failed;
  };
  Placement* Find(std::string_view id);
  const Placement* Find(std::string_view id) const;
  void End(ShowResult result);
  void Reload(Placement& p);
  void BuildOverlay();
  void UpdateCountdown();

  Timing timing_;
  AdvertBehaviour behaviour_;
  std::vector<Placement> placements_;
  std::vector<Report> queue_;
  bool initialized_ = false;
  std::string showing_;
  double left_ = 0;
  Ref<GameObject> overlay_;
  Ref<Text> countdown_;
  Ref<Image> picture_;   // the stand-in video: a screen whose colours drift while it plays
  Ref<Image> progress_;  // how much of the advert has played
  int shownSeconds_ = -1;
  // The overlay's button reaches this service through it; cleared when the service goes.
  std::shared_ptr<LocalAdverts*> self_;
};

}  // namespace engine
