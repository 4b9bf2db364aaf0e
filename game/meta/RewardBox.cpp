/*
 * Runs a reward box from its look on the map through opening and payment to its closing. Collect
 * freezes the map's scroll, rolls and pays every slot in one store transaction, and starts the
 * clips; PlayParticle then offers the claim button, and the claim only closes the box, since the
 * rewards are already in the wallet. Map boxes end in CloseBox and stay collected, while box 0
 * goes through CloseDailyBox, which also readies it for its next use.
 */
#include "game/meta/RewardBox.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/meta/MapSpace.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardList.h"
#include "game/meta/SkinController.h"
#include "game/meta/ValuesUpdate.h"
#include "game/meta/Wallet.h"
#include "game/services/Audio.h"

using engine::Color;
using engine::Prefs;
using engine::Random;

namespace {

// Compared with the sum of two draws from 1 to 6. Three of the 36 pairs make 4 (1+3, 2+2, 3+1), so
// a slot rolls a skin about one time in twelve.
constexpr int kSkinRoll = 4;
// One of the eight values 0 to 7, so a slot without a skin pays a life about one time in eight and
// currency otherwise.
constexpr int kLifeDraw = 7;

void Tint(const engine::Ref<engine::Image>& image, Color c) {
  if (engine::Image* i = image.get()) i->color = c;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void RewardBox::Play(const engine::Ref<engine::Animation>& anim, std::string_view clip) const {
  if (engine::Animation* a = anim.get()) a->Play(clip);
}

void RewardBox::Start() {
  BoxLook();
}

void RewardBox::BoxLook() {
  if (!DailyReward) {
    if (Collected != 0) {
      if (Cap) Cap->gameObject()->SetActive(false);
      // An opened box loses its cap and keeps a bright body. This test comes first, so a collected
      // box never falls back to the locked or available look.
      Tint(Box, Color(0.95f, 0.95f, 0.95f));
    } else if (MapManager::CurrentLevel < RequiredLevel) {
      Tint(Cap, Color(0.5f, 0.5f, 0.5f));
      Tint(Box, Color(0.45f, 0.45f, 0.45f));
      if (engine::Animation* a = BoxAnim.get()) a->Stop();
    } else {
      Tint(Cap, Color::white());
      Tint(Box, Color(0.95f, 0.95f, 0.95f));
      Play(BoxAnim, "IdleRewardBox");
      // Only this branch enables the button. After Dim has disabled it, Undim therefore brings
      // back the available boxes alone, and opened or locked ones stay disabled.
      if (engine::Button* b = button.get()) b->interactable = true;
    }
  }
  const engine::Vector3 at = mapspace::WorldPosition(*gameObject());
  // World height 0 is the middle of the screen, so the box glides straight up or down and keeps
  // its x.
  end = {at.x, 0, at.z};
}

void RewardBox::Dim() {
  Tint(Cap, Color(0.12f, 0.12f, 0.12f));
  Tint(Box, Color(0.1f, 0.1f, 0.1f));
  if (engine::Animation* a = BoxAnim.get()) a->Stop("IdleRewardBox");
  if (engine::Button* b = button.get()) b->interactable = false;
}

void RewardBox::Collect(int n) {
  // The box's rewards and its collected mark are kept together.
  engine::StoreTransaction opening;
  Open = true;
  // Set before the slots are rolled, because Source puts this number in the wallet's record of
  // each reward and the collected key is built from it.
  BoxNumber = n;
  // Saved before the box starts to glide; CloseBox puts it back here.
  oldpos = transform()->localPosition;
  Show(DimmingPanel2, true);
  Show(DimmingPanel3, true);
  if (engine::ScrollView* s = Scroll.get()) {
    s->frozen = true;
    // Clears the speed left from a drag, so the list does not drift on when it is released.
    s->velocity = {};
  }
  Play(BoxAnim, "OpenRewardBox");
  Play(Dimming2Anim, "DimmingOn");
  Play(Dimming3Anim, "DimmingOn");
  if (engine::GameObject* dim = DimmingPanel2.get())
    mapspace::SetWorldPosition(*dim, mapspace::WorldPosition(*gameObject()));
  Play(BoxRewards, "BoxRewards");

  for (size_t k = 0; k < RewardImage.size(); ++k) RollSlot(k);

  if (DailyReward) {
    // Whichever box the daily box was holding, a calendar day's box is no longer waiting.
    Prefs::DeleteKey(keys::DailyBoxWaiting);
  } else {
    // A map box pays once, so its mark is stored under its own number. Box 0 stores no such mark
    // and can be opened again.
    Collected = 1;
    Prefs::SetInt(keys::CollectedKey(BoxNumber), Collected);
    if (engine::Button* b = button.get()) b->interactable = false;
  }
}

void RewardBox::RollSlot(size_t k) {
  if (FirstBoxRecieved == 1) {
    RewardRandom = Random::Range(1, 7) + Random::Range(1, 7);
  } else {
    // The first slot of the player's first box is a skin.
    RewardRandom = kSkinRoll;
    FirstBoxRecieved = 1;
    Prefs::SetInt(keys::FirstBoxRecieved, FirstBoxRecieved);
  }
  // A skin roll that finds no skin to give falls through to a life or currency, so the slot still
  // pays.
  if (RewardRandom == kSkinRoll && GiveSkin(k)) return;

  const RewardList* list = rewardList.get();
  if (Random::Range(0, 8) == kLifeDraw) {
    LivesValue = 1;
    SetSlot(k, list ? list->LiveSprite : std::string(), list ? list->LiveTint : Color::white(),
            std::to_string(LivesValue));
    if (k < ValuesUpdate::RewardType.size()) ValuesUpdate::RewardType[k] = 1;
    wallet::Add(wallet::Purse::kLives, LivesValue, Source());
  } else {
    // Each draw gives 20 to 39, so a slot pays 40 to 78, with middling sums the likeliest.
    CurrencyValue = Random::Range(20, 40) + Random::Range(20, 40);
    SetSlot(k, list ? list->CurrencySprite : std::string(),
            list ? list->CurrencyTint : Color::white(), std::to_string(CurrencyValue));
    if (k < ValuesUpdate::RewardType.size()) ValuesUpdate::RewardType[k] = 2;
    wallet::Add(wallet::Purse::kCurrency, CurrencyValue, Source());
  }
}

std::string RewardBox::Source() const {
  return DailyReward ? std::string("box:daily") : "box:map:" + std::to_string(BoxNumber);
}

// One skin per opening, while box skins remain.
bool RewardBox::GiveSkin(size_t k) {
  SkinController* skins = SkinControl.get();
  if (!skins || skins->ListOfRewardSkins.empty() || SkinRecieved) return false;
  auto& list = skins->ListOfRewardSkins;
  // The draw is a position in the list, not a skin number: with {2, 5, 7} left, position 1 gives
  // skin 5 and leaves {2, 7}.
  const int pick = Random::Range(0, static_cast<int>(list.size()));
  SkinValue = list[static_cast<size_t>(pick)];
  list.erase(list.begin() + pick);
  const auto skin = static_cast<size_t>(SkinValue);
  SetSlot(k, skin < skins->SkinSprites.size() ? skins->SkinSprites[skin] : std::string(),
          Color::white(), "");
  if (k < ValuesUpdate::RewardType.size()) ValuesUpdate::RewardType[k] = 0;
  skins->GiveSkin(SkinValue);
  SkinRecieved = true;
  return true;
}

void RewardBox::SetSlot(size_t k, const std::string& picture, Color tint,
                        const std::string& amount) {
  if (engine::Image* image = RewardImage[k].get()) {
    // Without a picture name the slot keeps the sprite it had, though the tint still changes.
    if (!picture.empty()) image->sprite = picture;
    image->color = tint;
  }
  if (k < RewardValue.size())
    if (engine::Text* text = RewardValue[k].get()) text->text = amount;
}

void RewardBox::PlayParticle() {
  if (engine::ParticleSystem* p = Particle.get()) p->Play();
  if (Audio* a = audio.get()) a->RewardBoxSound();
  Show(ClaimButton, true);
}

void RewardBox::CloseBox() {
  Open = false;
  Play(Dimming2Anim, "DimmingOff");
  Play(Dimming3Anim, "DimmingOff");
  Play(BoxRewards, "BoxRewardsCollect");
  // The box may have paid currency, so the skin offers are refreshed against the new balance.
  if (SkinController* skins = SkinControl.get()) skins->CheckCurrency();
  if (engine::ScrollView* s = Scroll.get()) s->frozen = false;
  // The box goes home before the marker is placed, because the marker takes its height from the
  // box's position; its own x is kept.
  transform()->localPosition = oldpos;
  if (engine::GameObject* marker = ClaimedBox.get()) {
    engine::Vector3 at = mapspace::WorldPosition(*marker);
    at.y = mapspace::WorldPosition(*gameObject()).y;
    mapspace::SetWorldPosition(*marker, at);
  }
  Show(ClaimButton, false);
  Show(DimmingPanel2, false);
  Show(DimmingPanel3, false);
}

void RewardBox::CloseDailyBox() {
  if (!DailyBoxRecieved) return;
  CloseBox();
  gameObject()->SetActive(false);
  DailyBoxRecieved = false;
  // Box 0 is reused, so a skin given this time must not block one in the next opening.
  SkinRecieved = false;
  if (Menu::InGameRewardBoxRecived > 0)
    if (Menu* m = menu.get()) m->ReCheck();
}
