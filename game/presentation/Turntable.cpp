/*
 * Each update turns the object by speed times unscaled frame time: half a second at 40 gives 20
 * degrees.
 */
#include "game/presentation/Turntable.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void Turntable::Update() {
  transform()->Rotate(engine::Vector3::up(), DegreesPerSecond * engine::Time::unscaledDeltaTime(),
                      engine::Space::Self);
}
