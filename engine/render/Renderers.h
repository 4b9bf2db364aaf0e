#pragma once
// What the window draws in the world: mesh renderers with material slots, lights, trails,
// the sky and fog settings, and the glow (bloom) switches. Data only; the window backend reads
// these every frame and headless runs ignore them.

#include <algorithm>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// The shapes every renderer can draw, sized to a unit box / unit-diameter sphere. A game's own
// meshes take the kinds from kBuiltInMeshKinds on, registered by name with their recipes
// (MeshRegistry.h).
enum class MeshKind : uint8_t {
  Sphere,
  Box,
  Coin,
  Ramp,
  Quad,
  Cylinder,
  Ring,
  Star,
};
inline constexpr int kBuiltInMeshKinds = 8;
// Built-in and registered kinds together.
inline constexpr int kMeshKindLimit = 32;

class MeshRenderer final : public Component {
 public:
  // The list of awake renderers keeps room for every renderer there is, awake or kept for
  // recycling, so a kept one that wakes never grows it.
  MeshRenderer() {
    receivesFrameHooks_ = false;
    if (++existing_ > all_.capacity()) all_.reserve(existing_ * 2);
  }
  ~MeshRenderer() override { --existing_; }
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  MeshKind mesh = MeshKind::Box;
  std::vector<MaterialPtr> sharedMaterials;

  Material* sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get();
  }
  void SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(m);
    ownsFirst_ = false;
  }
  // This renderer's own copy of the first material, made on first use.
  Material* material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
    if (!ownsFirst_) {
      sharedMaterials[0] = std::make_shared<Material>(*sharedMaterials[0]);
      ownsFirst_ = true;
    }
    return sharedMaterials[0].get();
  }

  // A recycled renderer keeps the room of its material list.
  std::vector<MaterialPtr> SpareBuffers() {
    sharedMaterials.clear();
    return std::move(sharedMaterials);
  }
  void ReuseBuffers(std::vector<MaterialPtr> room) { sharedMaterials = std::move(room); }

  // Every awake renderer of every scene, in creation order; the window filters the active ones.
  static const std::vector<MeshRenderer*>& all() { return all_; }
  void Awake() override { all_.push_back(this); }
  void OnDestroy() override { std::erase(all_, this); }

 private:
  bool ownsFirst_ = false;
  static inline std::vector<MeshRenderer*> all_;
  static inline size_t existing_ = 0;
};

enum class LightType : uint8_t { Directional, Point };

class Light final : public Component {
 public:
  Light() { receivesFrameHooks_ = false; }
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights

  static const std::vector<Light*>& all() { return all_; }
  void Awake() override { all_.push_back(this); }
  void OnDestroy() override { std::erase(all_, this); }

 private:
  static inline std::vector<Light*> all_;
};

// A ribbon behind a moving object. The window keeps the point history.
class TrailRenderer final : public Component {
 public:
  TrailRenderer() { receivesFrameHooks_ = false; }
  float time = 0.4f;  // seconds a point lives
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  bool emitting = true;
  MaterialPtr sharedMaterial;

  static const std::vector<TrailRenderer*>& all() { return all_; }
  void Awake() override { all_.push_back(this); }
  void OnDestroy() override { std::erase(all_, this); }

 private:
  static inline std::vector<TrailRenderer*> all_;
};

// The glow (bloom) post-process on a camera's object; the component's enabled flag switches it.
// High quality with the balanced priority draws the full glow; the performance priority draws
// fewer, cheaper passes; the lens flare is drawn only when lensFlare is set.
class GlowEffect final : public Component {
 public:
  enum class Quality : uint8_t { Low, High };
  enum class RenderPriority : uint8_t { Performance, Balanced, Quality };
  GlowEffect() { receivesFrameHooks_ = false; }
  bool lensFlare = true;
  Quality quality = Quality::High;
  RenderPriority renderPriority = RenderPriority::Balanced;
  float intensity = 1.0f;
  float threshold = 0.8f;
};

// Scene-wide drawing settings. Each scene builder sets them; the window reads them. The sky
// material (ShaderKind::Sky) paints the zenith in its colour and the horizon in its emission.
struct RenderSettings {
  static inline MaterialPtr skybox;
  static inline bool fog = true;
  static inline Color fogColor{0.03f, 0.02f, 0.08f, 1};
  static inline float fogStart = 18.0f;
  static inline float fogEnd = 45.0f;
  static inline Color ambientLight{0.25f, 0.25f, 0.3f, 1};
  static void Reset() {
    skybox.reset();
    fog = true;
    fogColor = {0.03f, 0.02f, 0.08f, 1};
    fogStart = 18.0f;
    fogEnd = 45.0f;
    ambientLight = {0.25f, 0.25f, 0.3f, 1};
  }
};

}  // namespace engine
