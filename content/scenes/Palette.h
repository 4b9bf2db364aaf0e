#pragma once
// The interface's colours and the anchors its widgets are placed by, for every scene builder.
// The menu, the shop and the run each keep a few tones of their own (a gold, a panel, a dimming);
// their names say whose they are. Colours that follow the ball's colour are tinted on top of
// these by the looks (Looks.h).

#include "engine/math/Math.h"
#include "game/core/ColorIndex.h"

namespace palette {

// ---- anchors: points of the parent's rectangle ----
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

// ---- text ----
inline constexpr engine::Color kInk{1, 1, 1, 1};
inline constexpr engine::Color kSoftInk{1, 1, 1, 0.75f};
// Faint white, for what is spent or not there yet.
inline constexpr engine::Color kQuiet{1, 1, 1, 0.18f};
// Captions and hints on the menu's dark panels.
inline constexpr engine::Color kSoft{0.8f, 0.82f, 0.95f};
// Text and marks on the bright faces of buttons and panels.
inline constexpr engine::Color kDarkInk{0.12f, 0.12f, 0.18f};

// ---- the menu ----
inline constexpr engine::Color kMenuBackground{0.06f, 0.07f, 0.15f};
inline constexpr engine::Color kBar{0.11f, 0.12f, 0.24f, 0.94f};
inline constexpr engine::Color kPanel{0.13f, 0.14f, 0.27f};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.2f};
inline constexpr engine::Color kLocked{0.27f, 0.29f, 0.38f};
inline constexpr engine::Color kPlate{0.1f, 0.1f, 0.2f, 0.8f};
// Deep enough for white captions to read on it.
inline constexpr engine::Color kDeepGreen{0.1f, 0.5f, 0.22f};
// The rewards' claim and check marks.
inline constexpr engine::Color kBrightGreen{0.2f, 0.78f, 0.35f};
// Deep enough for white signs to read on it.
inline constexpr engine::Color kSignBlue{0.2f, 0.36f, 0.85f};
inline constexpr engine::Color kRibbon{1.0f, 0.35f, 0.45f};
// Behind the menu's dialogs.
inline constexpr engine::Color kDialogDim{0, 0, 0, 0.62f};

// ---- the shop ----
inline constexpr engine::Color kShopCard{0.12f, 0.09f, 0.24f, 0.98f};
inline constexpr engine::Color kShopGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr engine::Color kLivesRow = engine::Color::Hex(0xd8264f);
inline constexpr engine::Color kAdvertRow = engine::Color::Hex(0x1596b8);
inline constexpr engine::Color kBonusOffer = engine::Color::Hex(0xd89a12);
inline constexpr engine::Color kOnGold =
    engine::Color::Hex(0x2a1a00);  // reads on kBonusOffer at 4.5:1 and more
inline constexpr engine::Color kHeart = engine::Color::Hex(0xff5a7a);

// ---- the run ----
inline constexpr engine::Color kRunDim{0.02f, 0.01f, 0.06f, 0.78f};
inline constexpr engine::Color kRunPanel{0.09f, 0.07f, 0.2f, 0.96f};
inline constexpr engine::Color kRunGold{1.0f, 0.78f, 0.23f, 1};
inline constexpr engine::Color kHudBack{0, 0, 0, 0.3f};
inline constexpr engine::Color kUnearned{0.3f, 0.3f, 0.38f, 1};
inline constexpr engine::Color kTimerInside{0.03f, 0.02f, 0.08f, 0.94f};
// The balls' own neon tones.
inline constexpr engine::Color kNeonRed = colors::NeonColor(colors::kRed);
inline constexpr engine::Color kNeonBlue = colors::NeonColor(colors::kBlue);

// ---- the settings and tutorial panels ----
inline constexpr engine::Color kCard = engine::Color::Hex(0x1c1533, 0.94f);
// For a card that opens over other panels: nothing behind it may read through.
inline constexpr engine::Color kOpaqueCard = engine::Color::Hex(0x1c1533);
// Behind a panel that opens over others: what is left beside the card barely shows.
inline constexpr engine::Color kDeepDim{0, 0, 0, 0.85f};
inline constexpr engine::Color kAccent = engine::Color::Hex(0x5ee7ff);
inline constexpr engine::Color kLabel = engine::Color::Hex(0xf2f0ff);
inline constexpr engine::Color kTrack = engine::Color::Hex(0x3a3160);

}  // namespace palette
