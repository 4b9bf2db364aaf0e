/*
 * On contact the switcher's colour becomes the ball's, or, while the ball is white, the stored
 * colour it will return to. The owning switcher is then marked used, which ends its redraws.
 */
#include "game/gameplay/Swithc.h"

#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ColorIndex.h"
#include "game/core/Player.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/SwitchColor.h"
#include "game/presentation/Theming.h"
#include "game/presentation/TimersBonusImage.h"
#include "game/services/Audio.h"
#include "game/services/Vibration.h"

namespace {
// Searches from the given transform itself up to the root; null when no ancestor has the
// component.
template <class T>
T* ParentSwitcher(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (T* s = t->gameObject()->GetComponent<T>()) return s;
  return nullptr;
}
}  // namespace

void Swithc::OnTriggerEnter(engine::Collider& /*other*/) {
  if (Player::Pcollor == colors::kWhite) {
    BonusPanel::OldColor = rumpcolor;
    TimersBonusImage::ChangeOldColor();
  } else {
    // Stored before the refresh calls, which take no colour argument.
    Player::Pcollor = rumpcolor;
    Player::SwitchPlayerColor();
    LightCollor::SwitchLightColor();
    TrailCollor::ChangeColor();
    TimersBonusImage::ChangeColor();
  }
  if (auto* ps = Player::ps5.get()) ps->Play();
  vibration::Vibrate(50);
  if (isDoubleSwtich) {
    if (auto* d = ParentSwitcher<DoubleSwitchColor>(transform())) d->switched = true;
  } else if (auto* s = ParentSwitcher<SwitchColor>(transform())) {
    // Without this mark the next Update would find the switcher's colour equal to the ball's and
    // draw a new one.
    s->switched = true;
  }
  if (auto* r = GetComponent<engine::MeshRenderer>(); r && off) r->SetSharedMaterial(off);
  Audio::SwitchSound();
}
