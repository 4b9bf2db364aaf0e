// Colour gates: each kind's colouring (white ball included), the bounded pair draw, and the
// bonus counter with its drops.

#include "engine/core/Random.h"
#include "game/core/ColorIndex.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Currency.h"
#include "game/track/MovingCoins.h"
#include "tests/game/RunFixture.h"

namespace {

class GateTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Empty();
  }
  // A five-wide row: the master and its four partners with three sliding groups.
  struct FiveWide {
    Check* master;
    Check* partner[4];  // chek2 .. chek5
    MovingCoins* groups[3];
  };
  FiveWide MakeFiveWide(int masterColor) {
    FiveWide row{};
    row.master = Gate(Check::kFiveWide, masterColor);
    for (int i = 0; i < 4; ++i) row.partner[i] = Gate(Check::kFixed, 5);
    row.master->chek2 = row.partner[0];
    row.master->chek3 = row.partner[1];
    row.master->chek4 = row.partner[2];
    row.master->chek5 = row.partner[3];
    for (int i = 0; i < 3; ++i) {
      row.groups[i] = Make("Group")->AddComponent<MovingCoins>();
      row.master->MC[static_cast<size_t>(i)] = row.groups[i];
    }
    return row;
  }
};

TEST_F(GateTest, WhiteBallForcesNothing) {
  Player::Pcollor = colors::kWhite;
  // Pair: neither ball is given the white colour.
  for (int i = 0; i < 50; ++i) {
    Check* partner = Gate(Check::kFixed, 1);
    Check* pair = Gate(Check::kPair);
    pair->chek2 = partner;
    pair->ReCollor();
    EXPECT_NE(pair->color, colors::kWhite);
    EXPECT_NE(partner->color, colors::kWhite);
    EXPECT_NE(pair->color, partner->color);
  }
  // Single: three draws can never match white, so the third stands (3 draws + the counter's).
  engine::Random::InitState(9);
  Gate(Check::kSingle)->ReCollor();
  const uint32_t after = engine::Random::NextUInt();
  engine::Random::InitState(9);
  for (int i = 0; i < 4; ++i) engine::Random::NextUInt();
  EXPECT_EQ(after, engine::Random::NextUInt());
  // Five-wide, easy: all five keep the master's colour; hard: chek4 and chek5 keep theirs.
  Score::CurrentLevel = 19;
  FiveWide easy = MakeFiveWide(4);
  easy.master->ReCollor();
  EXPECT_EQ(easy.master->color, 4);
  for (Check* p : easy.partner) EXPECT_EQ(p->color, 4);
  for (MovingCoins* g : easy.groups) EXPECT_FALSE(g->CanMove);
  Score::CurrentLevel = 20;
  FiveWide hard = MakeFiveWide(4);
  hard.master->ReCollor();
  EXPECT_EQ(hard.partner[0]->color, hard.master->color);
  EXPECT_EQ(hard.partner[1]->color, hard.master->color);
  EXPECT_EQ(hard.partner[2]->color, 5);
  EXPECT_EQ(hard.partner[3]->color, 5);
  for (MovingCoins* g : hard.groups) EXPECT_TRUE(g->CanMove);
}

TEST_F(GateTest, FiveWideGivesTheBallsColorWhereTheFormPromisesIt) {
  Player::Pcollor = 1;
  Score::CurrentLevel = 5;
  FiveWide easy = MakeFiveWide(0);
  easy.master->ReCollor();
  EXPECT_EQ(easy.master->color, 1);
  for (Check* p : easy.partner) EXPECT_EQ(p->color, 1);
  EXPECT_EQ(BallOf(easy.master)->collor, 1);
  // The endless run always takes the hard form, whatever the level number.
  Score::LevelPurpose = Score::kEndless;
  FiveWide endless = MakeFiveWide(0);
  endless.master->ReCollor();
  EXPECT_EQ(endless.partner[2]->color, 1);
  EXPECT_EQ(endless.partner[3]->color, 1);
  EXPECT_TRUE(endless.groups[0]->CanMove);
}

TEST_F(GateTest, SingleGateStopsAtTheFirstDrawOfTheBallsColor) {
  Game::UsedColors = {2, 2, 2};
  Player::Pcollor = 2;
  engine::Random::InitState(4);
  Check* g = Gate(Check::kSingle);
  g->ReCollor();
  EXPECT_EQ(g->color, 2);
  EXPECT_EQ(BallOf(g)->collor, 2);
  const uint32_t after = engine::Random::NextUInt();
  engine::Random::InitState(4);
  engine::Random::NextUInt();  // the counter's step
  engine::Random::NextUInt();  // one colour draw
  EXPECT_EQ(after, engine::Random::NextUInt());
}

TEST_F(GateTest, PairGivesOneBallTheBallsColorAndDiffersFromItsPartner) {
  Player::Pcollor = 2;
  for (int i = 0; i < 100; ++i) {
    Check* partner = Gate(Check::kFixed, i % 3);
    Check* pair = Gate(Check::kPair);
    pair->chek2 = partner;
    pair->ReCollor();
    EXPECT_TRUE(pair->color == 2 || partner->color == 2);
    EXPECT_NE(pair->color, partner->color);
  }
}

// A fresh partner gate holds colour 0 (red); in a level without red neither ball of the pair
// may show it, whichever ball gets the player's colour.
TEST_F(GateTest, APairNeverShowsAColorOutsideTheLevelsSet) {
  Game::UsedColors = {4, 2, 4};
  for (const int player : {4, 2}) {
    Player::Pcollor = player;
    for (int i = 0; i < 60; ++i) {
      Check::BonusChance = 0;  // no ball turns into a bonus drop here
      Check* partner = Gate(Check::kFixed);
      Check* pair = Gate(Check::kPair);
      pair->chek2 = partner;
      pair->ReCollor();
      partner->ReCollor();
      for (const Check* g : {pair, partner}) {
        EXPECT_TRUE(g->color == 4 || g->color == 2) << g->color;
        EXPECT_EQ(BallOf(const_cast<Check*>(g))->collor, g->color);
      }
    }
  }
}

TEST_F(GateTest, PairDrawIsBoundedWhenNoOtherColorExists) {
  struct Case {
    std::vector<int> set;
    int partner, expected;
  };
  // Only the partner's colour: the pair settles on it rather than draw for ever; one other
  // entry: it is found even when the draws keep missing it.
  const Case cases[] = {{{1, 1, 1}, 1, 1}, {{1, 1, 4}, 1, 4}};
  Player::Pcollor = 1;
  for (const Case& c : cases) {
    Game::UsedColors = c.set;
    for (int i = 0; i < 30; ++i) {
      Check* partner = Gate(Check::kFixed, c.partner);
      Check* pair = Gate(Check::kPair);
      pair->chek2 = partner;
      pair->ReCollor();
      EXPECT_EQ(pair->color, c.expected);
    }
  }
}

TEST_F(GateTest, ThreeColorRowAssignsAPermutationFollowersOnlyRefresh) {
  Game::UsedColors = {0, 4, 5};
  const int table[6][3] = {{0, 4, 5}, {0, 5, 4}, {4, 5, 0}, {4, 0, 5}, {5, 0, 4}, {5, 4, 0}};
  Check* master = Gate(Check::kThreeColor, 2);
  master->Is3VR = true;
  Check* f[3];
  for (auto& x : f) x = Gate(Check::kThreeColor, 1);
  master->chek1 = f[0];
  master->chek2 = f[1];
  master->chek3 = f[2];
  for (int i = 0; i < 40; ++i) {
    master->ReCollor();
    EXPECT_EQ(master->color, 2);  // its own colour is left alone
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f[k]->color, table[master->ColRand][k]);
  }
  // A follower neither recolours nor grows the counter; kind 5 does not even touch its ball.
  Check::BonusChance = 7;
  BallOf(f[0])->collor = 9;
  f[0]->ReCollor();
  EXPECT_EQ(BallOf(f[0])->collor, f[0]->color);
  EXPECT_EQ(Check::BonusChance, 7);
  Check* inert = Gate(5, 3);
  BallOf(inert)->collor = 9;
  inert->ReCollor();
  EXPECT_EQ(BallOf(inert)->collor, 9);
  EXPECT_EQ(Check::BonusChance, 7);
}

TEST_F(GateTest, GatesShowTheirColorButNoWhiteLook) {
  Check* g = Gate(Check::kFixed, 4);
  g->ReCollor();
  auto& slots = BallOf(g)->MeshRender->sharedMaterials;
  EXPECT_EQ(slots[0], MaterialList::green);
  EXPECT_EQ(slots[1], MaterialList::greenSkin);
  g->color = colors::kWhite;
  g->ReCollor();
  EXPECT_EQ(BallOf(g)->collor, colors::kWhite);
  EXPECT_EQ(slots[0], MaterialList::green);
}

class BonusDropTest : public GateTest {
 protected:
  // Runs the bonus test on fresh fixed gates with the counter just past the threshold and counts
  // the pickups made, by class.
  struct Drops {
    int white = 0, doubleScore = 0, slow = 0, currency = 0, box = 0, none = 0;
  };
  Drops Drop(int times) {
    Drops d;
    for (int i = 0; i < times; ++i) {
      Check* g = Gate(Check::kFixed);
      Coin* c = BallOf(g);
      c->WhiteBonus = Recipe("W", [](engine::GameObject& o) { o.AddComponent<BonusWhite>(); });
      c->BonusX2 = Recipe("X", [](engine::GameObject& o) { o.AddComponent<BonusX2>(); });
      c->SDBonus = Recipe("S", [](engine::GameObject& o) { o.AddComponent<BonusSlowdown>(); });
      c->CBonus = Recipe("C", [](engine::GameObject& o) { o.AddComponent<BonusCurrency>(); });
      c->RBoxBonus = Recipe("R", [](engine::GameObject& o) { o.AddComponent<BonusRewardBox>(); });
      Check::BonusChance = Check::CheckBonusFrequency + 1;
      const size_t before = runtime.scene()->objectCount();
      g->ReCollor();
      EXPECT_EQ(Check::BonusChance, 0);
      engine::GameObject* made = runtime.scene()->objectCount() > before
                                     ? runtime.scene()->GetRootGameObjects().back()
                                     : nullptr;
      if (!made)
        ++d.none;
      else if (made->GetComponent<BonusWhite>())
        ++d.white;
      else if (made->GetComponent<BonusX2>())
        ++d.doubleScore;
      else if (made->GetComponent<BonusSlowdown>())
        ++d.slow;
      else if (made->GetComponent<BonusCurrency>())
        ++d.currency;
      else if (made->GetComponent<BonusRewardBox>())
        ++d.box;
      if (made) {
        EXPECT_TRUE(c->isBonus);
        EXPECT_FALSE(c->visual->activeSelf());
      }
    }
    return d;
  }
};

TEST_F(BonusDropTest, CounterPassingTheThresholdDropsByLevel) {
  Score::CurrentLevel = 2;  // the test passes and resets the counter, but nothing drops
  EXPECT_EQ(Drop(20).none, 20);
  Score::CurrentLevel = 4;  // reward box, white, currency or slow-down; never double score
  const Drops early = Drop(400);
  EXPECT_EQ(early.doubleScore, 0);
  EXPECT_TRUE(early.white && early.currency && early.slow && early.box);
  Score::CurrentLevel = 2;
  Score::LevelPurpose = Score::kEndless;  // the endless run drops any kind at any level
  const Drops endless = Drop(400);
  EXPECT_TRUE(endless.white && endless.currency && endless.slow && endless.box &&
              endless.doubleScore);
}

TEST_F(BonusDropTest, SlotThatHeldABonusStaysEmptyWhenReused) {
  Score::CurrentLevel = 10;
  Drop(1);
  Check* g = runtime.scene()->GetRootGameObjects()[2]->GetComponent<Check>();
  ASSERT_NE(g, nullptr);
  Coin* c = BallOf(g);
  ASSERT_TRUE(c->isBonus);
  g->ReCollor();
  EXPECT_FALSE(c->visual->activeSelf());
  EXPECT_TRUE(c->isBonus);
}

TEST_F(GateTest, CounterGrowsOnlyAtTheKindsThatCount) {
  struct Case {
    int kind;
    bool is3VR, grows;
  };
  const Case cases[] = {{Check::kSingle, false, true},    {Check::kFixed, false, true},
                        {Check::kThreeColor, true, true}, {Check::kThreeColor, false, false},
                        {Check::kFiveWide, false, true},  {7, false, false}};
  for (const Case& c : cases) {
    int grew = 0;
    for (int i = 0; i < 40; ++i) {
      Check* g = c.kind == Check::kFiveWide ? MakeFiveWide(0).master : Gate(c.kind);
      g->Is3VR = c.is3VR;
      Check::BonusChance = 0;
      g->ReCollor();
      EXPECT_LE(Check::BonusChance, 4);
      grew += Check::BonusChance;
    }
    EXPECT_EQ(grew > 0, c.grows) << "kind " << c.kind;
  }
}

}  // namespace
