#pragma once
// Prefab recipes for the road: segment templates built from the track data, piece templates,
// the bonus pickups and the road tile.

#include "content/loader/TrackData.h"
#include "game/track/Templates.h"

struct BonusTemplates {
  engine::PrefabPtr white, doubleScore, slowDown, currency, rewardBox;
};

struct TrackPrefabs {
  PrefabList ordinary, onlyMoving, transitions, oneColorTransitions;
  PrefabList ramps, slides, currencys;
  BonusTemplates bonuses;
  engine::PrefabPtr roadTile;
};

// Builds the recipes for loaded track data.
TrackPrefabs MakeTrackPrefabs(const TrackData& data);
engine::PrefabPtr MakeSegmentPrefab(const SegmentData& segment, const BonusTemplates& bonuses);

// The checked-in content, loaded and validated once per process (throws ContentError).
const TrackPrefabs& GameTrackPrefabs();

// Lane index (-1, 0, 1) to x.
inline float LaneX(int lane) {
  return 0.6f * static_cast<float>(lane);
}
