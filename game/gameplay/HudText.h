#pragma once
// Numbers written into labels the way the heads-up display shows them. Each writes into a small
// stack buffer and hands it to Text::Set, which reuses the label's storage, so a label that is
// refreshed every frame costs no allocation.

#include <string_view>

namespace engine {
class Text;
}

namespace hud {

// prefix followed by the value: "x12", "+40", "-2".
void SetPrefixed(engine::Text* label, std::string_view prefix, int value);
// "first/second".
void SetRatio(engine::Text* label, int first, int second);
// At least `digits` digits, zero-padded: 7 with 3 digits is "007".
void SetPadded(engine::Text* label, int value, int digits);
// Minutes and seconds, both floored: 75.4 is "1:15"; below 0 counts as 0.
void SetMinutes(engine::Text* label, float seconds);

// The same into a caller's buffer (at least 32 characters), for texts that are passed on.
std::string_view Prefixed(char* buffer, std::string_view prefix, int value);
std::string_view Minutes(char* buffer, float seconds);

}  // namespace hud
