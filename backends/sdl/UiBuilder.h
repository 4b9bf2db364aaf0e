#pragma once
// Turns the widget trees of the drawn scenes into quads for the interface pass, placed by the
// engine's canvas layout (the one taps use): canvases in drawing order, each tree parents
// first, so later siblings draw on top. Pure CPU work; UiRenderer uploads and draws the result.
//
// Picture names an Image may use (anything else draws a rounded panel and is reported once):
//   "" rect square white      plain rectangle
//   rounded panel button bar  rounded rectangle
//   circle dot ball knob      disc        ring                    ring
//   star                      star        heart life              heart
//   check tick on true        check mark  cross close x off false cross
//   play                      play        pause                   pause
//   lock locked               padlock     coin currency           coin
//   crown                     crown       gift box reward         gift box
//   arrow next                arrow pointing right
//   bolt hard                 lightning bolt
// and the name of any picture the game registers (engine/ui/PictureRegistry.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/TextLayout.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"

namespace engine {
class ParticleSystem;
}

namespace prismroll::sdl {

struct AtlasGlyph;

class GlyphSource : public FontMetrics {
 public:
  virtual bool ready() const = 0;
  virtual const AtlasGlyph& Glyph(uint32_t codepoint, bool bold) = 0;
};

enum UiShape : int {
  kShapeRect = 0,
  kShapeRounded,
  kShapeCircle,
  kShapeRing,
  kShapeStar,
  kShapeHeart,
  kShapeCheck,
  kShapeCross,
  kShapePlay,
  kShapePause,
  kShapeLock,
  kShapeCoin,
  kShapeCrown,
  kShapeGift,
  kShapeArrow,
  kShapeBolt,          // a hard level's sign
  kShapeFirstPicture,  // the registered pictures, in their order
  kShapeGlyph = 100,
};

// The shape a picture name draws; unknown names draw a rounded panel (known = false).
int ShapeForSprite(std::string_view sprite, bool* known = nullptr);

struct UiQuad {
  float origin[2];  // screen pixels, y up
  float size[2];    // pixels along the two axes
  float axes[4];    // unit x axis, unit y axis
  float color[4];   // straight alpha
  float uv[4];      // glyph atlas rectangle
  float shape[4];   // shape, fill method, fill amount, corner radius in pixels
};

struct UiClip {
  bool on = false;
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels
};

// The interface shader a quad needs: plain shapes, pictures, or text.
enum class UiProgram : uint8_t { Shapes, Icons, Glyphs };
inline constexpr size_t kUiProgramCount = 3;

struct UiBatch {
  size_t first, count;
  UiClip clip;
  UiProgram program;
};

class UiBuilder {
 public:
  // Rebuilds the quads for a screen of this size. glyphs may be null (no text is drawn).
  void Build(int screenWidth, int screenHeight, GlyphSource* glyphs);
  const std::vector<UiQuad>& quads() const { return quads_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  struct Pressed {
    int depth;
    engine::Rect rect;  // the pressed button, before sinking
  };
  void Node(const engine::UiNode& node);
  static bool CoversCanvas(const engine::UiNode& node, const engine::Rect& r, int shape);
  engine::Rect WholeWindow() const;
  // Draws a canvas-space rectangle; radius < 0 picks the shape's usual corner.
  void Panel(const engine::Rect& r, engine::Color c, int shape, int fill, float amount,
             float radius);
  void DrawText(const engine::Text& t, const engine::Rect& r, float scale, float alpha);
  void DrawSlider(const engine::Slider& s, const engine::Rect& r, engine::Color accent);
  // A canvas-space particle system around a widget's centre, at the widget's scale.
  void DrawParticles(const engine::ParticleSystem& ps, engine::Vector2 centre,
                     engine::Vector2 scale);
  void Emit(const UiQuad& q);

  GlyphSource* glyphs_ = nullptr;
  engine::CanvasViewport viewport_;
  UiClip clip_;
  std::vector<UiQuad> quads_;
  std::vector<UiBatch> batches_;
  std::vector<PlacedGlyph> placed_;
  std::vector<engine::Canvas*> canvases_;
  std::vector<engine::UiNode> nodes_;
  std::vector<Pressed> pressed_;
  std::vector<std::string> reported_;
};

}  // namespace prismroll::sdl
