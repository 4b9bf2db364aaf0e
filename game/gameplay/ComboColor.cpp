/*
 * Recolours the popup text every frame from one shared flag and keeps the label's alpha, so a fade
 * applied to it is not undone.
 */
#include "game/gameplay/ComboColor.h"

#include "engine/scene/GameObject.h"

void ComboColor::Start() {
  if (!Label) Label = GetComponentInChildren<engine::Text>(true);
}

void ComboColor::Update() {
  engine::Text* label = Label.get();
  if (!label) return;
  const float alpha = label->color.a;
  label->color = isCurrency ? engine::Color{1, 1, 0, alpha} : engine::Color{1, 1, 1, alpha};
}

void ComboColor::ResetStatics() {
  isCurrency = false;
}
