/*
 * Opening and closing switch the panel at once, while the animated close only plays a clip on this
 * object's own Animation, fetched in Start.
 */
#include "game/presentation/PanelClose.h"

void PanelClose::Start() {
  CloseAnim = GetComponent<engine::Animation>();
}

void PanelClose::OpenPanel() {
  if (engine::GameObject* p = Panel.get()) p->SetActive(true);
}

void PanelClose::ClosePanel() {
  if (engine::GameObject* p = Panel.get()) p->SetActive(false);
}

void PanelClose::AnimClosePanel() {
  if (engine::Animation* a = CloseAnim.get()) a->Play("CloseLivesPanel");
}
