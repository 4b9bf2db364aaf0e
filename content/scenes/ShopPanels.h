#pragma once
// The shop, laid out for a phone in portrait: the lives offers (lives for currency, one life for
// an advert) on a card of the menu's lives panel or of a run's lives panel; the menu's currency
// panel with its advert offer; the bonus offers of the level start panel; the adverts'
// not-ready notice; and each scene's advert gateway with the panels it pays into.

#include <vector>

#include "content/scenes/WidgetKit.h"

class AdsMain;
class Animations;
class BuyCurrency;
class BuyLives;
class Game;
class LevelPanel;
class MapManager;
class Menu;
class SkinController;

struct LivesOffers {
  std::vector<BuyLives*> forCurrency;  // "LivesOffer1", "LivesOffer2", ... in this order
  BuyLives* forAdvert = nullptr;       // "AdvertLives"
};

// Puts the lives offers on a card, one row each from `top` down (offsets from the card's top).
// A purchase refreshes the menu's wallet texts, or in a run the run's (through game); every
// offer under `panel` is checked again after each press.
LivesOffers BuildLivesOffers(WidgetKit& ui, engine::GameObject* card, engine::GameObject* panel,
                             float top, Menu* menu, Game* game);

// Checks every offer under a panel again (when the panel opens and after a purchase): the
// wallet may have changed since their looks were last set.
void ReCheckOffers(engine::GameObject* panel);

struct MenuShop {
  engine::GameObject* livesPanel = nullptr;     // "LivesShop", hidden until opened
  engine::GameObject* currencyPanel = nullptr;  // "CurrencyShop", hidden until opened
  LivesOffers lives;
  BuyCurrency* forAdvert = nullptr;  // "AdvertCurrency"
};

// The menu's two shop panels on the dialogs layer; their wallet texts join the menu's. They
// open and close by their clips as the lives and currency panels of `panels`.
MenuShop BuildMenuShop(WidgetKit& ui, engine::GameObject* dialogs, Menu& menu, Animations& panels);
// Shows a shop panel with its offers checked against the wallet (its opening clip is played
// apart).
void OpenShopPanel(engine::GameObject* panel);

// One bonus of a kind for currency, placed in that kind's row of the level start panel.
void BuildBonusOffer(WidgetKit& ui, engine::GameObject* row, LevelPanel* panel, int kind,
                     engine::Vector2 at);

struct AdvertNotice {
  engine::Image* backing = nullptr;
  engine::Text* words = nullptr;
  engine::Text* reward = nullptr;  // what the playing video pays, over the advert itself
};
// The full-screen notice that no video is ready (or that one was closed early); put it last on
// the top layer so it covers the panels. It is invisible until it fades in and never takes a
// tap. With it, the line that says what a video pays while it plays.
AdvertNotice BuildAdvertNotice(WidgetKit& ui, engine::GameObject* layer);

// The panels a scene's advert gateway pays into; any of them may be missing.
struct AdvertFields {
  // The daily calendar's doubling pop-up.
  engine::Button* X2Button = nullptr;
  engine::Animation* X2ButtonAnim = nullptr;
  engine::Animation* CloseButtonAnim = nullptr;
  engine::Text* rewardtext = nullptr;
  Menu* menu = nullptr;
  SkinController* skinController = nullptr;
  BuyLives* buyLives = nullptr;  // a lives-for-currency offer
  BuyLives* AdsLives = nullptr;  // the lives-for-advert offer
  BuyCurrency* AdsCurrency = nullptr;
  MapManager* mapManager = nullptr;
  AdvertNotice notice;
};

// The scene's advert gateway, a root object (the first of the process moves to the persistent
// scene and serves for good; later ones hand it their fields).
AdsMain* AddAdsMain(engine::Scene& scene, const AdvertFields& fields);
