/*
 * Chooses the ball's colour in Awake, then in Start publishes the scene's references as statics
 * and paints the ball, its effects and, for a one-colour goal, the icon.
 */
#include "game/core/Player.h"

#include "engine/core/Random.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/MaterialList.h"
#include "game/gameplay/Score.h"

void ApplyColorLook(engine::MeshRenderer& renderer, int color) {
  if (!colors::HasLook(color)) return;
  auto& slots = renderer.sharedMaterials;
  // Slot 1 is written directly below, so it must exist first.
  if (slots.size() < 2) slots.resize(2);
  renderer.SetSharedMaterial(MaterialList::BallMaterial(color));
  slots[1] = MaterialList::SkinMaterial(color);
}

void Player::Awake() {
  const auto& set = Game::UsedColors;
  if (set.empty()) return;  // no colour set: keep the last colour
  // Levels 1 and 2 take the set's first colour, so their start is the same each time; other runs
  // draw one.
  if (Score::CurrentLevel == 1 || Score::CurrentLevel == 2)
    Pcollor = set[0];
  else
    Pcollor = set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
}

void Player::Start() {
  MeshRender = GetComponentInChildren<engine::MeshRenderer>();
  rb = GetComponent<engine::Rigidbody>();
  tf = transform();
  // The static painters read these copies, so they must be filled before SwitchPlayerColor runs.
  ScoreBallStatic = ScoreBall;
  MeshRenderStatic = MeshRender;
  ps1 = ps1SF;
  ps2 = ps2SF;
  ps3 = ps3SF;
  ps4 = ps4SF;
  ps5 = ps5SF;
  SwitchPlayerColor();
  if (Score::LevelPurpose == Score::kOneColor) SwitchPurpose3Ball();
}

void Player::SwitchPlayerColor() {
  if (!colors::HasLook(Pcollor)) return;
  if (auto* r = MeshRenderStatic.get()) ApplyColorLook(*r, Pcollor);
  const engine::Color c = colors::EffectColor(Pcollor);
  for (auto* ps : {ps1.get(), ps2.get(), ps3.get(), ps4.get(), ps5.get()})
    if (ps) ps->startColor = c;
}

void Player::SwitchPurpose3Ball() {
  if (auto* r = ScoreBallStatic.get()) ApplyColorLook(*r, Pcollor);
}

void Player::ResetStatics() {
  Pcollor = 0;
}
