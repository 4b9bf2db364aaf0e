#include "content/scenes/RunScene.h"

#include "engine/scene/Scene.h"

void BuildRunScene(engine::Scene& /*scene*/, RunLook /*look*/) {}
