#include "game/gameplay/KomboScript.h"

void KomboScript::KLICK() {}
void KomboScript::Miss() {}
void KomboScript::Currency(std::string_view /*text*/) {}
