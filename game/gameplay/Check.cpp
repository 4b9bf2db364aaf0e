#include "game/gameplay/Check.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/track/MovingCoins.h"

using engine::Random;

int UsedColor(int i) {
  const auto& set = Game::UsedColors;
  return i >= 0 && i < static_cast<int>(set.size()) ? set[static_cast<size_t>(i)] : 0;
}

int DrawUsedColor() {
  return UsedColor(Random::Range(0, 3));
}

namespace {

bool EndlessRun() {
  return Score::LevelPurpose == Score::kEndless;
}

bool InUsedColors(int color) {
  for (const int c : Game::UsedColors)
    if (c == color) return true;
  return false;
}

void SetColor(const engine::Ref<Check>& gate, int color) {
  if (Check* g = gate.get()) g->color = color;
}

void SetMoving(std::array<engine::Ref<MovingCoins>, 3>& groups, bool moving) {
  for (auto& g : groups)
    if (MovingCoins* m = g.get()) m->CanMove = moving;
}

}  // namespace

void Check::GrowCounter() {
  BonusChance += Random::Range(0, 5);
}

void Check::BonusTest() {
  if (BonusChance <= CheckBonusFrequency) return;
  if (Coin* c = coin.get()) c->Bonus();
  BonusChance = 0;
}

void Check::RefreshBall() {
  if (Coin* c = coin.get()) c->UpdateCollor();
}

void Check::ReCollor() {
  coin = GetComponentInChildren<Coin>(true);
  switch (TypeOfCoin) {
    case kPair:
      RecolorPair();
      break;
    case kSingle:
      RecolorSingle();
      break;
    case kFiveWide:
      RecolorFiveWide();
      break;
    case kThreeColor:
      if (Is3VR)
        RecolorThreeColor();
      else
        RefreshBall();
      break;
    case kFixed:
      GrowCounter();
      BonusTest();
      RefreshBall();
      break;
    default:
      break;
  }
}

void Check::RecolorPair() {
  Check* partner = chek2.get();
  const int player = Player::Pcollor;
  // A partner that never had a colour of this level (a fresh gate holds 0, red) takes one
  // first; otherwise a level without red would show a red ball wherever it is not forced.
  if (partner && !Game::UsedColors.empty() && !InUsedColors(partner->color))
    partner->color = DrawUsedColor();
  // Draw until the colour differs from the partner's, as the row needs two colours; a colour set
  // holding only the partner's colour would never end the draw, so the draws are bounded and
  // then settle on any entry that differs, or on the partner's colour when none does.
  color = DrawUsedColor();
  for (int draws = 1; partner && color == partner->color && draws < kMaxPairDraws; ++draws)
    color = DrawUsedColor();
  if (partner && color == partner->color)
    for (int i = 0; i < static_cast<int>(Game::UsedColors.size()); ++i)
      if (UsedColor(i) != partner->color) {
        color = UsedColor(i);
        break;
      }

  if (color != player && partner && partner->color != player && player != colors::kWhite) {
    random = Random::Range(0, 2);
    if (random == 1)
      color = player;
    else
      partner->color = player;
  }
  GrowCounter();
  RefreshBall();
}

void Check::RecolorSingle() {
  GrowCounter();
  const int player = Player::Pcollor;
  for (int draw = 0; draw < 3; ++draw) {
    color = DrawUsedColor();
    if (color == player) break;
  }
  BonusTest();
  RefreshBall();
}

void Check::RecolorFiveWide() {
  GrowCounter();
  const int player = Player::Pcollor;
  if (Score::CurrentLevel <= 19 && !EndlessRun()) {
    if (player != colors::kWhite) color = player;
    for (auto* g : {&chek2, &chek3, &chek4, &chek5}) SetColor(*g, color);
    SetMoving(MC, false);
  } else {
    const int c = DrawUsedColor();
    color = c;
    SetColor(chek2, c);
    SetColor(chek3, c);
    if (player != colors::kWhite) {
      SetColor(chek4, player);
      SetColor(chek5, player);
    }
    SetMoving(MC, true);
  }
  RefreshBall();
}

void Check::RecolorThreeColor() {
  GrowCounter();
  static constexpr int kOrder[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0},
                                       {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
  ColRand = Random::Range(0, 6);
  const int* order = kOrder[ColRand];
  SetColor(chek1, UsedColor(order[0]));
  SetColor(chek2, UsedColor(order[1]));
  SetColor(chek3, UsedColor(order[2]));
  RefreshBall();
}

void Check::ResetStatics() {
  BonusChance = 0;
  CheckBonusFrequency = 100;
}
