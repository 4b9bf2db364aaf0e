#pragma once
// Materials are shared objects: many renderers may point at one. A renderer's material()
// gives it a private copy on first use, as changing one ball's colour must not repaint the
// others; sharedMaterial() is the shared one.
//
// A renderer's first material paints the mesh; further materials are drawn over it as layers
// (a skin over a ball). A colour alpha below 1 blends. Named float properties the window reads:
//   "_Rotation"    sky: turn about the vertical axis, degrees
//   "_Glossiness"  lit: 0 matte .. 1 mirror-like highlight (default 0.6)
//   "_Rim"         lit: strength of the edge light that outlines shapes (default 0.35)
//   "_Pattern"     layers: 0 solid, 1 stripes, 2 dots, 3 checks, 4 rings (default 0)
//   "_Symbol"      first material: a dark mark over a sphere (facing the camera) or on a box's
//                  top face: 0 none, 1 circle, 2 triangle, 3 square, 4 diamond, 5 star,
//                  6 cross (default 0)

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class ShaderKind : uint8_t {
  Lit,       // lit by the scene light and the fill light, plus emission
  Unlit,     // flat colour, plus emission
  Additive,  // glowing, blended additively (trails, particles, halos)
  Sky,       // the sky dome; honours "_Rotation" in degrees
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName, Color c = Color::white(),
                    ShaderKind kind = ShaderKind::Lit)
      : name(std::move(materialName)), color(c), shader(kind) {}

  std::string name;
  Color color = Color::white();
  Color emission = Color::black();  // added light; its brightness feeds the glow
  ShaderKind shader = ShaderKind::Lit;

  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  void SetFloat(std::string_view property, float value);
  bool HasFloat(std::string_view property) const;

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;
inline MaterialPtr MakeMaterial(std::string name, Color c = Color::white(),
                                ShaderKind kind = ShaderKind::Lit) {
  return std::make_shared<Material>(std::move(name), c, kind);
}

}  // namespace engine
