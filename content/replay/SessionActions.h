#pragma once
// What the simulator does to the game between frames without going through the input (a
// button clicked by code, the advert's reward given as the advert controller would): done
// through here, a recording keeps it and its replay does it again.

#include <string>
#include <string_view>

namespace engine {
class Button;
}
class Score;

class SessionActions {
 public:
  static void Click(engine::Button& button);
  // The revive a watched advert gives.
  static void RewiveAd();
  // What the death panel's "End level" does.
  static void ActivateVictoryPanel();
  static void BackToMenu();

  // Does a recorded action again; false, with a message, when it names nothing that is there
  // (the replay went its own way).
  static bool Replay(std::string_view action, std::string& error);

  // The run's Score, or null.
  static Score* FindScore();
};
