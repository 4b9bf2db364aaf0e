#include "game/presentation/Animations.h"

namespace {

void Play(const engine::Ref<engine::Animation>& anim, std::string_view clip) {
  if (engine::Animation* a = anim.get()) a->Play(clip);
}

}  // namespace

void Animations::OpenCurrency() {
  Play(Dimming, "DimmingOn");
  Play(Currency, "OpenSettings");
  if (DimmingImage) DimmingImage->raycastTarget = true;
}

void Animations::CloseCurrency() {
  Play(Dimming, "DimmingOff");
  Play(Currency, "CloseSettings");
  if (DimmingImage) DimmingImage->raycastTarget = false;
}
