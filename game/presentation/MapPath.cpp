/*
 * Dims the beads above the current level once, then disables itself, since another pass would
 * multiply 0.25 down to 0.0625.
 */
#include "game/presentation/MapPath.h"

#include "game/meta/MapManager.h"

void MapPath::LateUpdate() {
  for (const Bead& bead : beads)
    if (engine::Image* image = bead.image.get(); image && bead.level > MapManager::CurrentLevel)
      image->color.a *= unreachedAlpha;
  SetEnabled(false);
}
