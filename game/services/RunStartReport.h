#pragma once
// Reports each run's start to the analytics log ("LevelStarted", with the level number and the
// goal kind), so the log's summary can set the levels started beside those completed and failed.

#include "engine/scene/Component.h"

class RunStartReport : public engine::Component {
 public:
  void Start() override;
};
