#pragma once
// The rating prompt of the menu: the rating object and its overlay with three answers (rate
// now, later, never). The overlay stays hidden until the prompt is due; each button answers and
// closes it.

namespace engine {
class GameObject;
}

class RateGame;
class WidgetKit;

// Builds the overlay on the dialogs canvas (a full-screen object above the map).
RateGame* BuildRatePrompt(WidgetKit& ui, engine::GameObject* dialogs);
