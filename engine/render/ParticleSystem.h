#pragma once
// Camera-facing particles. The system simulates itself on the game clock with a fixed pool
// (no allocation after creation); the window draws the live particles.
//
// A system on a widget can live on its canvas instead of in the world (canvasSpace): particles
// then start at the widget's centre, move in canvas units (startSpeed and startSize are canvas
// units), spread in the canvas's plane, and the window draws them with that canvas, in the
// widget's place in the drawing order: over the widgets drawn before it, under those after it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  static constexpr int kMaxParticles = 256;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size;
    float age;
    float lifetime;
  };

  // Settings as the game changes them.
  Color startColor = Color::white();
  float startSpeed = 2.0f;
  float startLifetime = 1.0f;
  float startSize = 0.1f;
  float duration = 1.0f;  // seconds of emission per play
  bool loop = false;
  float emissionRate = 30;  // particles per second while emitting
  int burst = 0;            // particles emitted at once on Play
  float spread = 1.0f;      // 0 = straight along the object's forward, 1 = all directions
  bool worldSpace = true;
  bool canvasSpace = false;  // drawn on the widget's canvas; positions relative to its centre
  bool playOnAwake = false;
  MaterialPtr sharedMaterial;

  void Play();
  void Stop();   // stops emitting; live particles fade out
  void Clear();  // removes live particles
  bool isPlaying() const { return emitting_; }
  bool isAlive() const { return emitting_ || count_ > 0; }
  int particleCount() const { return count_; }
  const Particle& particle(int i) const { return particles_[static_cast<size_t>(i)]; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Every awake particle system, in creation order; the window draws the active ones.
  static const std::vector<ParticleSystem*>& all() { return all_; }
  // Particle directions start again from the first draw of their own generator.
  static void ResetSeed();

 private:
  static inline std::vector<ParticleSystem*> all_;
  void Emit(int n);
  std::array<Particle, kMaxParticles> particles_{};
  int count_ = 0;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
