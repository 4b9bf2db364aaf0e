/*
 * Builds the popup texts and passes them to one ClicerParent, held in a static reference that
 * Start takes from its own object, so callers need no instance. While that reference is empty, a
 * text is dropped without effect.
 */
#include "game/gameplay/KomboScript.h"

#include "game/gameplay/ClicerParent.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/HudText.h"
#include "game/gameplay/Score.h"

namespace {

void Show(std::string_view text) {
  if (ClicerParent* spawner = KomboScript::cp.get()) spawner->OnClicled(text);
}

std::string_view Prefix(int purpose) {
  switch (purpose) {
    case Score::kCombo:
      return "x";
    case Score::kOneColor:
      return "";
    case Score::kTimer:
      return "-";
    default:
      return "+";
  }
}

}  // namespace

void KomboScript::Start() {
  cp = GetComponent<ClicerParent>();
}

void KomboScript::KLICK() {
  // The text is a view into this buffer, valid only until KLICK returns.
  char buffer[32];
  Show(hud::Prefixed(buffer, Prefix(Score::LevelPurpose), Coin::combo));
}

void KomboScript::Miss() {
  if (Score::LevelPurpose != Score::kTimer) {
    Show("Miss");
    return;
  }
  char buffer[32];
  Show(hud::Prefixed(buffer, "+", Coin::combo));
}

void KomboScript::WrongColor() {
  Show("Wrong colour!");
}

void KomboScript::Currency(std::string_view text) {
  Show(text);
}
