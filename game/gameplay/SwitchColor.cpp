/*
 * Gives a switcher its colour: each draw goes to the Swithc child, which holds it for the ball's
 * contact, and onto the mesh. Until `switched` is set, every Update compares that colour with the
 * ball's, so a change of ball colour is answered by a new draw on the switcher's next frame.
 */
#include "game/gameplay/SwitchColor.h"

#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "game/core/ColorIndex.h"
#include "game/core/MaterialList.h"
#include "game/core/Player.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Swithc.h"

void ShowSwitcherColor(engine::Component& switcher, engine::Ref<Swithc>& trigger, int color,
                       bool isDouble) {
  trigger = switcher.GetComponentInChildren<Swithc>(true);
  if (Swithc* t = trigger.get()) {
    t->rumpcolor = color;
    t->isDoubleSwtich = isDouble;
  }
  // White, or a colour without a look, leaves the old material on the mesh although the trigger
  // already holds the new colour.
  if (colors::HasLook(color) && color != colors::kWhite)
    if (auto* r = switcher.GetComponentInChildren<engine::MeshRenderer>(true))
      r->SetSharedMaterial(MaterialList::BallMaterial(color));
}

namespace {
// The re-draw rule both switcher kinds share: never show the ball's colour, nor, under the
// white ball, the colour the ball will return to.
template <class S>
void RedrawIfOffered(S& s) {
  if (s.switched) return;
  // One draw per test, not a loop: a draw that clashes again waits for the next frame.
  if (s.Rumpcollor == Player::Pcollor) s.PickColor();
  if (Player::Pcollor == colors::kWhite && s.Rumpcollor == BonusPanel::OldColor && !s.switched)
    s.PickColor();
}
}  // namespace

void SwitchColor::Start() {
  PickColor();
}

void SwitchColor::Update() {
  RedrawIfOffered(*this);
}

void SwitchColor::PickColor() {
  Rumpcollor = DrawUsedColor();
  ShowSwitcherColor(*this, SwitchChildren, Rumpcollor, false);
  switched = false;
}
