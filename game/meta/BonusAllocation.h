#pragma once
// The bonus allocation row shared by the level start panel and the endless-run panel: one
// press moves a bonus between the stock and the next run's allocation, and each kind's two
// buttons are on exactly while there is something to move. A panel passes itself: it holds
// TotalBonusCountText, UsedBonusCountText, BonusLessAnim, BonusMoreAnim, LessButton,
// MoreButton (one per kind) and oldColor.

#include "engine/anim/Animation.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

namespace bonus_allocation {

bool IsKind(int kind);
int UsedOf(int kind);   // the next run's allocation
int StockOf(int kind);  // the stock left
// Stock to allocation (more) or back (less); an empty side changes nothing.
void OneMore(int kind);
void OneLess(int kind);
// On: tinted normally, pulsing, pressable. Off: grey, still, disabled.
void SetButton(const engine::Ref<engine::Button>& button,
               const engine::Ref<engine::Animation>& anim, bool on, engine::Color onTint);

// The normal tint of the allocation buttons, read from the first more button.
template <class Panel>
engine::Color NormalTint(const Panel& panel, engine::Color fallback) {
  if (engine::Button* more = panel.MoreButton[0].get())
    if (auto* image = more->GetComponent<engine::Image>()) return image->color;
  return fallback;
}

// Writes both counts of a kind and sets its two buttons by them.
template <class Panel>
void Refresh(Panel& panel, int kind) {
  if (!IsKind(kind)) return;
  if (engine::Text* t = panel.UsedBonusCountText[kind].get()) t->SetInt(UsedOf(kind));
  if (engine::Text* t = panel.TotalBonusCountText[kind].get()) t->SetInt(StockOf(kind));
  SetButton(panel.LessButton[kind], panel.BonusLessAnim[kind], UsedOf(kind) >= 1, panel.oldColor);
  SetButton(panel.MoreButton[kind], panel.BonusMoreAnim[kind], StockOf(kind) >= 1, panel.oldColor);
}

}  // namespace bonus_allocation
