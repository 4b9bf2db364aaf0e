/*
 * Reads the level list, refuses a file that breaks its rules, and hands out the result as one
 * shared list. GameLevels loads on first use: the parsed JSON goes through ParseLevels, which
 * checks each entry in turn and stops at the first problem. Checks that depend on scenes or on the
 * road go through the LevelRules callbacks, so parsing itself needs neither. GameLevelRules fills
 * those callbacks from the scene registry and the track data, so scenes must be registered before
 * the first call to GameLevels or FindLevel.
 */
#include "content/data/Levels.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "content/loader/ContentDirectory.h"
#include "content/loader/JsonReader.h"
#include "content/loader/TrackData.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/SceneIndex.h"

namespace {

constexpr int kComboGoal = 1;
// The map shows a few dozen levels; a list far past that is a damaged file.
constexpr size_t kMaxLevels = 1000;

// The colour checks pass the half-filled level to the rules, and RoadCarries picks its lists by
// LevelPurpose and OnlyMoving. Both must therefore be read before Colors is checked; Clip and
// Distance still hold their defaults at that point.
LevelDefinition ParseLevelFields(const JsonReader& in, size_t index, const LevelRules& rules) {
  in.AllowOnly({"LevelValue", "SceneTipe", "LevelPurpose", "RequiredScore", "Speed", "HardLevel",
                "Colors", "Clip", "Distance", "OnlyMoving"});
  LevelDefinition d;
  const int expected = static_cast<int>(index) + 1;
  d.LevelValue = in.Field("LevelValue").Int(1, 100000);
  // The entry at index 0 must be level 1, index 1 level 2 and so on, so gaps, duplicates and
  // swapped entries all fail here.
  if (d.LevelValue != expected)
    in.Field("LevelValue")
        .Fail("level " + std::to_string(d.LevelValue) + " stands where level " +
              std::to_string(expected) + " belongs (numbers run 1 upwards in order)");

  const JsonReader scene = in.Field("SceneTipe");
  d.SceneTipe = scene.Int(0, 1000);
  // A rule left empty skips its check; calling an empty std::function would throw instead.
  if (rules.isLevelScene && !rules.isLevelScene(d.SceneTipe))
    scene.Fail("scene " + std::to_string(d.SceneTipe) + " is not a level scene");
  d.LevelPurpose = in.Field("LevelPurpose").Int(0, 3);
  d.RequiredScore = in.Field("RequiredScore").Int(1, 1000000);
  d.Speed = in.Field("Speed").Int(1, 100);
  d.HardLevel = in.Field("HardLevel").Bool();
  if (in.Has("OnlyMoving")) d.OnlyMoving = in.Field("OnlyMoving").Bool();

  const JsonReader colors = in.Field("Colors");
  if (colors.ArraySize() != 3) colors.Fail("expected three colour indices");
  for (size_t i = 0; i < 3; ++i) d.Colors[i] = colors.Element(i).Int(0, 5);
  // Colours 2, 2, 5 are repeated but not oneColor, so they pass this check and can fail only the
  // combo one below.
  const bool oneColor = d.Colors[0] == d.Colors[1] && d.Colors[1] == d.Colors[2];
  if (oneColor && rules.needsTwoColors && rules.needsTwoColors(d))
    colors.Fail(
        "its road has pair gates or double switchers, which need two different "
        "colours");
  // A three-colour row deals the set out across the lanes in every order, so a repeated colour
  // sometimes stands on both outer lanes: 1.2 apart, no ball takes both, and in the combo goal
  // the one let by ends the run.
  const bool repeated =
      d.Colors[0] == d.Colors[1] || d.Colors[1] == d.Colors[2] || d.Colors[0] == d.Colors[2];
  if (d.LevelPurpose == kComboGoal && repeated && rules.hasThreeColorRows &&
      rules.hasThreeColorRows(d))
    colors.Fail(
        "a combo level whose road has three-colour rows needs three different colours, or a "
        "ball of the player's colour can stand out of reach");

  d.Clip = in.Field("Clip").Int(0, 5);
  const JsonReader distance = in.Field("Distance");
  d.Distance = static_cast<float>(distance.Number(0, 100));
  // Tested after the narrowing to float: a tiny positive number such as 1e-60 becomes 0 there and
  // is refused too.
  if (!(d.Distance > 0)) distance.Fail("expected a positive spacing");
  return d;
}

// Every problem inside a level also names the level, counted from 1 as the player sees it.
LevelDefinition ParseLevel(const JsonReader& in, size_t index, const LevelRules& rules) {
  try {
    return ParseLevelFields(in, index, rules);
  } catch (const ContentError& e) {
    // ContentError puts the file and path in front of its message, and the new error below does so
    // again. This rebuilds that prefix so it can be cut off, or the text would show it twice. A
    // problem at index 2 then reads "level 3: ..." after a single prefix.
    const std::string prefix = e.file() + ": " + (e.path().empty() ? "/" : e.path()) + ": ";
    std::string problem = e.what();
    if (problem.rfind(prefix, 0) == 0) problem.erase(0, prefix.size());
    throw ContentError(e.file(), e.path(), "level " + std::to_string(index + 1) + ": " + problem);
  }
}

}  // namespace

std::vector<LevelDefinition> ParseLevels(const std::string& file, const nlohmann::json& doc,
                                         const LevelRules& rules) {
  const JsonReader root(file, doc);
  root.AllowOnly({"levels"});
  const JsonReader list = root.Field("levels");
  const size_t count = list.ArraySize(kMaxLevels);
  if (count == 0) list.Fail("expected at least one level");
  std::vector<LevelDefinition> levels;
  levels.reserve(count);
  for (size_t i = 0; i < count; ++i) levels.push_back(ParseLevel(list.Element(i), i, rules));
  return levels;
}

std::vector<LevelDefinition> LoadLevels(const std::string& file, const LevelRules& rules) {
  // JsonReader keeps only a pointer to the document. The temporary lives until ParseLevels
  // returns, and the definitions hold their own values.
  return ParseLevels(file, JsonReader::ParseFile(file), rules);
}

namespace {

// Whether an item of one of the kinds rides on the lists the track generator picks for a level.
bool RoadCarries(const TrackData& track, const LevelDefinition& level,
                 std::initializer_list<ItemKind> kinds) {
  // Two lists are searched, one of each sort. A level with OnlyMoving set and LevelPurpose 2, for
  // example, is checked against onlyMoving and oneColorTransitions, and items in the other two
  // lists don't count.
  const bool onlyMoving = level.OnlyMoving;
  const bool oneColor = level.LevelPurpose == 2;
  const auto& ordinary = onlyMoving ? track.onlyMoving : track.ordinary;
  const auto& transitions = oneColor ? track.oneColorTransitions : track.transitions;
  for (const auto* list : {&ordinary, &transitions})
    for (const SegmentData& segment : *list)
      for (const ItemData& item : segment.items)
        for (ItemKind kind : kinds)
          if (item.kind == kind) return true;
  return false;
}

// Loaded once and shared by both road rules. The rules run only for a single-colour set or a combo
// level with a repeated colour, so other levels don't cause the track to load.
const TrackData& GameTrack() {
  static const TrackData track = LoadTrackData(ContentDataDir());
  return track;
}

}  // namespace

bool RoadNeedsTwoColors(const TrackData& track, const LevelDefinition& level) {
  return RoadCarries(track, level, {ItemKind::kPair, ItemKind::kDoubleSwitch});
}

bool RoadHasThreeColorRows(const TrackData& track, const LevelDefinition& level) {
  return RoadCarries(track, level, {ItemKind::kThreeColor});
}

LevelRules GameLevelRules() {
  LevelRules rules;
  // Registration is looked up when the rule is called, not when the rules are built.
  rules.isLevelScene = [](int index) {
    return index != scenes::kBoot && index != scenes::kMenu && index != scenes::kEndless &&
           engine::SceneManager::IsRegistered(index);
  };
  rules.needsTwoColors = [](const LevelDefinition& d) {
    return RoadNeedsTwoColors(GameTrack(), d);
  };
  rules.hasThreeColorRows = [](const LevelDefinition& d) {
    return RoadHasThreeColorRows(GameTrack(), d);
  };
  return rules;
}

std::string LevelsFile() {
  return ContentDataDir() + "/levels.json";
}

const std::vector<LevelDefinition>& GameLevels() {
  // If loading throws, the static stays unset and the next call tries again.
  static const std::vector<LevelDefinition> levels = LoadLevels(LevelsFile(), GameLevelRules());
  return levels;
}

// The pointer stays valid for the rest of the run, since the list is never changed after loading.
// The first call may load the file and so throw ContentError.
const LevelDefinition* FindLevel(int levelValue) {
  for (const LevelDefinition& d : GameLevels())
    if (d.LevelValue == levelValue) return &d;
  return nullptr;
}
