#pragma once
// The track generator: keeps the road built ahead of the camera out of pooled segments,
// interleaving transitions at a rising chance, and switches off the oldest segment.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/track/PieceType.h"
#include "game/track/Templates.h"

class Segment;
class Piece;

class LevelManager : public engine::Component {
 public:
  static inline engine::Ref<LevelManager> Instance;
  static inline float DISTANCE_BEFORE_SPAWN = 20.0f;
  static inline int MAX_SEGMENTS_ON_SCREEN = 8;
  static inline bool isOnlyMooving = false;
  static inline bool isOneColor = false;
  // Every start gives the player time to see the ball and react: the first segment begins so
  // far ahead that no ball row is within reach for this long at the start speed, nor before the
  // scene's cover has faded.
  static constexpr float kClearStartSeconds = 1.5f;
  // How near a row's centre comes to the ball's centre when they touch (the ball's radius and
  // the gate ball's trigger), with room to spare.
  static constexpr float kTouchReach = 0.5f;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set piece templates, one list per kind.
  PrefabList ramps;
  PrefabList slides;
  PrefabList currencys;

  std::vector<engine::Ref<Piece>> pieces;
  PrefabList availableSegments;
  PrefabList availableTransitions;
  std::vector<engine::Ref<Segment>> segments;
  engine::Ref<engine::Transform> cameraTransform;
  int activeSegmentCount = 0;
  int regularSinceTransition = 0;
  float nextSpawnZ = 0;

  // Copies made ahead of need, per template, so the ride itself never has to make one: as
  // many of each segment as a long run has been seen to need, and of each piece twice as many
  // as there are spawners of its kind in one copy of every segment. The generator still makes
  // its instances when the road asks for them; each one is then a stocked copy renewed in place.
  static constexpr int kSegmentCopies = 5;
  static constexpr int kTransitionCopies = 3;

  void Awake() override;
  void Update() override;

  // Where the first segment starts: the clear road in front of the ball at the run's start.
  static float RunUp();

  void SpawnNext();
  void SpawnRegular();
  void SpawnTransition();
  Segment* GetSegment(int id, bool transition);
  Piece* GetPiece(PieceType type, int visualIndex);
  const PrefabList* PieceList(PieceType type) const;

  // Whether a transition follows an ordinary segment, for the draw r in [0, 1].
  static bool TransitionFollows(int regularSinceTransition, float r) {
    return r < static_cast<float>(regularSinceTransition) * 0.25f;
  }

 private:
  void Place(Segment& segment, bool divideLength);
  void StockPools();
};
