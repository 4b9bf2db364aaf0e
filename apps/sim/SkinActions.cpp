// prismroll-sim menu: the skins page through its buttons: its entry on the map, a skin's tile,
// a skin's buy button.

#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/sim/MenuObjects.h"
#include "apps/tools/MenuActions.h"
#include "engine/ui/Widgets.h"
#include "game/meta/BuySkins.h"
#include "game/meta/MapManager.h"
#include "game/meta/SkinController.h"

namespace {

using menu_objects::Map;
using menu_objects::Skins;

// A null button gives false without setting an error text, which stays as the caller left it.
// Success means the tap was made and the menu settled, not that the tap had a particular effect.
bool TapThenSettle(MenuDriver& menu, engine::Button* button) {
  if (!button) return false;
  menu.Tap(button);
  menu.Settle();
  return true;
}

bool OpenSkins(MenuDriver& menu, std::string_view, std::string& error) {
  MapManager* map = Map();
  if (!Skins() || !map) {
    error = "the menu has no skins panel";
    return false;
  }
  // The lock is read from the entry object's active state, as the menu shows it, not from the
  // stored level.
  engine::GameObject* entry = map->SkinsButton.get();
  if (!entry || !entry->activeInHierarchy()) {
    error = "the skins entry is locked until level 3";
    return false;
  }
  return TapThenSettle(menu, entry->GetComponent<engine::Button>());
}

// The shown tile of skin number, or null with the reason.
SkinController* PageShowing(std::string_view number, size_t& skin, std::string& error) {
  SkinController* skins = Skins();
  if (!skins || !Map()) {
    error = "the menu has no skins panel";
    return nullptr;
  }
  // strtol needs a terminated string, which a string_view does not promise, and `end` must point
  // into text that is still alive.
  const std::string text(number);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // All of the text must be a number: "2x" leaves `end` on the x and is refused. Empty text would
  // otherwise read as 0. With five skins, 0 to 4 pass.
  if (text.empty() || *end != '\0' || n < 0 || static_cast<size_t>(n) >= skins->SkinBack.size()) {
    error = "there is no skin " + text;
    return nullptr;
  }
  skin = static_cast<size_t>(n);
  if (!skins->SkinBack[skin]->gameObject()->activeInHierarchy()) {
    error = "the skins page is not open (open-skins first)";
    return nullptr;
  }
  return skins;
}

bool SelectSkin(MenuDriver& menu, std::string_view argument, std::string& error) {
  size_t skin = 0;
  SkinController* skins = PageShowing(argument, skin, error);
  return skins && TapThenSettle(menu, skins->SkinBack[skin]->GetComponent<engine::Button>());
}

bool BuySkin(MenuDriver& menu, std::string_view argument, std::string& error) {
  size_t skin = 0;
  SkinController* skins = PageShowing(argument, skin, error);
  if (!skins) return false;
  // Sellers are matched by their Skin number, since their place in the list need not be the
  // tile's.
  for (const auto& b : skins->buyskins) {
    BuySkins* seller = b.get();
    if (!seller || seller->Skin != static_cast<int>(skin)) continue;
    // A hidden button for the right skin ends the search and falls through to the error below.
    if (!seller->gameObject()->activeInHierarchy()) break;
    return TapThenSettle(menu, seller->GetComponent<engine::Button>());
  }
  error = "skin " + std::string(argument) + " has no buy button (owned, or not sold)";
  return false;
}

const bool registered =
    RegisterMenuAction({"open-skins", "", "the skins page", &OpenSkins}) &&
    RegisterMenuAction({"select-skin", "N", "a skin's tile on the skins page", &SelectSkin}) &&
    RegisterMenuAction({"buy-skin", "N", "a skin's buy button on the skins page", &BuySkin});

}  // namespace
