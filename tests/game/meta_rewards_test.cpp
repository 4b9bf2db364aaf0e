// Reward boxes, the daily calendar and the fly-in, on the menu scene booted headless.

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/platform/Adverts.h"
#include "engine/platform/Clock.h"
#include "engine/render/ParticleSystem.h"
#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/Keys.h"
#include "game/meta/MapSpace.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SkinController.h"
#include "game/meta/ValuesUpdate.h"
#include "game/services/AdsMain.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::Color;
using std::chrono::hours;

// 2026-12-01 10:00 at UTC+1.
engine::LocalDateTime At(int day, int hour) {
  using namespace std::chrono;
  // The date and hour are wall-clock time, and the 60-minute offset is passed separately, so the
  // hour argument is what the player would read on a local clock.
  const local_days date = local_days{year{2026} / December / day};
  return engine::LocalDateTime::FromLocal(
      time_point_cast<engine::Ticks>(date + std::chrono::hours(hour)), minutes(60));
}

class RewardsTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    store().SetInt(keys::FirstLaunch, 1);
  }
  void Boot(int frontier) {
    // The frontier has to be stored before the boot. Box 2 opens up at level 11, so tests that use
    // it boot with 12.
    store().SetInt(keys::CurrentLevel, frontier);
    BootMenu();
  }
  RewardBox* box(int n) const { return map()->rewardbox[static_cast<size_t>(n)].get(); }
  SkinController* skins() const { return box(1)->SkinControl.get(); }
  DailyRewardCalendar* calendar() const {
    return engine::SceneManager::GetActiveScene()
        ->Find("DailyRewards")
        ->GetComponent<DailyRewardCalendar>();
  }
  // Has to follow Boot, because it changes the controller of the booted scene. The sprite list has
  // ten entries so that the highest skin number, 8, is a valid index.
  void GiveBoxSkins() {
    skins()->ListOfRewardSkins = {3, 5, 8};
    skins()->SkinSprites = std::vector<std::string>(10, "ball");
  }
  // The player waits for the opening to end and taps the claim button.
  void OpenAndClaim(int n) {
    // The daily box is hidden until the calendar awards it. These two lines set the state a
    // day-six claim leaves behind, so the box can be opened without the calendar.
    if (n == 0) {
      RewardBox::DailyBoxRecieved = true;
      map()->RewardBox0->SetActive(true);
    }
    map()->OpenRewardBox(n);
    // The claim button appears only when the opening has ended, and 1.3 seconds are enough for
    // that. A failed ASSERT leaves just this helper, so the calling test carries on.
    runtime.RunSeconds(1.3);
    ASSERT_TRUE(box(n)->ClaimButton->activeSelf());
    box(n)->ClaimButton->GetComponent<engine::Button>()->Click();
  }
  int SlotCount(int n) const { return static_cast<int>(box(n)->RewardImage.size()); }
  std::string SlotText(int n, int k) const { return box(n)->RewardValue[k]->text; }

  // The box openings that begin while act runs.
  int Openings(const std::function<void()>& act) {
    std::vector<bool> before;
    for (const auto& b : map()->rewardbox) before.push_back(b && b->Open);
    act();
    int openings = 0;
    for (size_t i = 0; i < before.size(); ++i)
      if (!before[i] && map()->rewardbox[i] && map()->rewardbox[i]->Open) ++openings;
    return openings;
  }
  // Steps for `seconds` and counts the box openings that began meanwhile.
  int OpeningsWithin(double seconds) {
    int openings = 0;
    for (double t = 0; t < seconds; t += runtime.step())
      openings += Openings([this] { runtime.Step(); });
    return openings;
  }
  void ClaimOpenBox() { box(0)->ClaimButton->GetComponent<engine::Button>()->Click(); }
  void WatchVideo() {
    ads.Started();
    runtime.Step();
    ads.Finished(engine::ShowResult::Finished);
  }

  engine::FakeClock& clock =
      engine::Services::Install(std::make_unique<engine::FakeClock>(At(1, 10)));
  engine::RecordingAdverts& ads =
      engine::Services::Install(std::make_unique<engine::RecordingAdverts>());
};

// Without a stored FirstBoxRecieved the first slot has to be a skin, kind 0, and the other two
// slots must then hold something else.
TEST_F(RewardsTest, TheFirstBoxEverGivesASkinFirstAndOneSkinAtMost) {
  Boot(12);
  GiveBoxSkins();
  map()->OpenRewardBox(2);  // three slots
  ASSERT_EQ(SlotCount(2), 3);
  EXPECT_EQ(ValuesUpdate::RewardType[0], 0);
  // A skin has no amount, so its slot stays without text.
  EXPECT_EQ(SlotText(2, 0), "");
  EXPECT_EQ(store().GetInt(keys::FirstBoxRecieved, 0), 1);
  // The skin drawn is taken off the list of three, so a later box cannot give it again.
  EXPECT_EQ(skins()->ListOfRewardSkins.size(), 2u);
  // Which skin comes is not fixed, so its number is read back here and then used to check both the
  // static array and the stored key. The claim has not been pressed yet: ownership is already
  // stored at the opening.
  const int skin = box(2)->SkinValue;
  EXPECT_EQ(SkinController::AvalibleSkin[static_cast<size_t>(skin)], 1);
  EXPECT_EQ(store().GetInt(keys::AvalibleSkinKey(skin), 0), 1);
  EXPECT_EQ(store().GetInt(keys::NewSkinReceived, 0), 1);
  EXPECT_EQ(store().GetInt(keys::TotalReceivedSkins, 0), 1);
  EXPECT_NE(ValuesUpdate::RewardType[1], 0);
  EXPECT_NE(ValuesUpdate::RewardType[2], 0);
  // The box is opened for good; box 0 never has a key.
  EXPECT_EQ(store().GetInt(keys::CollectedKey(2), 0), 1);
  EXPECT_FALSE(box(2)->button->interactable);
  runtime.RunSeconds(1.3);
  box(2)->ClaimButton->GetComponent<engine::Button>()->Click();
  OpenAndClaim(0);
  EXPECT_FALSE(store().HasKey(keys::CollectedKey(0)));
}

TEST_F(RewardsTest, LaterBoxesPayCurrencyOrALifeAndTheWalletAgrees) {
  // With the flag stored, the guaranteed first skin no longer applies and the slots are drawn
  // freely.
  store().SetInt(keys::FirstBoxRecieved, 1);
  Boot(12);
  int lifeSlots = 0;
  // The contents are random, so the rules are checked over many openings. Box 0 serves for this
  // because it can be opened again and again, with no collected key to stop it.
  for (int opening = 0; opening < 120; ++opening) {
    const int currency = Menu::TotalCurrency, lives = Menu::TotalLives;
    OpenAndClaim(0);
    int paidCurrency = 0, paidLives = 0, skinSlots = 0;
    for (int k = 0; k < SlotCount(0); ++k) {
      const std::string amount = SlotText(0, k);
      if (ValuesUpdate::RewardType[k] == 0) {
        EXPECT_EQ(amount, "");
        // The count is raised inside the check, so a second skin in the same opening fails right
        // at its slot.
        EXPECT_LE(++skinSlots, 1) << "one skin an opening at most";
      } else if (ValuesUpdate::RewardType[k] == 1) {
        EXPECT_EQ(amount, "1");
        ++paidLives;
      } else {
        ASSERT_EQ(ValuesUpdate::RewardType[k], 2);
        const int value = std::stoi(amount);
        EXPECT_GE(value, 40);
        EXPECT_LE(value, 78);
        paidCurrency += value;
      }
    }
    lifeSlots += paidLives;
    // The wallet must grow by exactly what the slots say. Slots reading 40 and 78 would need 118
    // more, and a skin slot adds nothing.
    EXPECT_EQ(Menu::TotalCurrency, currency + paidCurrency);
    EXPECT_EQ(Menu::TotalLives, lives + paidLives);
  }
  EXPECT_EQ(store().GetInt(keys::TotalCurrency, 0), Menu::TotalCurrency);
  EXPECT_EQ(store().GetInt(keys::TotalLives, 0), Menu::TotalLives);
  // One in eight of 120 openings would be about 30 lives with two slots a box, or 45 with three.
  // The wide limits keep chance from failing the test.
  EXPECT_GT(lifeSlots, 10) << "about one slot in eight";
  EXPECT_LT(lifeSlots, 90);
}

TEST_F(RewardsTest, ABoxLooksLockedAvailableOrOpenedAsTheFrontierSays) {
  store().SetInt(keys::CollectedKey(1), 1);
  Boot(10);
  // The boxes are looked at after one frame, which gives them time to take on their look.
  runtime.Step();
  RewardBox* locked = box(2);  // needs level 11
  EXPECT_EQ(locked->Cap->color, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(locked->Box->color, Color(0.45f, 0.45f, 0.45f));
  EXPECT_FALSE(locked->BoxAnim->isPlaying());
  EXPECT_FALSE(locked->button->interactable);
  EXPECT_FALSE(box(1)->Cap->gameObject()->activeSelf()) << "opened: the lid is gone";

  // Just one level more than the first boot, so the pair of boots pins the threshold of box 2
  // exactly: locked at 10, available at 11.
  Boot(11);
  runtime.Step();
  EXPECT_EQ(box(2)->Cap->color, Color::white());
  EXPECT_TRUE(box(2)->BoxAnim->IsPlaying("IdleRewardBox"));
  EXPECT_TRUE(box(2)->button->interactable);
}

TEST_F(RewardsTest, AnOpenBoxDimsAndFreezesTheMapUntilTheClaim) {
  Boot(12);
  runtime.Step();
  MapManager* m = map();
  m->rewardbox[2]->button->Click();  // the player taps the box
  EXPECT_EQ(RewardBox::BoxNumber, 2);
  // Another box is checked here: the ones left closed are darkened while box 2 is open.
  EXPECT_EQ(box(1)->Box->color, Color(0.1f, 0.1f, 0.1f));
  EXPECT_TRUE(m->Scroller->frozen);
  EXPECT_FALSE(m->SkinButton->interactable);
  EXPECT_EQ(m->SkinButtonImage->color, Color(0.12f, 0.12f, 0.12f));
  EXPECT_TRUE(box(2)->DimmingPanel2->activeSelf());
  EXPECT_FALSE(box(2)->ClaimButton->activeSelf());
  // The opening moves the box and keeps its starting place in oldpos. The value is copied now and
  // compared after the claim, when the box has to be back there.
  const engine::Vector3 before = box(2)->oldpos;

  runtime.RunSeconds(1.3);  // the opening's end: the burst and the claim button
  EXPECT_TRUE(box(2)->Particle->isAlive());
  EXPECT_TRUE(box(2)->ClaimButton->activeSelf());
  // A second tap before the claim pays nothing more.
  const int currency = Menu::TotalCurrency;
  // This calls the manager directly and so passes by the button. The opened state itself has to
  // refuse the second opening.
  m->OpenRewardBox(2);
  EXPECT_EQ(Menu::TotalCurrency, currency);

  box(2)->ClaimButton->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(RewardBox::BoxNumber, 0);
  EXPECT_FALSE(m->Scroller->frozen);
  EXPECT_TRUE(m->SkinButton->interactable);
  EXPECT_EQ(m->SkinButtonImage->color, Color::white());
  EXPECT_EQ(box(2)->transform()->localPosition, before);
  EXPECT_FALSE(box(2)->Cap->gameObject()->activeSelf());
  EXPECT_FALSE(box(2)->DimmingPanel2->activeSelf());
}

TEST_F(RewardsTest, TheFlyInTakesEachSlotToItsCounterAtItsSpeed) {
  Boot(12);
  runtime.Step();
  ValuesUpdate* fly =
      engine::SceneManager::GetActiveScene()->Find("Slots")->GetComponent<ValuesUpdate>();
  // The kinds are 0 for a skin, 1 for a life and 2 for currency. The speed depends on the slot as
  // well as the kind: currency flies at 12.5 from slot 0 but at 9.5 from slot 2.
  ValuesUpdate::RewardType = {2, 1, 2, 0};
  fly->Anim();
  EXPECT_FLOAT_EQ(fly->RewardSpeed[0], 12.5f);
  EXPECT_FLOAT_EQ(fly->RewardSpeed[1], 9.5f);
  EXPECT_FLOAT_EQ(fly->RewardSpeed[2], 9.5f);
  EXPECT_TRUE(ValuesUpdate::StartAnim);
  ValuesUpdate::RewardType = {0, 0, 3, 0};
  fly->Anim();
  EXPECT_FLOAT_EQ(fly->RewardSpeed[1], 1.0f) << "a skin in slot 1";
  EXPECT_FLOAT_EQ(fly->RewardSpeed[2], 10.0f);
  // The fly-in was started by hand, so its animation is stopped before a real box uses the same
  // slots.
  fly->SizeAnim->Stop();

  // A two-slot box after a three-slot one: the third slot keeps its kind.
  store().SetInt(keys::FirstBoxRecieved, 1);
  // The 1 in the third place is a marker. An opening of a two-slot box writes only the first two
  // entries, so code reading this array has to go by the box's slot count.
  ValuesUpdate::RewardType = {2, 2, 1, 0};
  map()->OpenRewardBox(1);
  EXPECT_EQ(ValuesUpdate::RewardType[2], 1);

  // Claimed, the currency flies home and the counter catches up when it lands.
  runtime.RunSeconds(1.3);
  // The text is taken before the claim, because the counter keeps showing the old sum until the
  // coins have landed.
  const std::string shown = menu()->Txtcurrency[0]->text;
  ASSERT_TRUE(box(1)->ClaimButton->activeSelf());
  box(1)->ClaimButton->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(box(1)->BoxRewards->IsPlaying("BoxRewardsCollect"));
  runtime.RunSeconds(2);
  EXPECT_FALSE(ValuesUpdate::StartAnim);
  EXPECT_EQ(menu()->Txtcurrency[0]->text, std::to_string(Menu::TotalCurrency));
  EXPECT_NE(shown, menu()->Txtcurrency[0]->text);
  // What slot 0 holds is drawn at random, so the landing point is compared only when currency
  // came.
  if (ValuesUpdate::RewardType[0] == 2) {
    const engine::Vector3 coin = fly->RewardDestinationTransform;
    EXPECT_NEAR(mapspace::WorldPosition(*fly->Reward.get()).x, coin.x, 1e-3);
  }
}

// --- The calendar ----------------------------------------------------------------------------

TEST_F(RewardsTest, CalendarDaysFollowTheHoursSinceTheLastClaim) {
  Boot(3);
  DailyRewardCalendar* c = calendar();
  EXPECT_EQ(c->availableReward, 1) << "nothing claimed yet";
  for (auto key : {keys::AdsCurrencyCount, keys::AdsLivesCount, keys::AdsRewardBoxCount})
    EXPECT_EQ(store().GetInt(key, 0), 3);

  c->Claim();  // day 1 at 10:00
  EXPECT_EQ(Menu::TotalCurrency, 150);
  EXPECT_EQ(store().GetInt(keys::LastReward, 0), 1);
  EXPECT_EQ(c->availableReward, 0);
  EXPECT_FALSE(menu()->DailyRewardCalendarAccent->activeSelf()) << "nothing waits";
  store().SetInt(keys::AdsCurrencyCount, 0);  // today's currency adverts watched

  struct Step {
    engine::LocalDateTime now;
    int available;
    int allowance;  // the currency adverts left after the check
  };
  const Step steps[] = {
      {At(2, 9), 0, 0},   // 23 hours
      {At(2, 10), 2, 0},  // 24 hours: the next day, the refill re-armed but not run
      {At(3, 11), 1, 3},  // 49 hours: the streak is broken and the allowance refilled
  };
  for (const Step& s : steps) {
    clock.Set(s.now);
    BootMenu();
    EXPECT_EQ(calendar()->availableReward, s.available);
    EXPECT_EQ(Menu::AdsCurrencyCount, s.allowance);
    // The Daily button is marked whenever a day waits, refilled or not.
    EXPECT_EQ(menu()->DailyRewardCalendarAccent->activeSelf(), s.available > 0);
  }
}

// The allowance comes back once a day, counted from its last refill: for a player below the
// calendar's level who never claims, and for one whose streak is broken and who does not claim
// again. Leaving the game and coming back, or a new menu, the same day gives nothing more.
TEST_F(RewardsTest, WithoutAClaimTheAllowanceComesBackOnceADay) {
  struct Step {
    engine::LocalDateTime now;
    bool refilled;
  };
  struct Case {
    const char* who;
    int frontier;
    bool claimFirst;  // a claim at 10:00 on day 1, then none
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"levels 1 and 2",
       1,
       false,
       {{At(1, 12), false},
        {At(2, 9), false},  // 23 hours after the refill
        {At(2, 10), true},
        {At(3, 10), true},
        {At(10, 11), true},
        {At(30, 12), true}}},
      {"a broken streak",
       3,
       true,
       {{At(2, 10), false},  // the next day: re-armed, waiting for the claim
        {At(3, 11), true},   // two days: the streak is broken
        {At(4, 10), false},  // 23 hours later, still broken
        {At(4, 11), true}}},
  };
  for (const Case& c : cases) {
    NewProcess();
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    store().SetInt(keys::FirstLaunch, 1);
    clock.Set(At(1, 10));
    Boot(c.frontier);
    EXPECT_EQ(Menu::AdsLivesCount, 3) << c.who << ": the first check refills";
    if (c.claimFirst) calendar()->Claim();
    for (const Step& s : c.steps) {
      Menu::AdsLivesCount = 0;  // the day's videos are spent
      store().SetInt(keys::AdsLivesCount, 0);
      clock.Set(s.now);
      calendar()->OnApplicationPause(true);
      calendar()->OnApplicationPause(false);
      const std::string when = c.who + std::string(" at ") + engine::FormatRoundTrip(s.now);
      EXPECT_EQ(Menu::AdsLivesCount, s.refilled ? 3 : 0) << when;
      Menu::AdsLivesCount = 0;
      store().SetInt(keys::AdsLivesCount, 0);
      BootMenu();
      calendar()->OnApplicationPause(false);
      EXPECT_EQ(Menu::AdsLivesCount, 0) << when << ": once a day";
    }
  }
}

TEST_F(RewardsTest, ClaimingTwiceOrWithNothingDuePaysNothing) {
  Boot(3);
  calendar()->Claim();
  const int currency = Menu::TotalCurrency;
  // The first claim left nothing due, so this one must change neither the currency nor the last
  // day stored.
  calendar()->Claim();
  EXPECT_EQ(Menu::TotalCurrency, currency);
  EXPECT_EQ(store().GetInt(keys::LastReward, 0), 1);
}

TEST_F(RewardsTest, TheLastDayIsFollowedByDayOne) {
  store().SetInt(keys::LastReward, 6);
  store().SetString(keys::LastRewardTime, engine::FormatRoundTrip(At(1, 10)));
  // That is 26 hours after the last claim, so the streak still holds. Day 1 comes here from the
  // wrap after day 6, not from a missed day, and lastReward goes back to 0.
  clock.Set(At(2, 12));
  Boot(3);
  EXPECT_EQ(calendar()->availableReward, 1);
  EXPECT_EQ(calendar()->lastReward, 0);
}

TEST_F(RewardsTest, DaySixOpensASecondBoxASecondAfterTheFirstIsClosed) {
  store().SetInt(keys::LastReward, 5);
  store().SetString(keys::LastRewardTime, engine::FormatRoundTrip(At(1, 10)));
  // Exactly 24 hours have passed, which is the earliest moment day 6 can be claimed after day 5.
  clock.Set(At(2, 10));
  Boot(3);
  DailyRewardCalendar* c = calendar();
  ASSERT_EQ(c->availableReward, 6);
  c->Claim();
  EXPECT_TRUE(RewardBox::DailyBoxRecieved);
  EXPECT_TRUE(map()->RewardBox0->activeSelf());
  EXPECT_FALSE(c->X2->interactable);
  // One box is shown at once and the other is owed. The debt is kept both in the static and in the
  // store.
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 1);
  EXPECT_EQ(store().GetInt(keys::InGameRewardBoxRecived, 0), 1);

  // The player opens the box with its own button and claims it.
  box(0)->button->Click();
  runtime.RunSeconds(1.3);
  box(0)->ClaimButton->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(map()->RewardBox0->activeSelf());
  // The two waits bracket the delay: still hidden at 0.9 seconds, shown at 1.1.
  runtime.RunSeconds(0.9);
  EXPECT_FALSE(map()->RewardBox0->activeSelf());
  runtime.RunSeconds(0.2);
  EXPECT_TRUE(map()->RewardBox0->activeSelf());
  // The number 0 proves little, as a claim also resets it to 0. The Open flag below is what shows
  // that the daily box is really open.
  EXPECT_EQ(RewardBox::BoxNumber, 0);
  EXPECT_TRUE(box(0)->Open) << "the second box opens by itself";
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 0);
}

// Two boxes won in runs wait. In the second between the claim of the first and the opening of
// the second the player asks for another box: every box still opens, one at a time, and the
// count of waiting boxes only falls as they open.
TEST_F(RewardsTest, ABoxAskedForBetweenTwoPendingBoxesWaitsItsTurnAndNoneIsLost) {
  struct Case {
    const char* ask;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"the free gift",
       [this] {
         map()->AdsRewardBoxButton->Click();
         WatchVideo();
       }},
      {"a calendar box day", [this] { calendar()->Claim(); }},
      {"a map box", [this] { box(1)->button->Click(); }},
  };
  for (const Case& c : cases) {
    NewProcess();
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    store().SetInt(keys::FirstLaunch, 1);
    store().SetInt(keys::InGameRewardBoxRecived, 2);
    store().SetInt(keys::AdsRewardBoxCount, 3);
    store().SetInt(keys::LastReward, 2);  // day 3, a box day, is due
    store().SetString(keys::LastRewardTime, engine::FormatRoundTrip(At(1, 10)));
    clock.Set(At(2, 10));
    Boot(6);  // box 1 is reached
    int openings = OpeningsWithin(1.3);
    ASSERT_EQ(openings, 1) << c.ask << ": the first pending box opens by itself";
    ClaimOpenBox();
    openings += OpeningsWithin(0.5);
    openings += Openings(c.press);
    openings += OpeningsWithin(1.0);  // the second pending box's turn comes and passes
    EXPECT_EQ(openings, c.ask == std::string("a calendar box day") ? 1 : 2) << c.ask;
    EXPECT_EQ(Menu::InGameRewardBoxRecived, 1) << c.ask << ": the second box still waits";
    EXPECT_EQ(store().GetInt(keys::InGameRewardBoxRecived, 0), 1) << c.ask;

    if (!box(0)->Open && !box(1)->Open) {
      // The calendar's box waits for the player's tap.
      openings += Openings([this] { box(0)->button->Click(); });
    }
    openings += OpeningsWithin(1.3);
    ClaimOpenBox();
    openings += OpeningsWithin(2.5);  // a second later the waiting box opens
    EXPECT_EQ(openings, 3) << c.ask;
    EXPECT_EQ(Menu::InGameRewardBoxRecived, 0) << c.ask;
    EXPECT_EQ(store().GetInt(keys::InGameRewardBoxRecived, -1), 0) << c.ask;
    ClaimOpenBox();
    EXPECT_EQ(OpeningsWithin(3), 0) << c.ask;
    EXPECT_FALSE(map()->BoxInUse()) << c.ask;
    EXPECT_FALSE(store().HasKey(keys::DailyBoxWaiting)) << c.ask;
  }
}

// A box advert watched while a box is open is owed like a box won in a run.
TEST_F(RewardsTest, AnAdvertBoxThatCannotOpenNowOpensAfterTheClaim) {
  Boot(6);
  map()->OpenRewardBox(1);
  map()->OpenAdsRewardBox();
  EXPECT_EQ(Menu::AdsRewardBoxCount, 2);
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 1);
  EXPECT_FALSE(box(0)->Open);
  OpeningsWithin(1.3);
  ClaimOpenBox();
  EXPECT_EQ(OpeningsWithin(1.5), 1);
  EXPECT_TRUE(box(0)->Open);
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 0);
}

// Past midnight with the menu open, the next claim's pop-up offers the doubling again after a
// doubling or a box day spent its button; a button that cannot be pressed does not pulse.
TEST_F(RewardsTest, EachClaimsPopUpOffersTheDoublingWhereItCanBePressed) {
  Boot(3);
  DailyRewardCalendar* c = calendar();
  engine::Button* x2 = c->X2.get();
  const Color tint = x2->GetComponent<engine::Image>()->color;
  struct Day {
    int day;
    bool doubled;  // the player watches the doubling video
    bool offered;  // the pop-up's X2 can be pressed
  };
  const Day days[] = {{1, true, true}, {2, false, true}, {3, false, false}, {4, false, true}};
  for (const Day& d : days) {
    ASSERT_EQ(c->availableReward, d.day);
    c->Claim();  // the pop-up shows what came
    EXPECT_EQ(x2->interactable, d.offered) << "day " << d.day;
    EXPECT_EQ(c->X2Anim->isPlaying(), d.offered) << "day " << d.day;
    if (d.offered) {
      EXPECT_EQ(x2->GetComponent<engine::Image>()->color, tint) << "day " << d.day;
    }
    if (d.doubled) {
      x2->Click();
      WatchVideo();
      EXPECT_FALSE(x2->interactable);
      EXPECT_FALSE(c->X2Anim->isPlaying());
    }
    clock.Advance(hours(24));  // the menu stays open into the next day
    runtime.Step();
    c->Check();
  }
}

TEST_F(RewardsTest, ThePanelCountsDownAndThePopUpSaysWhatCame) {
  Boot(3);
  engine::GameObject* panelObject = engine::SceneManager::GetActiveScene()
                                        ->Find("DailyRewards")
                                        ->transform()
                                        ->GetChild(0)
                                        ->gameObject();
  auto* panel = panelObject->GetComponent<DailyRewardPanel>();
  ASSERT_TRUE(menu()->DailyRewardCalendarAccent->activeSelf()) << "the first visit refills";
  map()->DailyRewardButton->Click();
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_FALSE(menu()->DailyRewardCalendarAccent->activeSelf()) << "seen";
  runtime.Step();
  EXPECT_EQ(panel->status->text, "You can claim your reward!");
  EXPECT_EQ(panel->tiles[0].label->text, "Day 1");
  EXPECT_EQ(panel->tiles[0].amount->text, "150 coins");
  EXPECT_EQ(panel->tiles[2].amount->text, "a reward box");

  panel->claimButton->GetComponent<engine::Button>()->Click();
  auto* popup = engine::SceneManager::GetActiveScene()
                    ->Find("DailyRewardPopup")
                    ->GetComponent<DailyRewardPopup>();
  EXPECT_TRUE(popup->window->activeSelf());
  EXPECT_EQ(popup->rewardtext->text, "You got 150 coins!");
  EXPECT_EQ(popup->ThisDay, 1);
  EXPECT_FALSE(menu()->DailyRewardCalendarAccent->activeSelf()) << "claimed";
  clock.Advance(std::chrono::seconds(3600 + 61));
  runtime.Step();
  EXPECT_EQ(panel->status->text, "Come back in 22:58:59 for your next reward");
  EXPECT_TRUE(panel->tiles[0].claimedMark->activeSelf());
  EXPECT_FALSE(panel->claimButton->activeSelf());

  // The day comes round while the panel is open.
  clock.Advance(hours(23));
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(panel->status->text, "You can claim your reward!");
  EXPECT_EQ(panel->tiles[1].back->color, panel->availableTint);
  EXPECT_EQ(DailyRewardPopup::RewardText(0, "a reward box"), "You got a reward box!");
}

// Every payout stops at the wallet's limit: a full wallet stays full, never wraps to a debt.
struct PayoutCase {
  const char* source;
  int lastReward;  // the calendar day claimed yesterday (0: none yet)
  int advert;      // the advert kind that pays, or -1
  int box;         // the box opened and claimed, or -1
};

class PayoutAtTheLimitTest : public RewardsTest,
                             public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutAtTheLimitTest, StaysAtTheLimit) {
  constexpr int kMost = std::numeric_limits<int>::max();
  const PayoutCase& c = GetParam();
  store().SetInt(keys::TotalCurrency, kMost - 1);
  store().SetInt(keys::TotalLives, kMost - 1);
  store().SetInt(keys::FirstBoxRecieved, 1);
  if (c.lastReward > 0) {
    store().SetInt(keys::LastReward, c.lastReward);
    store().SetString(keys::LastRewardTime, engine::FormatRoundTrip(At(1, 10)));
    clock.Set(At(2, 11));
  }
  Boot(3);
  if (c.advert >= 0) {
    AdsMain::Day = c.lastReward + 1;
    AdsMain* ads = AdsMain::initialize.get();
    ASSERT_NE(ads, nullptr);
    ads->RewardType = c.advert;
    ads->OnAdvertFinished(AdsMain::kPlacement, engine::ShowResult::Finished);
  } else if (c.box >= 0) {
    OpenAndClaim(c.box);
  } else {
    ASSERT_EQ(calendar()->availableReward, c.lastReward + 1);
    calendar()->Claim();
  }
  EXPECT_GE(Menu::TotalCurrency, kMost - 1);
  EXPECT_GE(Menu::TotalLives, kMost - 1);
  EXPECT_EQ(std::max(Menu::TotalCurrency, Menu::TotalLives), kMost) << "nothing was paid";
  EXPECT_EQ(store().GetInt(keys::TotalCurrency, 0), Menu::TotalCurrency);
  EXPECT_EQ(store().GetInt(keys::TotalLives, 0), Menu::TotalLives);
}

INSTANTIATE_TEST_SUITE_P(
    EverySource, PayoutAtTheLimitTest,
    ::testing::Values(PayoutCase{"daily_1", 0, -1, -1}, PayoutCase{"daily_2", 1, -1, -1},
                      PayoutCase{"daily_4", 3, -1, -1}, PayoutCase{"daily_5", 4, -1, -1},
                      PayoutCase{"advert_currency", 0, AdsMain::kCurrency, -1},
                      PayoutCase{"advert_lives", 0, AdsMain::kLife, -1},
                      PayoutCase{"advert_daily_1", 0, AdsMain::kDoubleDailyReward, -1},
                      PayoutCase{"advert_daily_2", 1, AdsMain::kDoubleDailyReward, -1},
                      PayoutCase{"box_map", 0, -1, 1}, PayoutCase{"box_daily", 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.source); });

}  // namespace
