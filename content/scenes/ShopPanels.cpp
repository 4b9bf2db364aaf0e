/*
 * Builds the places where the player gets lives, coins or bonuses for currency or an advert, and
 * the notices that go with adverts. Each offer is a tappable row carrying a component that does
 * the buying, and the tap listener only forwards to it. BuildMenuShop assembles the two menu
 * panels, with BuildLivesOffers filling the lives card, and registers their wallet texts with the
 * menu and their animations with Animations. AddAdsMain then joins the finished pieces into one
 * AdsMain, so the notice and the offers it is given must be built first.
 */
#include "content/scenes/ShopPanels.h"

#include <memory>
#include <string>
#include <utility>

#include "content/scenes/Looks.h"
#include "content/scenes/Palette.h"
#include "engine/anim/Animation.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/meta/BuyBonus.h"
#include "game/meta/BuyCurrency.h"
#include "game/meta/BuyLives.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/Prices.h"
#include "game/meta/SkinController.h"
#include "game/presentation/Animations.h"
#include "game/services/AdsMain.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using namespace palette;

namespace {

// A row of 780 leaves 40 on each side of the 860 wide shop card. With a height of 130, the step of
// 155 below leaves a gap of 25 between rows.
constexpr Vector2 kRowSize{780, 130};
constexpr float kRowStep = 155;

Text* Label(WidgetKit& ui, std::string name, GameObject* parent, Vector2 anchor, Vector2 offset,
            Vector2 size, std::string_view words, float fontSize, Color color = kInk,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  return ui.TextLabel(std::move(name), parent, anchor, offset, size, words, fontSize, color, true,
                      alignment);
}

// The caption gets the button's full size, so its text is centred on the whole button.
Button* Captioned(WidgetKit& ui, std::string name, GameObject* parent, Vector2 anchor,
                  Vector2 offset, Vector2 size, std::string_view caption, Color color) {
  Button* b = ui.Tappable(std::move(name), parent, anchor, offset, size, "rounded", color);
  Label(ui, "Caption", b->gameObject(), kCentre, {}, size, caption, 52);
  return b;
}

// An offer's attention loop: a slow, small breath.
engine::AnimationClipPtr OfferPulse() {
  // One clip serves every offer row. Its last key equals its first, so the loop restarts without a
  // jump. At the peak a row is 780 * 1.04 = 811 wide, still inside the 860 card.
  static const engine::AnimationClipPtr clip = [] {
    auto c = std::make_shared<engine::AnimationClip>("OfferAttention", 1.4f, true);
    c->AddTrack(engine::AnimProperty::LocalScale)
        .Key(0, Vector3{1, 1, 1})
        .Key(0.7f, Vector3{1.04f, 1.04f, 1})
        .Key(1.4f, Vector3{1, 1, 1});
    return c;
  }();
  return clip;
}

// One offer row: what it gives on the left, what it costs on the right.
Button* OfferRow(WidgetKit& ui, std::string name, GameObject* card, float y, Color color,
                 const char* giftIcon, Color giftTint, const std::string& gift) {
  // Only the left half is filled here. The right half stays free for PriceTag or WatchTag, and the
  // caller must add one of them as well as the listener.
  Button* row = ui.Tappable(std::move(name), card, kTop, {0, y}, kRowSize, "rounded", color);
  GameObject* go = row->gameObject();
  ui.Animate(go, OfferPulse());
  ui.Picture("GiftIcon", go, kCentre, {-310, 0}, {84, 84}, giftIcon, giftTint);
  Label(ui, "Gift", go, kCentre, {-130, 0}, {260, 110}, gift, 64, kInk, TextAnchor::MiddleLeft);
  return row;
}

// This only displays the number. The price the offer works with is set separately on its
// component, so both must come from the same value, as they do in BuildLivesOffers.
void PriceTag(WidgetKit& ui, GameObject* row, int price) {
  ui.Picture("CoinIcon", row, kCentre, {130, 0}, {64, 64}, "coin", kShopGold);
  Label(ui, "Price", row, kCentre, {270, 0}, {220, 100}, std::to_string(price), 58, kInk,
        TextAnchor::MiddleLeft);
}

void WatchTag(WidgetKit& ui, GameObject* row) {
  ui.Picture("PlayIcon", row, kCentre, {140, 0}, {64, 64}, "play", kInk);
  Label(ui, "Watch", row, kCentre, {270, 0}, {220, 100}, "Watch", 52, kInk, TextAnchor::MiddleLeft);
}

// A full-screen panel with a card in the middle, hidden until opened. Its clear backing takes
// the taps meant for what lies below; the menu's dimming layer darkens it.
GameObject* ShopPanel(WidgetKit& ui, const char* name, GameObject* parent, float height,
                      GameObject*& card) {
  GameObject* panel = ui.Stretched(name, parent);
  ui.Backdrop("Dim", panel, Color::clear());
  // The card goes back to the caller through the reference parameter, ready for its rows. The node
  // and its background picture both take the height, so they must change together.
  card = ui.Node("Card", panel, kCentre, {0, 0}, {860, height});
  ui.Picture("Back", card, kCentre, {}, {860, height}, "rounded", kShopCard);
  panel->SetActive(false);
  return panel;
}

// The wallet on a card: its texts join the menu's, so every refresh reaches them.
void WalletLine(WidgetKit& ui, GameObject* card, float y, Menu& menu) {
  // Both shop cards call this, so the menu's lists gain one text per card. The texts read 0 until
  // the menu writes the amounts.
  ui.Picture("CoinIcon", card, kTop, {-230, y}, {60, 60}, "coin", kShopGold);
  menu.Txtcurrency.emplace_back(Label(ui, "Currency", card, kTop, {-90, y}, {220, 70}, "0", 50,
                                      kShopGold, TextAnchor::MiddleLeft));
  ui.Picture("HeartIcon", card, kTop, {120, y}, {60, 60}, "heart", kHeart);
  menu.TxtLives.emplace_back(
      Label(ui, "Lives", card, kTop, {250, y}, {200, 70}, "0", 50, kInk, TextAnchor::MiddleLeft));
}

// The panel's closing clip hides it at its end.
void CloseControl(WidgetKit& ui, const char* name, GameObject* card, Animations& panels,
                  void (Animations::*close)()) {
  // The member pointer lets one function serve both panels. The reference is looked up at the tap,
  // so nothing happens if the Animations object has gone by then.
  const engine::Ref<Animations> target = &panels;
  Captioned(ui, name, card, kBottom, {0, 95}, {420, 130}, "Close", kQuiet)
      ->AddListener([target, close] {
        if (Animations* a = target.get()) (a->*close)();
      });
}

}  // namespace

// A null panel is accepted because the offer listeners pass whatever their panel reference yields,
// which may be nothing by then.
void ReCheckOffers(GameObject* panel) {
  if (!panel) return;
  for (BuyLives* offer : panel->GetComponentsInChildren<BuyLives>(true)) offer->ReCheck();
  for (BuyCurrency* offer : panel->GetComponentsInChildren<BuyCurrency>(true)) offer->ReCheck();
}

// Rechecking at each opening matters because the wallet may have changed while the panel was
// hidden.
void OpenShopPanel(GameObject* panel) {
  if (!panel) return;
  panel->SetActive(true);
  ReCheckOffers(panel);
}

// The top argument is the vertical offset of the first row, and the others follow downwards. Both
// menu and game are handed on to every offer as they are; the menu shop passes no game.
LivesOffers BuildLivesOffers(WidgetKit& ui, GameObject* card, GameObject* panel, float top,
                             Menu* menu, Game* game) {
  LivesOffers out;
  const engine::Ref<GameObject> panelRef = panel;
  auto addOffer = [&](std::string name, float y, bool ads, const prices::LivesOffer& o) {
    const Color color = ads ? kAdvertRow : kLivesRow;
    Button* row = OfferRow(ui, std::move(name), card, y, color, "heart", kHeart,
                           "+" + std::to_string(o.count));
    auto* offer = row->gameObject()->AddComponent<BuyLives>();
    offer->Ads = ads;
    offer->Price = o.price;
    offer->Count = o.count;
    offer->menu = menu;
    offer->game = game;
    const engine::Ref<BuyLives> self = offer;
    // The listener outlives this function, so it captures references by value and none of the
    // locals. After a purchase every offer on the panel is rechecked, not just this one, since
    // they draw on the same wallet.
    row->AddListener([self, panelRef] {
      if (BuyLives* b = self.get()) b->BuyLive();
      ReCheckOffers(panelRef.get());
    });
    if (ads)
      WatchTag(ui, row->gameObject());
    else
      PriceTag(ui, row->gameObject(), o.price);
    return offer;
  };
  float y = top;
  int n = 0;
  for (const prices::LivesOffer& o : prices::kLivesOffers) {
    // Names count from LivesOffer1. With a top of -300 the first row sits at -300 and the second
    // at -455; after the loop y already points at the next free place, which the advert row takes.
    out.forCurrency.push_back(addOffer("LivesOffer" + std::to_string(++n), y, false, o));
    y -= kRowStep;
  }
  // An advert offer is expressed as a lives offer with a price of 0, so the same lambda can build
  // it.
  out.forAdvert = addOffer("AdvertLives", y, true, {prices::kAdvertLives, 0});
  return out;
}

MenuShop BuildMenuShop(WidgetKit& ui, GameObject* dialogs, Menu& menu, Animations& panels) {
  MenuShop shop;
  // Both ShopPanel calls write to this one variable. Everything meant for the lives card must be
  // added before the second call, or it would land on the currency card.
  GameObject* card = nullptr;

  shop.livesPanel = ShopPanel(ui, "LivesShop", dialogs, 1060, card);
  // The animation is stored in the same Animations object that the card's Close button calls.
  panels.Lives = looks::AnimatePanel(shop.livesPanel).animation;
  Label(ui, "Title", card, kTop, {0, -90}, {760, 110}, "Get lives", 80);
  WalletLine(ui, card, -185, menu);
  shop.lives = BuildLivesOffers(ui, card, shop.livesPanel, -300, &menu, nullptr);
  CloseControl(ui, "LivesShopClose", card, panels, &Animations::CloseLives);

  shop.currencyPanel = ShopPanel(ui, "CurrencyShop", dialogs, 640, card);
  panels.Currency = looks::AnimatePanel(shop.currencyPanel).animation;
  Label(ui, "Title", card, kTop, {0, -90}, {760, 110}, "Get coins", 80);
  WalletLine(ui, card, -185, menu);
  Button* row = OfferRow(ui, "AdvertCurrency", card, -300, kAdvertRow, "coin", kShopGold,
                         prices::AdvertCurrencyLabel());
  WatchTag(ui, row->gameObject());
  shop.forAdvert = row->gameObject()->AddComponent<BuyCurrency>();
  const engine::Ref<BuyCurrency> offer = shop.forAdvert;
  // This panel holds a single offer, so its listener does not recheck the others as the lives rows
  // do.
  row->AddListener([offer] {
    if (BuyCurrency* b = offer.get()) b->CurrencyBuy();
  });
  Label(ui, "Note", card, kTop, {0, -410}, {760, 60}, "A few videos a day", 36, kSoftInk);
  CloseControl(ui, "CurrencyShopClose", card, panels, &Animations::CloseCurrency);
  return shop;
}

// The kind sets both the price shown and the component's own kind, which keeps the label in step
// with what is bought.
void BuildBonusOffer(WidgetKit& ui, GameObject* row, LevelPanel* panel, int kind, Vector2 at) {
  Button* button = ui.Tappable("BuyBonus", row, kCentre, at, {130, 84}, "rounded", kBonusOffer);
  GameObject* go = button->gameObject();
  ui.Picture("CoinIcon", go, kCentre, {-38, 0}, {40, 40}, "coin", Color::white());
  Label(ui, "Price", go, kCentre, {18, 0}, {80, 70}, std::to_string(BuyBonus::Price(kind)), 34,
        kOnGold);
  auto* offer = go->AddComponent<BuyBonus>();
  offer->kind = kind;
  offer->panel = panel;
  const engine::Ref<BuyBonus> self = offer;
  button->AddListener([self] {
    if (BuyBonus* b = self.get()) b->Buy();
  });
}

// The notice starts active but fully transparent, its backing and words both having an alpha of 0,
// so showing it means raising the alpha. The reward line works differently: it is opaque but its
// object is inactive.
AdvertNotice BuildAdvertNotice(WidgetKit& ui, GameObject* layer) {
  AdvertNotice n;
  n.backing = ui.Stretched("AdsNotReady", layer)->AddComponent<Image>();
  n.backing->sprite = "rect";
  n.backing->color = Color(0, 0, 0, 0);
  n.words = ui.TextLabel("Text", n.backing->gameObject(), kCentre, {}, {900, 260},
                         "No video is ready right now. Try again in a moment.", 56,
                         Color(1, 1, 1, 0), true, TextAnchor::MiddleCenter);
  // The reward line gets a root object and canvas of its own, sorted one above the local advert
  // overlay, so that it can be read while that overlay is up.
  GameObject* over = ui.Stretched("AdvertRewardCanvas", nullptr);
  over->AddComponent<engine::Canvas>()->sortingOrder =
      engine::LocalAdverts::kOverlaySortingOrder + 1;
  n.reward = ui.TextLabel("AdvertReward", over, {0.5f, 0.88f}, {}, {1000, 100}, "", 44, kShopGold,
                          true, TextAnchor::MiddleCenter);
  n.reward->gameObject()->SetActive(false);
  return n;
}

// Pointers are copied as given, without checks, so a scene sets just the fields it has.
AdsMain* AddAdsMain(engine::Scene& scene, const AdvertFields& f) {
  auto* ads = scene.CreateObject("AdsMain")->AddComponent<AdsMain>();
  ads->X2Button = f.X2Button;
  ads->X2ButtonAnim = f.X2ButtonAnim;
  ads->CloseButtonAnim = f.CloseButtonAnim;
  ads->rewardtext = f.rewardtext;
  ads->menu = f.menu;
  ads->skinController = f.skinController;
  ads->buyLives = f.buyLives;
  ads->AdsLives = f.AdsLives;
  ads->AdsCurrency = f.AdsCurrency;
  ads->mapManager = f.mapManager;
  ads->AdsNotReadyPanel = f.notice.backing;
  ads->AdsNotReadyText = f.notice.words;
  ads->RewardLine = f.notice.reward;
  return ads;
}
