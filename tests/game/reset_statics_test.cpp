// One reset for the whole process: every process-wide value the game keeps, changed to something
// a run or a menu could leave behind, is back at a fresh process's value after
// engine::ResetEngine, and every reset hook the program registers is covered here.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Materials.h"
#include "engine/core/ResetHooks.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/MaterialList.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/ComboColor.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/meta/EndlessRun.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SkinController.h"
#include "game/meta/SkinSwap.h"
#include "game/meta/ValuesUpdate.h"
#include "game/presentation/ColorBlindMode.h"
#include "game/presentation/TimersBonusImage.h"
#include "game/services/AdsMain.h"
#include "game/services/Audio.h"
#include "game/services/AudioList.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/GlowController.h"
#include "game/services/RateGame.h"
#include "game/services/Settings.h"
#include "game/services/Vibration.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"
#include "game/track/SegmentsList.h"

namespace {

using engine::Color;

// One value: its name, how a test or a run changes it, and whether it is at its start again.
struct Value {
  // Printed when a check fails. STATIC and EMPTY fill it with the text of their first argument, so
  // a failure names the variable itself, such as Game::ReviveCost.
  std::string name;
  // Has to leave the value where atStart returns false. The first test checks that straight after
  // the call, because a change equal to the start value would let a reset that does nothing pass.
  std::function<void()> change;
  // Asked once after the change, when it must be false, and once after the reset, when it must be
  // true. It is not always a pure read: the check in SettingsHold calls into Game and writes two
  // globals.
  std::function<bool()> atStart;
};

// The values one owner's reset hook puts back.
struct Owner {
  // A plain function whose address identifies the owner. The second test compares it with the
  // registered hooks by ==, so it must be the very function the class registers and not a wrapper
  // around it.
  engine::ResetHook hook;
  std::vector<Value> values;
};

// A static with the value a fresh process gives it and one it does not start with.
#define STATIC(var, start, changed)                          \
  Value {                                                    \
#var, [] { var = changed; }, [] { return var == start; } \
  }
// A list that starts empty, of elements that do not compare.
#define EMPTY(var, changed)                                 \
  Value {                                                   \
#var, [] { var = changed; }, [] { return var.empty(); } \
  }

// The changed values live at namespace scope because the lambdas in STATIC capture nothing: they
// can name a global, but not a local of the function that builds the list. Alpha 1 also keeps this
// colour apart from the {0, 0, 0, 0} that some statics start with.
const Color kSomeColor{0.25f, 0.5f, 0.75f, 1};
// Shared pointers compare by address, so one clip object is enough to tell a filled list from an
// empty one; its contents do not matter.
const engine::AudioClipPtr kClip = std::make_shared<engine::AudioClip>();
const engine::MaterialPtr kMaterial = engine::MakeMaterial("changed");
const std::vector<engine::AudioClipPtr> kClips{kClip};
const engine::AudioClipPtr kNoClip;
// A null pointer of the right type, the start value of the MaterialList entries. STATIC compares
// with ==, so a slot that holds any material object at all counts as changed.
const engine::MaterialPtr kNoMaterial;

// The ball materials every scene shares, as the colour-blind help leaves them: the safe palette
// and the symbols painted over the neon tones.
Value BallLooks() {
  // The string is only a label here. The value is a look spread over shared material objects, so
  // it is changed by running the real colour-blind code and judged by what one ball material
  // shows.
  return {"GameMaterials().ballMaterials",
          [] {
            (void)GameMaterials();
            // Both preferences and both MaterialList slots are set before Apply runs. The slots
            // point at the shared ball materials, so what Apply paints on red and redSkin lands on
            // the objects every scene uses, not on a private copy.
            engine::Prefs::SetInt(keys::ColorBlind, 1);
            engine::Prefs::SetInt(keys::ColorBlindPalette, 1);
            MaterialList::red = GameMaterials().ballMaterials[0];
            MaterialList::redSkin = GameMaterials().ballMaterials[1];
            ColorBlindMode::Apply();
          },
          [] {
            // The material is looked up again on each check instead of being kept from the change,
            // so the check does not depend on the reset keeping the same object alive.
            const engine::Material& red = *GameMaterials().ballMaterials[0];
            // Both halves must hold. A reset that brought the plain tone back but left the _Symbol
            // property on the material would still fail, and so would the reverse.
            return red.color == ColorBlindMode::ToneOf(colors::kRed, false) &&
                   !red.HasFloat("_Symbol");
          }};
}

// What the settings panel holds while it is open: the run's time scale and pause.
Value SettingsHold() {
  // The held values are not read directly. The check releases the hold and looks at what comes out
  // in the time scale and the pause flag.
  return {"Game::settingsHeld*",
          [] {
            // The run's state is set before HoldForSettings, which is what gives the hold
            // something unlike a fresh process: a time scale of 0.5 and a paused game.
            engine::Time::timeScale = 0.5f;
            Game::isPaused = true;
            Game::HoldForSettings();
          },
          [] {
            // Releasing a hold of 0.5 and paused gives those back, so the comparison with 1 and
            // unpaused is false. With nothing unusual held the same call leaves 1 and unpaused,
            // and the check is true.
            Game::ReleaseFromSettings();
            const bool released = engine::Time::timeScale == 1 && !Game::isPaused;
            // The release may have slowed or paused the game, so both globals are put to their
            // normal values before returning. Without this, asking the question would change the
            // state that later checks and tests run in.
            engine::Time::timeScale = 1;
            Game::isPaused = false;
            return released;
          }};
}

// Two counters judged together: the length of the last vibration and how many there were. One call
// changes both, and both must be zero again.
Value Vibrations() {
  return {"vibration counts",
          [] {
            // The Settings values come just before this one in ServiceOwners and leave
            // VibrateToggle at 0. It is switched on here so that the call below is made with
            // vibration enabled.
            Settings::VibrateToggle = 1;
            vibration::Vibrate(40);
          },
          [] { return vibration::lastMilliseconds() == 0 && vibration::count() == 0; }};
}

// The ball, its materials and the run's speed.
std::vector<Owner> CoreOwners() {
  // The preprocessor splits macro arguments at commas that are not inside round brackets; braces
  // do not protect them. That is why (std::vector{1, 2}) is wrapped in brackets while
  // std::vector<int>{} needs none. A new entry whose value contains a comma needs the same.
  return {
      {&Game::ResetStatics,
       {STATIC(Game::BonusFrequency, 100, 7), STATIC(Game::isPaused, false, true),
        STATIC(Game::ReviveCost, 0, 5), STATIC(Game::GameStart, false, true),
        STATIC(Game::ClipValue, 0, 2),
        STATIC(Game::UsedColors, std::vector<int>{}, (std::vector{1, 2})),
        STATIC(Game::LowQualityVideo, 0, 1), SettingsHold()}},
      {&MaterialList::ResetStatics,
       {STATIC(MaterialList::red, kNoMaterial, kMaterial),
        STATIC(MaterialList::yellow, kNoMaterial, kMaterial),
        STATIC(MaterialList::blue, kNoMaterial, kMaterial),
        STATIC(MaterialList::white, kNoMaterial, kMaterial),
        STATIC(MaterialList::purple, kNoMaterial, kMaterial),
        STATIC(MaterialList::green, kNoMaterial, kMaterial),
        STATIC(MaterialList::orange, kNoMaterial, kMaterial),
        STATIC(MaterialList::redSkin, kNoMaterial, kMaterial),
        STATIC(MaterialList::yellowSkin, kNoMaterial, kMaterial),
        STATIC(MaterialList::blueSkin, kNoMaterial, kMaterial),
        STATIC(MaterialList::whiteSkin, kNoMaterial, kMaterial),
        STATIC(MaterialList::purpleSkin, kNoMaterial, kMaterial),
        STATIC(MaterialList::greenSkin, kNoMaterial, kMaterial),
        STATIC(MaterialList::orangeSkin, kNoMaterial, kMaterial)}},
      {&Materials::ResetStatics, {BallLooks()}},
      {&Moving::ResetStatics,
       {STATIC(Moving::ridespeed, 0.0f, 9.0f), STATIC(Moving::StartSpeed, 0.0f, 9.0f)}},
      {&Player::ResetStatics, {STATIC(Player::Pcollor, 0, 3)}},
  };
}

// The run: bonuses, pickups, gates, combos and the score.
std::vector<Owner> GameplayOwners() {
  // An array written as std::array<int, 3>{} is all zeros, and a changed one such as std::array{1,
  // 0, 1} takes its type from its elements, so it must have as many as the static. Several starts
  // here are not zero, for example 15 seconds, 300 points or 1 per coin. Floats are compared
  // exactly, so the start must be the same constant the reset assigns.
  return {
      {&BonusPanel::ResetStatics,
       {STATIC(BonusPanel::WhiteBonusDuration, 15.0f, 3.0f),
        STATIC(BonusPanel::SDBonusDuration, 15.0f, 3.0f),
        STATIC(BonusPanel::X2BonusDuration, 20.0f, 3.0f),
        STATIC(BonusPanel::CBonusCurrencyQuantity, 40, 3),
        STATIC(BonusPanel::InGameBonusCount, (std::array<int, 3>{}), (std::array{1, 2, 3})),
        STATIC(BonusPanel::isSlowDown, false, true), STATIC(BonusPanel::OldColor, 0, 4),
        STATIC(BonusPanel::activations, (std::array<int, 3>{}), (std::array{1, 0, 1}))}},
      {&BonusPickup::ResetStatics,
       {STATIC(BonusPickup::pickedUp, (std::array<int, 4>{}), (std::array{1, 1, 0, 2}))}},
      {&Check::ResetStatics,
       {STATIC(Check::BonusChance, 0, 50), STATIC(Check::CheckBonusFrequency, 100, 3)}},
      {&Coin::ResetStatics,
       {STATIC(Coin::combo, 0, 6), STATIC(Coin::isDeath, false, true),
        STATIC(Coin::RideSpeedSave, 0.0f, 8.0f), STATIC(Coin::ScoreForCollect, 1, 2)}},
      {&ComboColor::ResetStatics, {STATIC(ComboColor::isCurrency, false, true)}},
      {&RunStats::Reset,
       {STATIC(RunStats::collected, 0, 5), STATIC(RunStats::deaths, 0, 1),
        STATIC(RunStats::misses, 0, 2), STATIC(RunStats::segmentsSpawned, 0, 9)}},
      {&Score::ResetStatics,
       {STATIC(Score::RequiredScore, 300, 10),
        STATIC(Score::colorStatic, std::vector<Color>{}, std::vector{kSomeColor}),
        STATIC(Score::OldColor, Color{}, kSomeColor),
        STATIC(Score::StarReceived, (std::array<bool, 3>{}), (std::array{true, true, false})),
        STATIC(Score::LevelPurpose, 0, 2), STATIC(Score::Victory, false, true),
        STATIC(Score::CoinValue, 0, 12), STATIC(Score::CurrentScore, 0, 120),
        STATIC(Score::CurrentLevel, 0, 4), STATIC(Score::FirstTry, 0, 1),
        STATIC(Score::MaxCombo, 0, 9), STATIC(Score::SameColor, 0, 3),
        STATIC(Score::VideoSpeed, 0.0f, 0.7f), STATIC(Score::ScoreTimer, 0.0f, 30.0f),
        STATIC(Score::HighScore, 0, 900), STATIC(Score::LastRecordedCode, 0, 7)}},
  };
}

// The map, the wallet, the boxes, the skins and the endless run.
std::vector<Owner> MetaOwners() {
  // The start of AvalibleSkin is std::vector<int>(1, 0) with round brackets: one element of value
  // 0. With braces it would be the two elements 1 and 0. The level list goes through EMPTY, which
  // asks only whether it is empty; three default entries are enough to change it.
  return {
      {&EndlessRun::ResetStatics,
       {STATIC(EndlessRun::GrantedThisMenu, std::vector<int>{}, std::vector{1})}},
      {&FirstLaunchControl::ResetStatics, {STATIC(FirstLaunchControl::OverallPoints, 0, 40)}},
      {&LevelSettings::ResetStatics,
       {STATIC(LevelSettings::UsedBonusCount, (std::array<int, 3>{}), (std::array{1, 0, 0}))}},
      {&MapManager::ResetStatics,
       {EMPTY(MapManager::levelSettingsStatic, std::vector<MapManager::LevelEntry>(3)),
        STATIC(MapManager::CurrentLevel, 1, 12), STATIC(MapManager::FirstLaunch, 0, 1),
        STATIC(MapManager::OldReceivedStars, 0, 3), STATIC(MapManager::LastResultCode, 0, 5)}},
      {&Menu::ResetStatics,
       {STATIC(Menu::TotalCurrency, 0, 500), STATIC(Menu::TotalLives, 3, 9),
        STATIC(Menu::TotalBonusCount, (std::array<int, 3>{}), (std::array{2, 1, 0})),
        STATIC(Menu::InGameRewardBoxRecived, 0, 2), STATIC(Menu::AdsRewardBoxCount, 0, 3),
        STATIC(Menu::AdsLivesCount, 0, 3), STATIC(Menu::AdsCurrencyCount, 0, 3)}},
      {&RewardBox::ResetStatics,
       {STATIC(RewardBox::BoxNumber, 0, 2), STATIC(RewardBox::DailyBoxRecieved, false, true),
        STATIC(RewardBox::FirstBoxRecieved, 0, 1)}},
      {&SkinController::ResetStatics,
       {STATIC(SkinController::AvalibleSkin, (std::vector<int>(1, 0)), (std::vector{1, 1, 0})),
        STATIC(SkinController::TotalReceivedSkins, 0, 2),
        STATIC(SkinController::NewSkinReceived, 0, 1)}},
      {&SkinSwap::ResetStatics,
       {STATIC(SkinSwap::SkinStatic, std::vector<engine::MeshKind>{},
               std::vector{engine::MeshKind::Sphere}),
        STATIC(SkinSwap::CurrentSkin, 0, 2)}},
      {&ValuesUpdate::ResetStatics,
       {STATIC(ValuesUpdate::StartAnim, false, true),
        STATIC(ValuesUpdate::RewardType, (std::array<int, 4>{}), (std::array{2, 1, 0, 2}))}},
  };
}

// Interface, adverts, sound, settings, rating and vibration.
std::vector<Owner> ServiceOwners() {
  // The order matters at the end: Vibrations follows the Settings values and allows for the toggle
  // they leave off. The three toggles start at 1, so their changed value is 0, the other way round
  // from most flags in this test.
  return {
      {&TimersBonusImage::ResetStatics,
       {STATIC(TimersBonusImage::bonusesSpritesStatic, std::vector<std::string>{},
               std::vector<std::string>{"white"}),
        STATIC(TimersBonusImage::BonusAnableColor, (Color{0, 0, 0, 0}), kSomeColor),
        STATIC(TimersBonusImage::BonusDisableColor, (Color{0, 0, 0, 0}), kSomeColor),
        STATIC(TimersBonusImage::CurrentBonus, 0, 2)}},
      {&AdsMain::ResetStatics,
       {STATIC(AdsMain::Day, 0, 3), STATIC(AdsMain::rewardvalue, 0, 200),
        STATIC(AdsMain::unit, std::string(), "rewardedVideo")}},
      {&Audio::ResetStatics,
       {STATIC(Audio::AudioClipsStatic, std::vector<engine::AudioClipPtr>{}, kClips),
        STATIC(Audio::MusicAudioClipsStatic, std::vector<engine::AudioClipPtr>{}, kClips),
        STATIC(Audio::wait, 0.0f, 0.4f), STATIC(Audio::waitOld, 0.0f, 0.4f),
        STATIC(Audio::CurrentMusicDuration, 0, 180), STATIC(Audio::MusicTime, 0.0f, 12.0f),
        STATIC(Audio::firstLaunch, false, true), STATIC(Audio::TicksSinceCollect, 0, 4),
        STATIC(Audio::TicksSinceSwitch, 0, 4), STATIC(Audio::CurrencyQuietTime, 0.0f, 1.0f),
        STATIC(Audio::CurrentTrack, 0, 2), STATIC(Audio::CurrencyStep, 0, 3),
        STATIC(Audio::SwitchAlternate, false, true)}},
      {&AudioList::ResetStatics,
       {STATIC(AudioList::StaticFXaudioclip, std::vector<engine::AudioClipPtr>{}, kClips),
        STATIC(AudioList::StaticMusicaudioclip, std::vector<engine::AudioClipPtr>{}, kClips),
        STATIC(AudioList::StaticButtonSampler, std::vector<engine::AudioClipPtr>{}, kClips),
        STATIC(AudioList::StaticCollectSampler, std::vector<engine::AudioClipPtr>{}, kClips),
        STATIC(AudioList::StaticCurrencySampler, std::vector<engine::AudioClipPtr>{}, kClips)}},
      {&CallPurposeTutorial::ResetStatics, {STATIC(CallPurposeTutorial::BonusTutor, false, true)}},
      {&GlowController::ResetStatics, {STATIC(GlowController::LowQualityGlow, 0, 2)}},
      {&RateGame::ResetStatics,
       {STATIC(RateGame::SessionCount, 0, 14), STATIC(RateGame::AsqAfterValue, 0, 10)}},
      {&Settings::ResetStatics,
       {STATIC(Settings::SoundVolume, 0.0f, 0.5f), STATIC(Settings::MusicVolume, 0.0f, 0.5f),
        STATIC(Settings::SensetivityValue, 0.0f, 0.5f), STATIC(Settings::GlowToggle, 1, 0),
        STATIC(Settings::VibrateToggle, 1, 0), STATIC(Settings::ParticleToggle, 1, 0)}},
      {&vibration::ResetCounts, {Vibrations()}},
  };
}

// The road.
std::vector<Owner> TrackOwners() {
  // The prefab lists are compared only by being empty, so two default elements serve as a change.
  // The spawn distance and the segment limit start at 20 and 8; a reset that merely zeroed them
  // would fail.
  return {
      {&BallsZ::ResetStatics, {STATIC(BallsZ::Distance, 0.0f, 2.0f)}},
      {&LevelManager::ResetStatics,
       {STATIC(LevelManager::DISTANCE_BEFORE_SPAWN, 20.0f, 5.0f),
        STATIC(LevelManager::MAX_SEGMENTS_ON_SCREEN, 8, 3),
        STATIC(LevelManager::isOnlyMooving, false, true),
        STATIC(LevelManager::isOneColor, false, true)}},
      {&SegmentsList::ResetStatics,
       {EMPTY(SegmentsList::StaticavailableSegments, PrefabList(2)),
        EMPTY(SegmentsList::StaticavailableSegmentsOM, PrefabList(2)),
        EMPTY(SegmentsList::StaticavailableTransitions, PrefabList(2)),
        EMPTY(SegmentsList::StaticavailableTransitionsOneColor, PrefabList(2))}},
  };
}

// Joins the groups into one flat list in a fixed order, which is also the order in which the first
// test applies the changes.
std::vector<Owner> Owners() {
  std::vector<Owner> all;
  // A new group function must be added to this list, or its values are never tried. The second
  // test would then report its hooks as having no owner. Each call returns a temporary vector that
  // lives for the inner loop, so its owners can be moved out instead of copied.
  for (auto group : {&CoreOwners, &GameplayOwners, &MetaOwners, &ServiceOwners, &TrackOwners})
    for (Owner& owner : group()) all.push_back(std::move(owner));
  return all;
}

// The tests here deliberately spoil process-wide state, so the fixture resets on both sides of
// each one.
class ResetStaticsTest : public ::testing::Test {
 protected:
  // Clears what an earlier test in the same process left behind; otherwise a value could already
  // be off its start before the test touches it.
  void SetUp() override { engine::ResetEngine(1); }
  // Runs even when an expectation failed, so the changed statics do not leak into the tests that
  // follow.
  void TearDown() override { engine::ResetEngine(1); }
};

// Works in two passes. All values are changed first, then one reset runs, then all are checked, so
// the hooks are tried together as in the game and one that spoils another owner's value can show
// up.
TEST_F(ResetStaticsTest, EveryValueIsBackAtItsStartAfterTheReset) {
  // The list holds functions that look at the statics when called, not copies of their values, so
  // the same list is good before and after the reset.
  const std::vector<Owner> owners = Owners();
  for (const Owner& owner : owners)
    for (const Value& v : owner.values) {
      // The check follows its own change at once, before the next value is touched, because later
      // entries may write the same static. Expectations are used instead of assertions so that one
      // bad entry does not hide the rest.
      v.change();
      EXPECT_FALSE(v.atStart()) << v.name << " did not change: the case shows nothing";
    }
  engine::ResetEngine(1);
  for (const Owner& owner : owners)
    for (const Value& v : owner.values) EXPECT_TRUE(v.atStart()) << v.name;
}

// Compares the two lists in both directions: a hook without an owner means untested values, and an
// owner without a hook means values that no reset puts back.
TEST_F(ResetStaticsTest, EveryRegisteredHookHasItsValuesAbove) {
  const std::vector<Owner> owners = Owners();
  const std::vector<engine::ResetHook>& hooks = engine::ResetHooks();
  // A function pointer carries no printable name, so the message gives the hook's position in the
  // registry instead.
  for (size_t i = 0; i < hooks.size(); ++i)
    EXPECT_TRUE(std::any_of(owners.begin(), owners.end(),
                            [&](const Owner& o) { return o.hook == hooks[i]; }))
        << "reset hook " << i << " has no owner in this test: add its class's values";
  // The message names the owner by its first value, so an owner's list must not be empty. The text
  // is built only when the expectation fails.
  for (const Owner& owner : owners)
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), owner.hook), hooks.end())
        << "an owner here registers no hook: " << owner.values.front().name;
}

}  // namespace
