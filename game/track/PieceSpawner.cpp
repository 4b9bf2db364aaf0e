/*
 * Spawn draws a random template of this spawner's kind, takes a piece for it from the generator
 * and parents that piece here, then re-arms whatever the flags select. DeSpawn hides the piece but
 * keeps the reference, which the next Spawn overwrites. The owning segment calls both.
 */
#include "game/track/PieceSpawner.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Currency.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/SwitchColor.h"
#include "game/track/LevelManager.h"
#include "game/track/Piece.h"

void PieceSpawner::Spawn() {
  if (LevelManager* generator = LevelManager::Instance.get()) {
    const PrefabList* list = generator->PieceList(type);
    const int count = list ? static_cast<int>(list->size()) : 0;
    spawnedPiece = generator->GetPiece(type, engine::Random::Range(0, count));
    if (Piece* piece = spawnedPiece.get()) {
      piece->gameObject()->SetActive(true);
      piece->transform()->SetParent(transform(), false);
    }
  }
  // The resets from here on run even when there is no generator to supply a piece.
  if (GETIT)
    if (Check* c = check.get()) c->ReCollor();
  if (IsSwitch)
    if (SwitchColor* s = SC.get()) s->PickColor();
  if (IsDoubleSwitch)
    if (DoubleSwitchColor* d = DSC.get()) d->PickColor();
  if (IsCurrency)
    if (CurrencyX2* group = CX2.get()) {
      // Only the first entry's total is zeroed here, before the group resets.
      if (!group->X2currency.empty())
        if (CurrencyX2* first = group->X2currency[0].get()) first->TotalCurrencyNumber = 0;
      group->ResetCurrency();
    }
}

void PieceSpawner::DeSpawn() {
  if (Piece* piece = spawnedPiece.get()) piece->gameObject()->SetActive(false);
}
