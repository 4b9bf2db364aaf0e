/*
 * Keeps which skins the player owns, in memory and in the store, and makes the skin panel's tiles,
 * samples and counter follow. Awake sizes the ownership table from SkinSwap's skin list, so that
 * list must be filled first, then loads each skin's state. TakeOwnership records a newly owned
 * skin; GiveSkin, used by reward boxes, adds the new-skin mark on top, which stays until the panel
 * is opened.
 */
#include "game/meta/SkinController.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "game/meta/BuySkins.h"
#include "game/meta/Keys.h"
#include "game/meta/SkinSwap.h"

using engine::Color;
using engine::Prefs;

namespace {

constexpr Color kOwnedFrame{1, 0, 1};
constexpr Color kLockedPicture{0.5f, 0.5f, 0.5f};

}  // namespace

// Back to a fresh process: skin 0 owned, nothing received.
void SkinController::ResetStatics() {
  AvalibleSkin.assign(1, 0);
  TotalReceivedSkins = 0;
  NewSkinReceived = 0;
}

bool SkinController::IsSkinIndex(int skin) {
  // The sign is tested before the cast, which would turn a negative number into a huge index.
  return skin >= 0 && static_cast<size_t>(skin) < AvalibleSkin.size();
}

bool SkinController::IsOwned(int skin) {
  return IsSkinIndex(skin) && AvalibleSkin[static_cast<size_t>(skin)] == 1;
}

engine::Image* SkinController::Tile(const std::vector<engine::Ref<engine::Image>>& images,
                                    int skin) const {
  // An image list may be shorter than the skin table. Callers get null for a missing tile and skip
  // it.
  if (skin < 0 || static_cast<size_t>(skin) >= images.size()) return nullptr;
  return images[static_cast<size_t>(skin)].get();
}

void SkinController::Awake() {
  AvalibleSkin.assign(SkinSwap::SkinStatic.size(), 0);
  for (size_t i = 0; i < AvalibleSkin.size(); ++i) {
    const int skin = static_cast<int>(i);
    AvalibleSkin[i] = Prefs::GetInt(keys::AvalibleSkinKey(skin), 0);
    if (AvalibleSkin[i] == 0) {
      NotOwnedLook(skin);
    } else {
      // Skins already owned leave the boxes' draw list at load, and TakeOwnership removes later
      // ones, so a box draws only from skins still to be won.
      std::erase(ListOfRewardSkins, skin);
    }
  }

  SkinSwap::CurrentSkin = Prefs::GetInt(keys::CurrentSkin, SkinSwap::CurrentSkin);
  // A worn skin outside the list can only come from a damaged store: wear the first one.
  if (!SkinSwap::IsSkin(SkinSwap::CurrentSkin)) SkinSwap::CurrentSkin = 0;
  ShowSamples(SkinSwap::CurrentSkin);
  // Gives the first ChangeSkin or OpenSkinPanel a valid tile whose frame it can switch off.
  PreviousSkin = SkinSwap::CurrentSkin;

  NewSkinReceived = Prefs::GetInt(keys::NewSkinReceived, NewSkinReceived);
  if (NewSkinReceived == 1 && NewSkin) NewSkin->gameObject()->SetActive(true);

  TotalReceivedSkins = Prefs::GetInt(keys::TotalReceivedSkins, TotalReceivedSkins);
  ShowCount();
}

void SkinController::ShowCount() {
  if (!TotalReceivedSkinsText) return;
  // Reads as received over total, such as "3/12" for three skins out of twelve.
  TotalReceivedSkinsText->Set(std::to_string(TotalReceivedSkins) + "/" +
                              std::to_string(AvalibleSkin.size()));
}

void SkinController::ShowSamples(int skin) {
  const engine::MeshKind mesh = SkinSwap::MeshOf(skin);
  for (const auto& sample : Sample)
    if (engine::MeshRenderer* r = sample.get()) r->mesh = mesh;
}

void SkinController::ShowFrame(int skin, bool on) {
  // Whether the frame shows tells which skin is selected; its colour, set by OwnedLook and
  // NotOwnedLook, tells whether the skin is owned. The two change independently.
  if (engine::Image* frame = Tile(SkinFrame, skin)) frame->SetEnabled(on);
}

void SkinController::OwnedLook(int skin) {
  if (engine::Image* back = Tile(SkinBack, skin)) back->color.a = 1;
  if (engine::Image* picture = Tile(SkinImage, skin)) picture->color = Color::white();
  if (engine::Image* frame = Tile(SkinFrame, skin)) frame->color = kOwnedFrame;
  if (engine::Image* mark = Tile(SkinLocation, skin)) mark->gameObject()->SetActive(false);
}

void SkinController::NotOwnedLook(int skin) {
  if (engine::Image* back = Tile(SkinBack, skin)) back->color.a = 0.5f;
  if (engine::Image* picture = Tile(SkinImage, skin)) picture->color = kLockedPicture;
  if (engine::Image* frame = Tile(SkinFrame, skin)) frame->color = Color::white();
  if (engine::Image* mark = Tile(SkinLocation, skin)) mark->gameObject()->SetActive(true);
}

void SkinController::OpenSkinPanel() {
  ShowSamples(SkinSwap::CurrentSkin);
  // The old frame goes off before the new one comes on. When both are the same skin, the opposite
  // order would leave it without a frame. If skin 5 was only previewed while 2 is worn, this moves
  // the frame back from 5 to 2.
  ShowFrame(PreviousSkin, false);
  ShowFrame(SkinSwap::CurrentSkin, true);
  PreviousSkin = SkinSwap::CurrentSkin;
  if (NewSkin) NewSkin->gameObject()->SetActive(false);
  // Opening the panel counts as having seen the new skin, so the mark is cleared in the store too
  // and does not return at the next start.
  NewSkinReceived = 0;
  Prefs::SetInt(keys::NewSkinReceived, NewSkinReceived);
}

void SkinController::ChangeSkin(int skin) {
  if (!SkinSwap::IsSkin(skin)) return;
  ShowFrame(PreviousSkin, false);
  ShowSamples(skin);
  ShowFrame(skin, true);
  PreviousSkin = skin;
  // A skin not owned is only previewed: samples and frame show it, but the worn skin and its
  // stored number stay as they were.
  if (IsOwned(skin)) {
    SkinSwap::CurrentSkin = skin;
    Prefs::SetInt(keys::CurrentSkin, SkinSwap::CurrentSkin);
  }
}

void SkinController::OpenSkinPanelFromEndlessLevel(int skin) {
  // Selects the skin as a tap on its tile would, and leaves the new-skin mark alone.
  ChangeSkin(skin);
}

void SkinController::CheckCurrency() {
  for (const auto& b : buyskins)
    if (BuySkins* button = b.get()) button->Refresh();
}

bool SkinController::TakeOwnership(int skin) {
  if (!IsSkinIndex(skin)) return false;
  int& owned = AvalibleSkin[static_cast<size_t>(skin)];
  const bool wasOwned = owned == 1;
  owned = 1;
  // Only a first taking counts. With 4 received, a new skin makes 5, and taking the same one again
  // leaves 5 while still returning true.
  if (!wasOwned) TotalReceivedSkins += 1;
  Prefs::SetInt(keys::TotalReceivedSkins, TotalReceivedSkins);
  Prefs::SetInt(keys::AvalibleSkinKey(skin), owned);
  // An owned skin is never a box's reward again.
  std::erase(ListOfRewardSkins, skin);
  OwnedLook(skin);
  ShowCount();
  return true;
}

void SkinController::GiveSkin(int skin) {
  // A number outside the table changes nothing: no mark is raised and no offer refreshed. During a
  // box opening, the writes here belong to the transaction that RewardBox::Collect holds.
  if (!TakeOwnership(skin)) return;
  NewSkinReceived = 1;
  Prefs::SetInt(keys::NewSkinReceived, NewSkinReceived);
  if (NewSkin) NewSkin->gameObject()->SetActive(true);
  // Comes last, so the buy buttons refresh after the ownership has been recorded.
  CheckCurrency();
}
