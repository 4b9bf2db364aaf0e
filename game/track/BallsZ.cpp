/*
 * Awake saves the row's local z and DistanceChange divides that saved value, so repeated calls do
 * not add up: 6 with divisor 2 gives 3 each time.
 */
#include "game/track/BallsZ.h"

#include "engine/scene/Transform.h"

float BallsZ::Divisor() {
  return Distance > 0 ? Distance : 1.0f;
}

void BallsZ::Awake() {
  baseZ = transform()->localPosition.z;
}

void BallsZ::DistanceChange() {
  engine::Vector3& p = transform()->localPosition;
  p.z = baseZ / Divisor();
}

void BallsZ::ResetStatics() {
  Distance = 0;
}
