#pragma once
// The road's content as the scene author writes it: segment templates for the four lists and
// the piece templates, read from content/data/segments.json and pieces.json and validated.

#include <string>
#include <string_view>
#include <vector>

#include "game/track/PieceType.h"

enum class ItemKind {
  kSingle,        // a single gate on a random (or given) lane
  kPair,          // a pair gate and its fixed partner on two random lanes
  kFiveWide,      // a five-wide row: three sliding groups 4 units apart
  kThreeColor,    // a three-colour row with its three followers
  kSwitch,        // a single colour switcher
  kDoubleSwitch,  // two switchers side by side
  kCurrency,      // a currency coin on its strip
  kRamp,          // a ramp with a jump pad
  kSlide,         // a slide
  kBonus,         // a road-side bonus spawner
};

inline constexpr int kRandomLane = 99;

struct ItemData {
  ItemKind kind = ItemKind::kSingle;
  float z = 0;
  int lane = kRandomLane;  // -1 left, 0 centre, 1 right
  int lane2 = 1;           // the second switcher of a double switcher
};

struct SegmentData {
  std::string name;
  float length = 16;
  bool distanceChanged = true;
  std::vector<ItemData> items;
};

struct PieceData {
  std::string name;
  PieceType type = PieceType::none;
  int visualIndex = 0;
  float width = 0.5f;
};

struct TrackData {
  std::vector<SegmentData> ordinary, onlyMoving, transitions, oneColorTransitions;
  std::vector<PieceData> ramps, slides, currencys;
};

// The span along the track a gate row occupies (a five-wide row covers its three groups).
float ItemDepth(const ItemData& item);
bool IsGateRow(ItemKind kind);

// Reads and validates both files; a problem throws ContentError naming the file and the path.
TrackData LoadTrackData(const std::string& dataDir);
TrackData ParseTrackData(const std::string& segmentsFile, std::string_view segmentsJson,
                         const std::string& piecesFile, std::string_view piecesJson);
