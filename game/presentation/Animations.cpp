/*
 * Each panel except the skins panel goes through the shared Open and Close, which play the dimming
 * clip together with the panel's clip and switch whether the dimming image takes taps.
 */
#include "game/presentation/Animations.h"

namespace {
// An unset or destroyed reference is skipped, so a scene may leave panels out.
void PlayOn(const engine::Ref<engine::Animation>& anim, std::string_view clip) {
  if (engine::Animation* a = anim.get()) a->Play(clip);
}
}  // namespace

// Every panel passed here is asked for the clips named OpenSettings and CloseSettings, so its
// Animation must hold clips under those names whatever the panel shows.
void Animations::Open(const engine::Ref<engine::Animation>& panel) {
  PlayOn(Dimming, "DimmingOn");
  PlayOn(panel, "OpenSettings");
  if (engine::Image* dim = DimmingImage.get()) dim->raycastTarget = true;
}

void Animations::Close(const engine::Ref<engine::Animation>& panel) {
  PlayOn(Dimming, "DimmingOff");
  PlayOn(panel, "CloseSettings");
  if (engine::Image* dim = DimmingImage.get()) dim->raycastTarget = false;
}

void Animations::OpenSettings() {
  Open(Settings);
}
void Animations::CloseSettings() {
  Close(Settings);
}
void Animations::OpenLives() {
  Open(Lives);
}
void Animations::CloseLives() {
  Close(Lives);
}
void Animations::OpenCurrency() {
  Open(Currency);
}
void Animations::CloseCurrency() {
  Close(Currency);
}
void Animations::OpenLevels() {
  Open(Levels);
}
void Animations::CloseLevels() {
  Close(Levels);
}
void Animations::OpenEndlessRun() {
  Open(EndlessRun);
}
void Animations::CloseEndlessRun() {
  Close(EndlessRun);
}
void Animations::OpenSkins() {
  PlayOn(Skins, "OpenSkins");
}
void Animations::CloseSkins() {
  PlayOn(Skins, "CloseSkins");
}
