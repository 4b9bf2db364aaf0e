/*
 * Copies the scene's material list into shared statics at Awake, so that code without a reference
 * to the component can look materials up by colour index.
 */
#include "game/core/MaterialList.h"

#include "game/core/ColorIndex.h"
#include "game/presentation/ColorBlindMode.h"

void MaterialList::Awake() {
  // A short list gives null for the missing entries instead of reading past its end.
  auto at = [this](size_t i) { return i < Materials.size() ? Materials[i] : nullptr; };
  // The list order is not the colour index order: green sits at 2 but has index 4. Lookups
  // therefore go through the switches below, not by arithmetic on the index.
  red = at(0);
  redSkin = at(1);
  green = at(2);
  greenSkin = at(3);
  blue = at(4);
  blueSkin = at(5);
  yellow = at(6);
  yellowSkin = at(7);
  purple = at(8);
  purpleSkin = at(9);
  orange = at(10);
  orangeSkin = at(11);
  white = at(12);
  whiteSkin = at(13);
  ColorBlindMode::Apply();
}

engine::MaterialPtr MaterialList::BallMaterial(int color) {
  switch (color) {
    case colors::kRed:
      return red;
    case colors::kYellow:
      return yellow;
    case colors::kBlue:
      return blue;
    case colors::kWhite:
      return white;
    case colors::kGreen:
      return green;
    case colors::kPurple:
      return purple;
    // Orange has no colour index, so neither lookup returns it.
    default:
      return nullptr;
  }
}

engine::MaterialPtr MaterialList::SkinMaterial(int color) {
  switch (color) {
    case colors::kRed:
      return redSkin;
    case colors::kYellow:
      return yellowSkin;
    case colors::kBlue:
      return blueSkin;
    case colors::kWhite:
      return whiteSkin;
    case colors::kGreen:
      return greenSkin;
    case colors::kPurple:
      return purpleSkin;
    default:
      return nullptr;
  }
}

void MaterialList::ResetStatics() {
  red = {};
  yellow = {};
  blue = {};
  white = {};
  purple = {};
  green = {};
  orange = {};
  redSkin = {};
  yellowSkin = {};
  blueSkin = {};
  whiteSkin = {};
  purpleSkin = {};
  greenSkin = {};
  orangeSkin = {};
}
