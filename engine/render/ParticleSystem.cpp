/*
 * Simulates particles in a fixed array whose first count_ entries are live. Play and Update both
 * feed Emit, which appends until the pool is full; Update then ages, moves and removes them. Awake
 * and OnDestroy keep the shared all_ list free of destroyed systems.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
  all_.push_back(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDestroy() {
  std::erase(all_, this);
}

void ParticleSystem::Play() {
  emitting_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop() {
  emitting_ = false;
}
void ParticleSystem::Clear() {
  count_ = 0;
}

// Particle directions come from their own generator: the look must not change the game's draws.
namespace {
constexpr uint32_t kParticleSeed = 12345u;
uint32_t particleSeed = kParticleSeed;
float NextUnit() {
  particleSeed = particleSeed * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly and, over 2^24 - 1, give 0 to 1 with both ends included.
  return static_cast<float>(particleSeed >> 8) / 16777215.0f;
}
}  // namespace

void ParticleSystem::ResetSeed() {
  particleSeed = kParticleSeed;
}

void ParticleSystem::Emit(int n) {
  // On a canvas, particles start at the widget's centre and fly in the canvas's plane.
  const Vector3 origin = canvasSpace ? Vector3{} : transform()->position();
  const Vector3 fwd = canvasSpace ? Vector3{0, 1, 0} : transform()->forward();
  for (int i = 0; i < n && count_ < kMaxParticles; ++i) {
    const Vector3 r{NextUnit() * 2 - 1, NextUnit() * 2 - 1,
                    canvasSpace ? 0.0f : NextUnit() * 2 - 1};
    const Vector3 dir = (fwd * (1.0f - spread) + r.normalized() * spread).normalized();
    particles_[static_cast<size_t>(count_++)] = {
        origin,     dir * startSpeed * (0.6f + 0.4f * NextUnit()),
        startColor, startSize * (0.7f + 0.6f * NextUnit()),
        0.0f,       startLifetime * (0.7f + 0.3f * NextUnit())};
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (emitting_) {
    elapsed_ += dt;
    // Carries the fraction of a particle over to later frames: at 30 per second a 0.25 s step owes
    // 7.5, so 7 are emitted and 0.5 stays.
    emitDebt_ += emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && elapsed_ >= duration) emitting_ = false;
  }
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap and i stays put, so the moved one is aged in this
      // same pass.
      p = particles_[static_cast<size_t>(--count_)];
      continue;
    }
    p.position += p.velocity * dt;
    ++i;
  }
}

}  // namespace engine
