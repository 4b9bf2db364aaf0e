#pragma once
// The menu's gifts: the reward boxes standing on the map, the daily box, the slots an opened box
// shows and the claim that flies them home, and the daily reward calendar with its pop-up.

#include <vector>

#include "content/data/Rewards.h"
#include "engine/math/Math.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ScrollView;
class Text;
}  // namespace engine
class MapManager;
class Menu;
class RewardBox;
class WidgetKit;

// The map's boxes stand on their own layer of the scrolled content, drawn over the levels and
// the dimming that covers them while a box is open.
struct MapBoxLayer {
  engine::GameObject* dim = nullptr;
  engine::GameObject* boxes = nullptr;
};
MapBoxLayer BuildMapBoxLayer(WidgetKit& ui, engine::GameObject* content);
// A box on the map at a point of the map's content. Its dimming, slots and claim are wired by
// BuildMenuRewards.
RewardBox* BuildMapBox(WidgetKit& ui, const MapBoxLayer& layer, int number,
                       const BoxDefinition& box, engine::Vector2 at);

// What the rewards need of the rest of the menu.
struct MenuRewardHooks {
  MapManager* map = nullptr;
  Menu* menu = nullptr;
  engine::GameObject* mapCanvas = nullptr;  // the map and its two bars
  engine::GameObject* dialogs = nullptr;    // the canvas over everything
  MapBoxLayer layer;
  engine::ScrollView* scroll = nullptr;
  std::vector<RewardBox*> boxes;  // the map's boxes, 1 and up
  // Where rewards fly to.
  engine::GameObject* currencyIcon = nullptr;
  engine::GameObject* livesIcon = nullptr;
  engine::GameObject* skinsEntry = nullptr;
  engine::GameObject* shopEntry = nullptr;
  engine::Button* calendarEntry = nullptr;
  engine::GameObject* calendarAccent = nullptr;
  const RewardContent* content = nullptr;
};

// What the rest of the menu needs of the gifts: box 0, and the calendar pop-up's doubling that
// the advert gateway answers.
struct MenuRewardParts {
  RewardBox* daily = nullptr;
  engine::Button* x2 = nullptr;
  engine::Animation* x2Anim = nullptr;
  engine::Animation* closeAnim = nullptr;
  engine::Text* rewardtext = nullptr;
};

// Builds the calendar, the daily box, the bars' dimming, the slot display, the claim button and
// the fly-in, and wires them to the boxes.
MenuRewardParts BuildMenuRewards(WidgetKit& ui, const MenuRewardHooks& hooks);
