#pragma once
// The popups over the ball, as the rules call them.

#include <string_view>

class KomboScript {
 public:
  static void KLICK();
  static void Miss();
  static void Currency(std::string_view text);
};
