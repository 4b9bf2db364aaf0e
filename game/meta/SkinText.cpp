/*
 * Reveals a text widget and fills it with a preset string.
 */
#include "game/meta/SkinText.h"

#include "engine/scene/GameObject.h"

void SkinText::Text() {
  engine::Text* t = SkTxt.get();
  if (!t) return;
  t->SetEnabled(true);
  t->gameObject()->SetActive(true);
  t->Set(txt);
}
