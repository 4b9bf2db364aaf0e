#pragma once
// A stretch of road of known length, made from a template and pooled by the generator.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BallsZ;
class PieceSpawner;

class Segment : public engine::Component {
 public:
  Segment() { receivesFrameHooks_ = false; }

  int SegId() const { return segId_; }
  void SetSegId(int id) { segId_ = id; }

  bool transition = false;
  // Scene-set.
  bool DistanceChanged = false;
  float lenght = 10.0f;
  std::vector<engine::Ref<BallsZ>> ballsz;

  std::vector<engine::Ref<PieceSpawner>> spawners;

  void Awake() override;
  void Spawn();
  void DeSpawn();

  // Room for the spawners Awake gathers.
  void ReserveSpawners(size_t count) {
    spawners.reserve(count);
    found_.reserve(count);
  }
  // A recycled segment keeps the room of its lists.
  struct Buffers {
    std::vector<engine::Ref<BallsZ>> ballsz;
    std::vector<engine::Ref<PieceSpawner>> spawners;
    std::vector<PieceSpawner*> found;
  };
  Buffers SpareBuffers();
  void ReuseBuffers(Buffers room);

 private:
  int segId_ = 0;
  std::vector<PieceSpawner*> found_;  // Awake's search, kept for its room
};
