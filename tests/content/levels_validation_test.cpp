/*
 * Checks that level and skin files are either read faithfully or refused with an error that says
 * where and why. The parsing tests build a small valid document in memory, change one thing in it
 * and hand it to the parser, so a refusal can be put down to that change. The rules about colours
 * depend on the road, so the level parser gets them as callbacks; here these are stubs, and the
 * real road checks are tested apart on a hand-made track. The shipped skins file is loaded too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/data/Levels.h"
#include "content/data/Skins.h"
#include "content/loader/ContentDirectory.h"
#include "content/loader/ContentError.h"
#include "content/loader/TrackData.h"

namespace {

using nlohmann::json;

// A valid level of the plainest kind. Its colours 0, 2, 0 are two different ones with a repeat:
// enough for pair gates, too few for a combo goal on a road with three-colour rows.
json Level(int n) {
  return {{"LevelValue", n},      {"SceneTipe", 2}, {"LevelPurpose", 0},
          {"RequiredScore", 300}, {"Speed", 6},     {"HardLevel", false},
          {"Colors", {0, 2, 0}},  {"Clip", 0},      {"Distance", 1.0}};
}

json ThreeLevels() {
  return {{"levels", {Level(1), Level(2), Level(3)}}};
}

// The strictest answers: every road needs two colours and has three-colour rows, so the colour
// checks apply to each level unless a test loosens them. Scenes 2 to 4 count as level scenes,
// which leaves 1 and 5 for the refusal cases.
LevelRules Rules() {
  LevelRules r;
  r.isLevelScene = [](int i) { return i >= 2 && i <= 4; };
  r.needsTwoColors = [](const LevelDefinition&) { return true; };
  r.hasThreeColorRows = [](const LevelDefinition&) { return true; };
  return r;
}

TEST(LevelsFile, ReadsEveryField) {
  json doc = ThreeLevels();
  // Every value but the number differs from the template's, so a field that was skipped or mixed
  // up would show. The number has to stay 2, as levels must be in order.
  doc["levels"][1] = {{"LevelValue", 2},     {"SceneTipe", 4}, {"LevelPurpose", 3},
                      {"RequiredScore", 90}, {"Speed", 11},    {"HardLevel", true},
                      {"Colors", {5, 1, 4}}, {"Clip", 5},      {"Distance", 1.25}};
  const auto levels = ParseLevels("levels.json", doc, Rules());
  ASSERT_EQ(levels.size(), 3u);
  const LevelDefinition& d = levels[1];
  EXPECT_EQ(d.LevelValue, 2);
  EXPECT_EQ(d.SceneTipe, 4);
  EXPECT_EQ(d.LevelPurpose, 3);
  EXPECT_EQ(d.RequiredScore, 90);
  EXPECT_EQ(d.Speed, 11);
  EXPECT_TRUE(d.HardLevel);
  EXPECT_EQ(d.Colors, (std::array<int, 3>{5, 1, 4}));
  EXPECT_EQ(d.Clip, 5);
  EXPECT_FLOAT_EQ(d.Distance, 1.25f);
}

// One way to spoil the valid document and the error it must raise. Paths count from zero while
// messages count levels from one, so /levels/1 goes with "level 2".
struct Broken {
  const char* what;
  std::function<void(json&)> damage;
  const char* path;     // where the error points
  const char* mention;  // and a word it must say
};

TEST(LevelsFile, ErrorsNameTheLevelAndTheField) {
  const Broken cases[] = {
      {"number out of order", [](json& d) { d["levels"][1]["LevelValue"] = 3; },
       "/levels/1/LevelValue", "level 2"},
      {"goal kind 4", [](json& d) { d["levels"][2]["LevelPurpose"] = 4; }, "/levels/2/LevelPurpose",
       "level 3"},
      {"colour 6", [](json& d) { d["levels"][0]["Colors"][1] = 6; }, "/levels/0/Colors/1",
       "level 1"},
      {"negative colour", [](json& d) { d["levels"][0]["Colors"][2] = -1; }, "/levels/0/Colors/2",
       "0 to 5"},
      {"two colours given",
       [](json& d) {
         // With the wrong number of colours the error points at the whole list; a colour out of
         // range points at its own element.
         d["levels"][1]["Colors"] = {1, 2};
       },
       "/levels/1/Colors", "three"},
      {"one colour on a road with pair gates",
       [](json& d) {
         d["levels"][1]["Colors"] = {4, 4, 4};
       },
       "/levels/1/Colors", "two different"},
      {"combo goal with a repeated colour on a road with three-colour rows",
       [](json& d) {
         // The goal kind has to change as well, since the three-colour rule concerns combo goals,
         // kind 1. The colours 1, 5, 5 still satisfy the two-colour rule, so only the stricter one
         // can refuse them.
         d["levels"][2]["LevelPurpose"] = 1;
         d["levels"][2]["Colors"] = {1, 5, 5};
       },
       "/levels/2/Colors", "three different colours"},
      {"scene that plays no level", [](json& d) { d["levels"][2]["SceneTipe"] = 5; },
       "/levels/2/SceneTipe", "not a level scene"},
      {"the menu as a level scene", [](json& d) { d["levels"][0]["SceneTipe"] = 1; },
       "/levels/0/SceneTipe", "level 1"},
      {"clip 6", [](json& d) { d["levels"][1]["Clip"] = 6; }, "/levels/1/Clip", "0 to 5"},
      {"zero spacing", [](json& d) { d["levels"][1]["Distance"] = 0; }, "/levels/1/Distance",
       "positive"},
      {"negative spacing", [](json& d) { d["levels"][1]["Distance"] = -1.5; }, "/levels/1/Distance",
       "level 2"},
      {"speed as text", [](json& d) { d["levels"][2]["Speed"] = "fast"; }, "/levels/2/Speed",
       "integer"},
      {"missing field", [](json& d) { d["levels"][1].erase("RequiredScore"); },
       "/levels/1/RequiredScore", "missing"},
      {"misspelt field", [](json& d) { d["levels"][0]["Sped"] = 6; }, "/levels/0/Sped",
       "not a known field"},
      {"hard flag as a number", [](json& d) { d["levels"][0]["HardLevel"] = 1; },
       "/levels/0/HardLevel", "true or false"},
      {"no levels", [](json& d) { d["levels"] = json::array(); }, "/levels", "at least one"},
      {"levels not a list", [](json& d) { d["levels"] = 3; }, "/levels", "array"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh document for each case keeps one case's damage out of the next.
    json doc = ThreeLevels();
    c.damage(doc);
    try {
      ParseLevels("levels.json", doc, Rules());
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "levels.json");
      EXPECT_EQ(e.path(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
  }
}

// What the colour checks let through: each case is a document a rule above refuses, on a road
// where that rule does not apply.
TEST(LevelsFile, ColorRulesHoldOnlyWhereTheRoadNeedsThem) {
  struct Allowed {
    const char* what;
    std::function<void(json&, LevelRules&)> change;
  };
  const Allowed cases[] = {
      {"one colour on a road without pair gates",
       [](json& d, LevelRules& r) {
         d["levels"][1]["Colors"] = {4, 4, 4};
         // Only level 2 is let off; levels 1 and 3 are still held to two colours and pass with 0,
         // 2, 0.
         r.needsTwoColors = [](const LevelDefinition& l) { return l.LevelValue != 2; };
       }},
      {"combo goals with a repeated colour, one on a road without three-colour rows",
       [](json& d, LevelRules& r) {
         d["levels"][1]["LevelPurpose"] = 1;  // every level repeats a colour
         d["levels"][2]["LevelPurpose"] = 1;
         // Level 3 is a combo level whose road still has three-colour rows, so it needs three
         // different colours. Level 2 keeps its repeated 0 and passes because its road is exempt.
         d["levels"][2]["Colors"] = {0, 2, 1};
         r.hasThreeColorRows = [](const LevelDefinition& l) { return l.LevelValue != 2; };
       }},
  };
  for (const Allowed& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = ThreeLevels();
    LevelRules rules = Rules();
    c.change(doc, rules);
    const auto levels = ParseLevels("levels.json", doc, rules);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].Colors,
              (std::array<int, 3>{doc["levels"][1]["Colors"][0], doc["levels"][1]["Colors"][1],
                                  doc["levels"][1]["Colors"][2]}));
  }
}

TEST(LevelsFile, UnreadableFilesNameThemselves) {
  // The try block below would pass silently if nothing were thrown, so the throw itself is
  // required here first.
  EXPECT_THROW(LoadLevels("/nonexistent/levels.json", Rules()), ContentError);
  try {
    LoadLevels("/nonexistent/levels.json", Rules());
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "/nonexistent/levels.json");
  }
}

}  // namespace

namespace {

// Each list of the track holds different item kinds, so the answers show which lists were looked
// at for a level.
TEST(LevelsFile, RoadChecksLookAtTheListsTheLevelRides) {
  auto segment = [](ItemKind kind) {
    SegmentData s;
    s.items.push_back(ItemData{kind});
    return s;
  };
  TrackData track;
  track.ordinary = {segment(ItemKind::kSingle), segment(ItemKind::kPair),
                    segment(ItemKind::kThreeColor)};
  track.onlyMoving = {segment(ItemKind::kFiveWide)};
  track.transitions = {segment(ItemKind::kDoubleSwitch)};
  track.oneColorTransitions = {segment(ItemKind::kSingle)};

  struct Case {
    int number, purpose;
    bool twoColors, threeColorRows;
  };
  // Level 2 rides the ordinary list, with its pair and three-colour items. Level 30 rides
  // onlyMoving: for kind 0 the double switch among the transitions calls for two colours, while
  // for kind 2 the one-colour transitions replace it and nothing does. Level 41 shows that kind 2
  // on the ordinary list still meets the pair.
  for (const Case c : {Case{2, 0, true, true}, Case{30, 0, true, false}, Case{30, 2, false, false},
                       Case{41, 2, true, true}}) {
    LevelDefinition d;
    d.LevelValue = c.number;
    d.LevelPurpose = c.purpose;
    d.OnlyMoving = c.number % 10 == 0;  // as the shipped levels 30, 40 and 50
    EXPECT_EQ(RoadNeedsTwoColors(track, d), c.twoColors) << c.number << " kind " << c.purpose;
    EXPECT_EQ(RoadHasThreeColorRows(track, d), c.threeColorRows)
        << c.number << " kind " << c.purpose;
  }
  // With a plain switch in place of the double one, an only-moving level no longer needs two
  // colours.
  track.transitions = {segment(ItemKind::kSwitch)};
  LevelDefinition fifty;
  fifty.LevelValue = 50;
  fifty.OnlyMoving = true;
  EXPECT_FALSE(RoadNeedsTwoColors(track, fifty));
}

}  // namespace

namespace {

// A skins file that breaks a rule names the path and the rule.
TEST(SkinsFile, TheGameFileLoadsAndBrokenFilesSayWhatIsWrong) {
  const SkinsData game = LoadSkins(ContentDataDir() + "/skins.json");
  EXPECT_GE(game.skins.size(), 12u);
  EXPECT_GE(game.milestones.size(), 5u);

  // The three skins are got in different ways: A has no price, B is sold for 5 and C, at index 2,
  // is the milestone's prize. Several cases below break a rule through these roles.
  const nlohmann::json good = nlohmann::json::parse(R"({
    "skins": [{"name": "A", "mesh": "Sphere", "sprite": "a", "tile": "#102030"},
              {"name": "B", "mesh": "SkinGem", "sprite": "b", "tile": "#102030", "price": 5},
              {"name": "C", "mesh": "SkinCube", "sprite": "c", "tile": "#102030"}],
    "milestones": [{"scoreNeed": 100, "skin": 2}],
    "endlessColors": [0, 1, 2]})");
  // The unchanged document must pass, or the refusals below would prove nothing.
  EXPECT_NO_THROW(ParseSkins("skins.json", good));
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* says;
  };
  // Giving B a box clashes with its price, and making B the milestone's prize clashes with its
  // being sold. Skin 7 is past the end of a list of three.
  const Case cases[] = {
      {"/skins/1/mesh", "Teapot", "unknown mesh"},
      {"/skins/2/mesh", "SkinGem", "another skin has this mesh"},
      {"/skins/1/box", true, "either sold or found in boxes"},
      {"/skins/0/tile", "red", "#rrggbb"},
      {"/milestones/0/skin", 1, "won only there"},
      {"/milestones/0/skin", 7, "expected"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = good;
    // Assigning through the pointer adds a key that is not there yet, as box is for B, and
    // otherwise replaces the value.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      ParseSkins("skins.json", doc);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
