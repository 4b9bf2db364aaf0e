#pragma once
// Small effects that give the scenes motion and sparkle: particles copying another system's
// colour, the star and crown bursts of the result, the randomly turned sky, spinning props and
// pictures that always face the camera.

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ChildPartical : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::ParticleSystem> mainparticle;  // scene-set
  void Start() override;
  void Update() override;
};

// A result star's burst, in that star's colour and with its sound.
class PlayParticle : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::ParticleSystem> particle;
  int StarNumber = 0;  // 0, 1 or 2
  // Called by animation events.
  void Play();
};

class Crown : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> CrownParticle;  // scene-set
  // Called by animation events.
  void PlayParticle();
};

// Turns the scene's sky by one of a few angles; draws 4 and 5 keep the scene's own angle.
class SkyBoxRotate : public engine::Component {
 public:
  int Rotation = 0;  // scene-set fallback, degrees
  int Randomize = 0;
  void Start() override;
};

// Spins its object about its own up axis on the game clock.
class Rotation : public engine::Component {
 public:
  float Speed = 0;  // scene-set, degrees per second
  void Update() override;
};

// Keeps its object turned the way the main camera looks.
class BillBoard : public engine::Component {
 public:
  void Update() override;
};
