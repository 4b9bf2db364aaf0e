/*
 * Colours interface graphics, skins, the trail, the light and the road from the ball's colour or a
 * colour of their own. The interface tints read Player::Pcollor once in Start, so it must be
 * settled before then and a later change does not reach them; the road checks it every frame,
 * while the trail and coin skins are repainted through ChangeColor. A colour that a table does not
 * cover yields no value, and the target keeps the look it has.
 */
#include "game/presentation/Theming.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ColorIndex.h"
#include "game/core/MaterialList.h"
#include "game/core/Player.h"
#include "game/gameplay/Coin.h"
#include "game/meta/BonusesPower.h"
#include "game/meta/Menu.h"

using engine::Color;

// Only red, yellow and blue have rows, the yellow one held in the G fields; white, green and
// purple give nullopt, which leaves the graphic's colour alone.
std::optional<Color> TintMatrix::For(int color) const {
  switch (color) {
    case colors::kRed:
      return Color{RR, RG, RB, intense};
    case colors::kYellow:
      return Color{GR, GG, GB, intense};
    case colors::kBlue:
      return Color{BR, BG, BB, intense};
    default:
      return std::nullopt;
  }
}

// The alphas of the three colours are dropped for the single one passed in.
TintMatrix TintMatrix::Uniform(Color red, Color yellow, Color blue, float alpha) {
  return {red.r, red.g, red.b, yellow.r, yellow.g, yellow.b, blue.r, blue.g, blue.b, alpha};
}

namespace {

void ApplyMatrix(engine::Graphic* graphic, const TintMatrix& matrix) {
  if (!graphic) return;
  if (const auto c = matrix.For(Player::Pcollor)) graphic->color = *c;
}

void SetMainColor(engine::MeshRenderer* renderer, int color) {
  if (!renderer) return;
  if (const auto c = SkinTileShade(color)) renderer->material()->color = *c;
}

}  // namespace

void PanelColor::Start() {
  image = GetComponent<engine::Image>();
  ApplyMatrix(image.get(), matrix);
}

void TextColor::Start() {
  text = GetComponent<engine::Text>();
  ApplyMatrix(text.get(), matrix);
}

void BonusScale::Start() {
  thisimage = GetComponent<engine::Image>();
  engine::Image* image = thisimage.get();
  if (!image) return;
  // Grey wins over the ball's tint while Purchased is 0, whatever the ball's colour.
  if (Purchased == 0)
    image->color = kUnavailableGrey;
  else
    ApplyMatrix(image, matrix);
}

std::optional<int> BuyButtonColor::Price(int bonus) {
  return BonusesPower::CostOf(bonus);
}

void BuyButtonColor::Start() {
  thisimage = GetComponent<engine::Image>();
  thisbutton = GetComponent<engine::Button>();
  const auto price = Price(bonus);
  // A bonus without a price leaves the button and its picture as the scene set them.
  if (!price) return;
  engine::Image* image = thisimage.get();
  engine::Button* button = thisbutton.get();
  // Having exactly the price is enough: at a price of 100, a total of 100 can buy and 99 turns the
  // button grey. The total is read here in Start, so later wallet changes do not show by
  // themselves.
  if (CanBuy != 1 || Menu::TotalCurrency < *price) {
    if (button) button->interactable = false;
    if (image) image->color = kUnavailableGrey;
    return;
  }
  if (button) button->interactable = true;
  ApplyMatrix(image, matrix);
}

void MainIconColor::Start() {
  image = GetComponent<engine::Image>();
  engine::Image* icon = image.get();
  if (!icon) return;
  switch (Player::Pcollor) {
    case colors::kRed:
      icon->color = {0.2f, 0, 0, 0.8f};
      break;
    case colors::kYellow:
      icon->color = {0, 0.2f, 0, 0.8f};
      break;
    case colors::kBlue:
      icon->color = {0, 0, 0.2f, 0.8f};
      break;
    default:
      break;
  }
}

std::optional<Color> SkinTileShade(int color) {
  switch (color) {
    case colors::kRed:
      return Color{0.2f, 0, 0.1f, 1};
    case colors::kYellow:
      return Color{0.2f, 0.2f, 0, 1};
    case colors::kBlue:
      return Color{0, 0.2f, 0.2f, 1};
    default:
      return std::nullopt;
  }
}

void FistSkinColor::Start() {
  MeshRender = GetComponent<engine::MeshRenderer>();
  SetMainColor(MeshRender.get(), color);
}

void SkinCollor::Start() {
  MeshRender = GetComponent<engine::MeshRenderer>();
  // Stops at the nearest ancestor with a Coin; with none found, ParentCoin stays empty and
  // ChangeColor does nothing.
  for (engine::Transform* t = transform()->parent(); t && !ParentCoin; t = t->parent())
    ParentCoin = t->gameObject()->GetComponent<Coin>();
}

void SkinCollor::ChangeColor() {
  if (const Coin* coin = ParentCoin.get()) SetMainColor(MeshRender.get(), coin->collor);
}

void TrailCollor::Start() {
  Trail = GetComponent<engine::TrailRenderer>();
  // ChangeColor works on this static reference, so it must be set before the call below; the last
  // trail started is the one recoloured.
  StaticTrail = Trail;
  ChangeColor();
}

void TrailCollor::ChangeColor() {
  engine::TrailRenderer* trail = StaticTrail.get();
  if (!trail) return;
  // The trail shares the ball's material object, so repainting that material changes the trail as
  // well.
  if (engine::MaterialPtr m = MaterialList::BallMaterial(Player::Pcollor))
    trail->sharedMaterial = std::move(m);
}

void LightCollor::Start() {
  SceneLight = GetComponent<engine::Light>();
  StaticLight = SceneLight;
}

void LightCollor::StartingParticle() {
  engine::Light* light = SceneLight.get();
  if (!light || !colors::HasLook(Player::Pcollor)) return;
  // The light's colour is the ball's effect colour: (1, 0, 0), (1, 1, 0), (0, 1, 1) and so on.
  light->color = colors::EffectColor(Player::Pcollor);
}

// The light keeps its colour through the ball's colour changes: nothing to do.
void LightCollor::SwitchLightColor() {}

void RoadLights::Start() {
  MeshRender = GetComponent<engine::MeshRenderer>();
}

void RoadLights::Update() {
  engine::MeshRenderer* mesh = MeshRender.get();
  if (!mesh) return;
  const engine::MaterialPtr* pick = nullptr;
  switch (Player::Pcollor) {
    case colors::kRed:
      pick = &Red;
      break;
    case colors::kYellow:
      pick = &Yellow;
      break;
    case colors::kBlue:
      pick = &Blue;
      break;
    case colors::kWhite:
      pick = &White;
      break;
    case colors::kGreen:
      pick = &Green;
      break;
    case colors::kPurple:
      pick = &Purple;
      break;
    default:
      return;
  }
  // This runs every frame, so the material is set only when it differs from the one worn.
  if (mesh->sharedMaterial() != pick->get()) mesh->SetSharedMaterial(*pick);
}

// The particles keep their colours: both hooks do nothing.
void ParticleColor::SwitchParticleColor() {}
void ParticleColor::SwitchParticleOnStart() {}
