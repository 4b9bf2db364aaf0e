/*
 * Turns the segment and piece JSON into a TrackData and refuses content that breaks the road's
 * rules. LoadTrackData reads both files and hands their texts to ParseTrackData, which takes the
 * segment lists through ParseSegmentList, ParseSegment and ParseItem, then the piece lists through
 * ParsePieceList. A segment's length is parsed before its items because it bounds their positions,
 * and CheckFairPath runs once the whole item list is there. Checks report through Fail on the
 * reader of the offending value or list, and the code after them relies on Fail not returning.
 */
#include "content/loader/TrackData.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/loader/JsonReader.h"

namespace {

// Rows closer than this are not a fair choice at the top speed of 12: the ball needs about a
// third of a second to change lanes.
constexpr float kMinRowSpacing = 4.0f;
// A row this close to a segment's ends keeps the spacing across the seam to the next segment.
constexpr float kRowMargin = 2.0f;
// Three groups 4 units apart leave two gaps, so the row spans 2 x 4 = 8 units.
constexpr float kFiveWideDepth = 8.0f;
// A segment is at most 200 units long and rows stand 4 apart, so a few dozen items fill one;
// lists of a few dozen segments already give every road its variety.
constexpr size_t kMaxItemsPerSegment = 64;
constexpr size_t kMaxSegmentsPerList = 100;
constexpr size_t kMaxPiecesPerList = 100;

struct KindName {
  std::string_view name;
  ItemKind kind;
};
// Spellings match exactly, case included. A new kind needs a row here, its name in ParseKind's
// message and a look at ParseItem's switch, whose default demands a fixed lane.
constexpr KindName kKinds[] = {
    {"single", ItemKind::kSingle},     {"pair", ItemKind::kPair},
    {"fiveWide", ItemKind::kFiveWide}, {"threeColor", ItemKind::kThreeColor},
    {"switch", ItemKind::kSwitch},     {"doubleSwitch", ItemKind::kDoubleSwitch},
    {"currency", ItemKind::kCurrency}, {"ramp", ItemKind::kRamp},
    {"slide", ItemKind::kSlide},       {"bonus", ItemKind::kBonus},
};

ItemKind ParseKind(const JsonReader& r) {
  const std::string name = r.String();
  for (const auto& k : kKinds)
    if (k.name == name) return k.kind;
  r.Fail("unknown item kind \"" + name +
         "\" (expected single, pair, fiveWide, threeColor, switch, doubleSwitch, currency, ramp, "
         "slide or bonus)");
}

// "random" becomes kRandomLane, 99, which lies outside -1..1 and so can't clash with a fixed lane.
// With randomAllowed false, a string goes on to the integer check like other values.
int ParseLane(const JsonReader& r, bool randomAllowed) {
  if (randomAllowed && r.value().is_string()) {
    if (r.String() == "random") return kRandomLane;
    r.Fail("expected -1, 0, 1 or \"random\"");
  }
  return r.Int(-1, 1);
}

ItemData ParseItem(const JsonReader& r, float length) {
  r.AllowOnly({"kind", "z", "lane", "lanes"});
  ItemData item;
  item.kind = ParseKind(r.Field("kind"));
  // Bounds only the row's start; its far end is checked once the kind, and so the depth, is known.
  item.z = static_cast<float>(r.Field("z").Number(0, length));
  switch (item.kind) {
    case ItemKind::kSingle:
      // A single gate may leave its lane out, which means the same as "random".
      item.lane = r.Has("lane") ? ParseLane(r.Field("lane"), true) : kRandomLane;
      break;
    case ItemKind::kPair:
    case ItemKind::kFiveWide:
    case ItemKind::kThreeColor:
      if (r.Has("lane") || r.Has("lanes"))
        r.Fail("a " + r.Field("kind").String() + " row spans the road and takes no lane");
      break;
    case ItemKind::kDoubleSwitch: {
      const JsonReader lanes = r.Field("lanes");
      if (lanes.ArraySize() != 2) lanes.Fail("expected two lanes");
      item.lane = lanes.Element(0).Int(-1, 1);
      item.lane2 = lanes.Element(1).Int(-1, 1);
      if (item.lane == item.lane2) lanes.Fail("the two switchers need two different lanes");
      break;
    }
    // Switches, coins, ramps, slides and bonuses must name a fixed lane; "random" is not accepted
    // for them.
    default:
      item.lane = ParseLane(r.Field("lane"), false);
      break;
  }
  // Only a five-wide row can trip this, as the other depths are 0: in a segment of length 16, one
  // at z = 9 would end at 17.
  if (item.z + ItemDepth(item) > length) r.Field("z").Fail("the row runs past the segment's end");
  return item;
}

// The reader and the parsed segment describe the same items at the same indices; the reader is
// there so that a message can point at the item in the file.
void CheckFairPath(const JsonReader& items, const SegmentData& s) {
  // Gate rows in order along the track must leave room to change lanes between them, also
  // across the seam to whatever segment follows.
  std::vector<std::pair<float, float>> rows;  // start, end
  for (size_t i = 0; i < s.items.size(); ++i) {
    const ItemData& it = s.items[i];
    if (!IsGateRow(it.kind)) continue;
    // In a segment of length 16 a single row may stand from 2 to 14 and a five-wide row may start
    // from 2 to 6. Two margins of 2 add up to the 4 units of kMinRowSpacing across a seam.
    if (it.z < kRowMargin || it.z + ItemDepth(it) > s.length - kRowMargin)
      items.Element(i).Field("z").Fail("a gate row must stay " + std::to_string(int(kRowMargin)) +
                                       " units from the segment's ends");
    rows.emplace_back(it.z, it.z + ItemDepth(it));
  }
  // Items may be listed in any order, so rows are sorted by start before neighbours are compared.
  // The gap runs from one row's end to the next one's start: after a five-wide row at 2, which
  // ends at 10, a row at 13 fails and one at 14 passes. Two rows at the same z fail too.
  std::sort(rows.begin(), rows.end());
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].first - rows[i - 1].second < kMinRowSpacing)
      items.Fail("gate rows at z = " + std::to_string(rows[i - 1].first) + " and " +
                 std::to_string(rows[i].first) + " are closer than " +
                 std::to_string(int(kMinRowSpacing)) + " units: no fair choice at speed 12");
  // Switchers, pads and pickups must not sit inside a row, where they would hide a ball.
  for (size_t i = 0; i < s.items.size(); ++i) {
    const ItemData& it = s.items[i];
    // The limits themselves are allowed: beside a row at z = 6, an item at 5 or 7 passes and one
    // at 5.5 fails, whatever its lane.
    if (IsGateRow(it.kind)) continue;
    for (const auto& [a, b] : rows)
      if (it.z > a - 1.0f && it.z < b + 1.0f)
        items.Element(i).Field("z").Fail("lies within a unit of a gate row");
  }
}

// Which extra checks a list's segments get; kOrdinary and kTransition add none to the common ones.
enum class ListRule { kOrdinary, kOnlyMoving, kTransition, kOneColor };

SegmentData ParseSegment(const JsonReader& r, ListRule rule) {
  r.AllowOnly({"name", "length", "distanceChanged", "items"});
  SegmentData s;
  s.name = r.Field("name").String();
  s.length = static_cast<float>(r.Field("length").Number(4, 200));
  s.distanceChanged = r.BoolOr("distanceChanged", true);
  const JsonReader items = r.Field("items");
  const size_t count = items.ArraySize(kMaxItemsPerSegment);
  for (size_t i = 0; i < count; ++i) s.items.push_back(ParseItem(items.Element(i), s.length));
  CheckFairPath(items, s);
  const auto has = [&](ItemKind k) {
    return std::any_of(s.items.begin(), s.items.end(),
                       [k](const ItemData& d) { return d.kind == k; });
  };
  if (rule == ListRule::kOnlyMoving) {
    for (size_t i = 0; i < s.items.size(); ++i)
      if (IsGateRow(s.items[i].kind) && s.items[i].kind != ItemKind::kFiveWide)
        items.Element(i).Field("kind").Fail("the only-moving track holds only five-wide rows");
    // The loop above also passes a segment with no gate rows at all, so the presence of a
    // five-wide row needs its own check.
    if (!has(ItemKind::kFiveWide)) items.Fail("an only-moving segment needs a five-wide row");
  }
  if (rule == ListRule::kOneColor)
    for (size_t i = 0; i < s.items.size(); ++i)
      if (s.items[i].kind == ItemKind::kSwitch || s.items[i].kind == ItemKind::kDoubleSwitch)
        items.Element(i).Field("kind").Fail(
            "one-colour transitions carry no switchers: the ball keeps its colour there");
  return s;
}

// An empty list is refused, so a TrackData that comes back has at least one segment in each of its
// four lists.
std::vector<SegmentData> ParseSegmentList(const JsonReader& root, std::string_view key,
                                          ListRule rule) {
  const JsonReader list = root.Field(key);
  const size_t count = list.ArraySize(kMaxSegmentsPerList);
  if (count == 0) list.Fail("needs at least one segment");
  std::vector<SegmentData> out;
  for (size_t i = 0; i < count; ++i) out.push_back(ParseSegment(list.Element(i), rule));
  return out;
}

// The type comes in twice: typeName is the spelling the file must use, type the value stored in
// the piece.
std::vector<PieceData> ParsePieceList(const JsonReader& root, std::string_view key, PieceType type,
                                      std::string_view typeName) {
  const JsonReader list = root.Field(key);
  const size_t count = list.ArraySize(kMaxPiecesPerList);
  if (count == 0) list.Fail("needs at least one piece");
  std::vector<PieceData> out;
  for (size_t i = 0; i < count; ++i) {
    const JsonReader r = list.Element(i);
    r.AllowOnly({"name", "type", "visualIndex", "width"});
    PieceData p;
    p.name = r.Field("name").String();
    if (r.Field("type").String() != typeName)
      r.Field("type").Fail("a piece in \"" + std::string(key) + "\" must have type \"" +
                           std::string(typeName) + "\"");
    p.type = type;
    p.visualIndex = r.Field("visualIndex").Int(0, 1000);
    // This is the check that binds, since a list's position limit is far below 1000: the third
    // piece must carry visualIndex 2. Inserting or removing a piece means renumbering those after
    // it.
    if (p.visualIndex != static_cast<int>(i))
      r.Field("visualIndex")
          .Fail("must equal the piece's position in its list (" + std::to_string(i) +
                "), or pooled pieces never match");
    // The default repeats PieceData's own 0.5; keep the two equal.
    p.width = static_cast<float>(r.NumberOr("width", 0.5, 0.1, 1.2));
    out.push_back(std::move(p));
  }
  return out;
}

// Reads the whole file into memory. A file that can't be opened is reported here, before there is
// JSON to point into.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file, "", "cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Decides what counts as a row for the spacing check, the clearance around rows and the
// only-moving rule, so a new gate kind left out here would escape all three.
bool IsGateRow(ItemKind kind) {
  return kind == ItemKind::kSingle || kind == ItemKind::kPair || kind == ItemKind::kFiveWide ||
         kind == ItemKind::kThreeColor;
}

// Rows other than five-wide are treated as a point on the track: their end equals their start.
float ItemDepth(const ItemData& item) {
  return item.kind == ItemKind::kFiveWide ? kFiveWideDepth : 0.0f;
}

// Works on texts, with the file names passed along for the readers, so content can be parsed
// without touching the disk. Segments are finished first, so when both texts have a problem the
// one in the segments is reported.
TrackData ParseTrackData(const std::string& segmentsFile, std::string_view segmentsJson,
                         const std::string& piecesFile, std::string_view piecesJson) {
  TrackData data;
  const nlohmann::json segments = JsonReader::ParseText(segmentsFile, segmentsJson);
  const JsonReader s(segmentsFile, segments);
  s.AllowOnly({"ordinary", "onlyMoving", "transitions", "oneColorTransitions"});
  data.ordinary = ParseSegmentList(s, "ordinary", ListRule::kOrdinary);
  data.onlyMoving = ParseSegmentList(s, "onlyMoving", ListRule::kOnlyMoving);
  data.transitions = ParseSegmentList(s, "transitions", ListRule::kTransition);
  data.oneColorTransitions = ParseSegmentList(s, "oneColorTransitions", ListRule::kOneColor);

  const nlohmann::json pieces = JsonReader::ParseText(piecesFile, piecesJson);
  const JsonReader p(piecesFile, pieces);
  p.AllowOnly({"ramps", "slides", "currencys"});
  data.ramps = ParsePieceList(p, "ramps", PieceType::ramp, "ramp");
  data.slides = ParsePieceList(p, "slides", PieceType::slide, "slide");
  data.currencys = ParsePieceList(p, "currencys", PieceType::currency, "currency");
  return data;
}

// Both files are read before parsing starts. C++ leaves the order of the two reads open, so if
// both are missing, either may be the one named.
TrackData LoadTrackData(const std::string& dataDir) {
  const std::string segments = dataDir + "/segments.json";
  const std::string pieces = dataDir + "/pieces.json";
  return ParseTrackData(segments, ReadFile(segments), pieces, ReadFile(pieces));
}
