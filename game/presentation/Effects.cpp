/*
 * Animates small scene effects through independent components: some act each frame in Update,
 * others once in Start or when an animation event calls them.
 */
#include "game/presentation/Effects.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/gameplay/Score.h"
#include "game/services/Audio.h"

void ChildPartical::Start() {
  particle = GetComponent<engine::ParticleSystem>();
}

// Copied every frame, so a later change of the main system's start colour is followed.
void ChildPartical::Update() {
  engine::ParticleSystem* own = particle.get();
  const engine::ParticleSystem* main = mainparticle.get();
  if (own && main) own->startColor = main->startColor;
}

// A star number past the end of the colour list still bursts, in the system's present colour; a
// negative one bursts without a sound. Star 2 plays effect 7.
void PlayParticle::Play() {
  engine::ParticleSystem* ps = particle.get();
  const auto star = static_cast<size_t>(StarNumber);
  if (ps) {
    if (StarNumber >= 0 && star < Score::colorStatic.size())
      ps->startColor = Score::colorStatic[star];
    ps->Play();
  }
  // The star sounds follow the five effects before them in the list; each starts from its top,
  // though the source still plays the star before it.
  if (StarNumber >= 0) Audio::PlayEffect(Audio::StaticAudioCurrency, StarNumber + 5);
}

void Crown::PlayParticle() {
  if (engine::ParticleSystem* ps = CrownParticle.get()) ps->Play();
}

void SkyBoxRotate::Start() {
  Randomize = engine::Random::Range(0, 6);
  switch (Randomize) {
    case 0:
      Rotation = 171;
      break;
    case 1:
      Rotation = 0;
      break;
    case 2:
      Rotation = 83;
      break;
    case 3:
      Rotation = 286;
      break;
    default:
      break;  // 4 and 5 keep the scene's angle
  }
  // Written for draws 4 and 5 too, so the sky gets the scene's Rotation value instead of an angle
  // left in the material.
  if (engine::Material* sky = engine::RenderSettings::skybox.get())
    sky->SetFloat("_Rotation", static_cast<float>(Rotation));
}

void Rotation::Update() {
  transform()->Rotate(engine::Vector3::up(), Speed * engine::Time::deltaTime(),
                      engine::Space::Self);
}

void BillBoard::Update() {
  // Takes the camera's rotation rather than aiming at its position, so pictures stay parallel to
  // the view wherever they stand.
  if (const engine::Camera* camera = engine::Camera::main())
    transform()->SetRotation(camera->transform()->rotation());
}
