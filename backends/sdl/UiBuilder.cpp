/*
 * Turns the scene's canvases into a flat list of quads, with batches that say which run of quads
 * shares a clip and a program. Build lays out each canvas and passes its nodes to Node, which
 * draws an object's image, text, slider and particles through Panel. Panel converts canvas units
 * to pixels, and Emit stores the quad under the current clip_. Since viewport_, clip_ and pressed_
 * are shared state, they must be set before the quads that depend on them.
 */
#include "backends/sdl/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/sdl/FontAtlas.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace prismroll::sdl {

using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

struct SpriteShape {
  std::string_view name;
  int shape;
};

// The picture names and the shapes they draw.
constexpr SpriteShape kSpriteShapes[] = {
    {"", kShapeRect},
    {"rect", kShapeRect},
    {"square", kShapeRect},
    {"white", kShapeRect},
    {"rounded", kShapeRounded},
    {"panel", kShapeRounded},
    {"button", kShapeRounded},
    {"bar", kShapeRounded},
    {"circle", kShapeCircle},
    {"dot", kShapeCircle},
    {"ball", kShapeCircle},
    {"knob", kShapeCircle},
    {"ring", kShapeRing},
    {"star", kShapeStar},
    {"heart", kShapeHeart},
    {"life", kShapeHeart},
    {"check", kShapeCheck},
    {"tick", kShapeCheck},
    {"on", kShapeCheck},
    {"true", kShapeCheck},
    {"cross", kShapeCross},
    {"close", kShapeCross},
    {"x", kShapeCross},
    {"off", kShapeCross},
    {"false", kShapeCross},
    {"play", kShapePlay},
    {"pause", kShapePause},
    {"lock", kShapeLock},
    {"locked", kShapeLock},
    {"coin", kShapeCoin},
    {"currency", kShapeCoin},
    {"crown", kShapeCrown},
    {"gift", kShapeGift},
    {"box", kShapeGift},
    {"reward", kShapeGift},
    {"arrow", kShapeArrow},
    {"next", kShapeArrow},
    {"bolt", kShapeBolt},
    {"hard", kShapeBolt},
    // The ball's skins, one picture each.
    {"skin-classic", kShapeSkinClassic},
    {"skin-gem", kShapeSkinGem},
    {"skin-saturn", kShapeSkinSaturn},
    {"skin-bands", kShapeSkinBands},
    {"skin-studs", kShapeSkinStuds},
    {"skin-cube", kShapeSkinCube},
    {"skin-urchin", kShapeSkinUrchin},
    {"skin-diamond", kShapeSkinDiamond},
    {"skin-pumpkin", kShapeSkinPumpkin},
    {"skin-twist", kShapeSkinTwist},
    {"skin-atom", kShapeSkinAtom},
    {"skin-cog", kShapeSkinCog},
};

}  // namespace

// A name missing from the table still gets a shape, the rounded panel, and only *known tells the
// difference. The empty name is in the table and gives a plain rectangle. known may be null.
int ShapeForSprite(std::string_view s, bool* known) {
  for (const SpriteShape& e : kSpriteShapes)
    if (e.name == s) {
      if (known) *known = true;
      return e.shape;
    }
  if (known) *known = false;
  return kShapeRounded;
}

namespace {

Color Tint(Color c, Color t) {
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

// Two clips that are off are equal whatever their numbers, so unclipped quads share a batch.
bool SameClip(const UiClip& a, const UiClip& b) {
  return a.on == b.on &&
         (!a.on || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
}

}  // namespace

void UiBuilder::Build(int width, int height, GlyphSource* glyphs) {
  quads_.clear();
  batches_.clear();
  canvases_.clear();
  // A source that is not ready counts as none: DrawText then draws nothing, while the rest of the
  // interface still appears.
  glyphs_ = glyphs && glyphs->ready() ? glyphs : nullptr;
  viewport_ = engine::CanvasViewport::For(width, height);
  engine::CollectCanvases(canvases_);
  for (const engine::Canvas* canvas : canvases_) {
    nodes_.clear();
    // Depths are compared only within one canvas, so a button held on the previous one must not
    // sink nodes of this one.
    pressed_.clear();
    engine::LayoutCanvas(*canvas, nodes_);
    for (const engine::UiNode& node : nodes_) Node(node);
  }
}

void UiBuilder::Emit(const UiQuad& q) {
  const int shape = static_cast<int>(q.shape[0]);
  // This rests on the order of the shape numbers: from kShapeStar on they are icons, apart from
  // kShapeGlyph, which is tested first.
  const UiProgram program = shape == kShapeGlyph  ? UiProgram::Glyphs
                            : shape >= kShapeStar ? UiProgram::Icons
                                                  : UiProgram::Shapes;
  // A batch is an unbroken run of quads, so only the last one can grow. A new one starts at the
  // present size of quads_, the index its first quad is about to get.
  if (batches_.empty() || !SameClip(batches_.back().clip, clip_) ||
      batches_.back().program != program)
    batches_.push_back({quads_.size(), 0, clip_, program});
  quads_.push_back(q);
  ++batches_.back().count;
}

void UiBuilder::Panel(const Rect& canvasRect, Color c, int shape, int fill, float amount,
                      float radius) {
  if (canvasRect.width <= 0 || canvasRect.height <= 0 || c.a <= 0.0f) return;
  // An amount of zero hides a picture only when it has a fill method; with fill 0 the amount does
  // not matter here.
  if (fill != 0 && amount <= 0.0f) return;
  const Rect r = viewport_.ToScreenRect(canvasRect);
  if (r.width < 1e-3f || r.height < 1e-3f) return;
  UiQuad q{};
  q.origin[0] = r.x;
  q.origin[1] = r.y;
  q.size[0] = r.width;
  q.size[1] = r.height;
  q.axes[0] = 1;
  q.axes[3] = 1;
  q.color[0] = c.r;
  q.color[1] = c.g;
  q.color[2] = c.b;
  q.color[3] = c.a;
  q.shape[0] = static_cast<float>(shape);
  q.shape[1] = static_cast<float>(fill);
  q.shape[2] = amount;
  // A negative radius asks for the default corner, 22% of the shorter side in pixels: 11 for a
  // panel of 200 by 50. Other radii are in canvas units and are scaled like the rectangle.
  q.shape[3] = radius >= 0 ? radius * viewport_.scale : std::min(r.width, r.height) * 0.22f;
  Emit(q);
}

void UiBuilder::DrawText(const engine::Text& t, const Rect& r, float scale, float alpha) {
  const Color color{t.color.r, t.color.g, t.color.b, t.color.a * alpha};
  if (!glyphs_ || t.text.empty() || color.a <= 0.0f || t.fontSize <= 0 || scale <= 0) return;
  const float size = t.fontSize * scale;
  placed_.clear();
  // LayoutText appends, hence the clear before it. Both passes below use this one layout, so the
  // shadow matches the letters exactly.
  LayoutText(t.text, size, t.bold, t.alignment, r, *glyphs_, placed_);
  // A soft shadow first, so every letter reads on bright and dark backgrounds alike.
  for (int pass = 0; pass < 2; ++pass) {
    const bool shadow = pass == 0;
    // y points up, so the shadow falls to the right and down: at size 40, by 1.4 and 2 canvas
    // units.
    const Vector2 offset = shadow ? Vector2{size * 0.035f, -size * 0.05f} : Vector2{};
    const Color c = shadow ? Color{0, 0, 0, color.a * 0.45f} : color;
    for (const PlacedGlyph& p : placed_) {
      const AtlasGlyph& g = glyphs_->Glyph(p.codepoint, t.bold);
      if (!g.visible) continue;
      // Glyph measures are fractions of the em, so they are multiplied by size. top is counted
      // from the baseline, and taking off the height gives the lower edge that Rect starts from.
      const Rect gr{p.x + g.left * size + offset.x,
                    p.baseline + (g.top - g.height) * size + offset.y, g.width * size,
                    g.height * size};
      const size_t before = quads_.size();
      Panel(gr, c, kShapeGlyph, 0, 1, 0);
      // Panel may reject the quad as too small, and back() would then be an earlier quad whose
      // texture coordinates must not be overwritten.
      if (quads_.size() == before) continue;
      UiQuad& q = quads_.back();
      // The quad's bottom-left corner is the glyph image's lower edge (rows run top down).
      q.uv[0] = g.u0;
      q.uv[1] = g.v1;
      q.uv[2] = g.u1;
      q.uv[3] = g.v0;
    }
  }
}

void UiBuilder::DrawSlider(const engine::Slider& s, const Rect& r, Color accent) {
  const float range = s.maxValue - s.minValue;
  // A slider with equal limits rests at the left end instead of dividing by zero. With limits 2
  // and 10, the value 4 gives 0.25.
  const float t = range != 0 ? engine::Mathf::Clamp01((s.value() - s.minValue) / range) : 0.0f;
  const float fade = s.interactable ? 1.0f : 0.5f;
  const float barH = r.height * 0.28f;
  const Rect track{r.x, r.y + (r.height - barH) * 0.5f, r.width, barH};
  Panel(track, {0.06f, 0.06f, 0.14f, 0.85f * fade}, kShapeRounded, 0, 1, 1e6f);
  Panel({track.x, track.y, track.width * t, track.height},
        {accent.r, accent.g, accent.b, accent.a * fade}, kShapeRounded, 0, 1, 1e6f);
  const float knob = r.height;
  // The knob is centred on the end of the filled part, so at either limit half of it reaches past
  // the track: 20 units for a slider 40 high.
  const Rect k{r.x + r.width * t - knob * 0.5f, r.y, knob, knob};
  Panel(k, {accent.r * 0.6f, accent.g * 0.6f, accent.b * 0.6f, fade}, kShapeCircle, 0, 1, 0);
  const float inset = knob * 0.12f;
  // The white disc is smaller by 12% of the knob on each side, which leaves the darker disc
  // beneath showing as a rim.
  Panel({k.x + inset, k.y + inset, knob - 2 * inset, knob - 2 * inset}, {1, 1, 1, fade},
        kShapeCircle, 0, 1, 0);
}

bool UiBuilder::CoversCanvas(const engine::UiNode& node, const Rect& r, int shape) {
  // A plain layer over the whole canvas (a dimming layer, a backdrop) is meant to cover the
  // screen: it reaches into the letterbox too, whatever the window's shape.
  constexpr float kSlack = 0.5f;
  // The slack of half a unit lets a rectangle count as covering despite rounding in the layout. A
  // clipped node never counts, as it has to stay inside its clip.
  return shape == kShapeRect && !node.clipped && r.x <= kSlack && r.y <= kSlack &&
         r.xMax() >= engine::kCanvasWidth - kSlack && r.yMax() >= engine::kCanvasHeight - kSlack;
}

Rect UiBuilder::WholeWindow() const {
  // The screen, in canvas units: the canvas widened by its letterbox on every side.
  const float s = viewport_.scale > 0 ? viewport_.scale : 1.0f;
  // The viewport's origin is in pixels, so it is divided by the scale: 100 pixels at scale 2 widen
  // the canvas by 50 units on each side.
  const Vector2 bar{viewport_.origin.x / s, viewport_.origin.y / s};
  return {-bar.x, -bar.y, engine::kCanvasWidth + 2 * bar.x, engine::kCanvasHeight + 2 * bar.y};
}

// Nodes must come parent first, with a whole subtree before the next sibling, because pressed_ is
// a stack of the held buttons around the current node. A button at depth 2 affects deeper nodes
// until one of depth 2 or less arrives and pops it.
void UiBuilder::Node(const engine::UiNode& node) {
  const engine::GameObject& go = *node.object;
  while (!pressed_.empty() && node.depth <= pressed_.back().depth) pressed_.pop_back();

  // The tint lasts for this node only. Its image and slider take the colour, while its text takes
  // just node.alpha.
  Color tint{1, 1, 1, node.alpha};
  if (const auto* button = go.GetComponent<engine::Button>();
      button && button->isActiveAndEnabled()) {
    if (!button->interactable) {
      tint = {0.78f, 0.78f, 0.78f, 0.5f * node.alpha};
    } else if (button->pressed) {
      tint = {0.8f, 0.8f, 0.8f, node.alpha};
      // Pushed before the loop below, so the button's own rectangle shrinks along with those of
      // its children.
      pressed_.push_back({node.depth, node.rect});
    }
  }
  // A pressed button looks darker and sunk a little, with everything on it.
  Rect r = node.rect;
  for (const Pressed& p : pressed_) {
    const Vector2 c = p.rect.center();
    // Everything is drawn in towards the button's centre, not each item's own, so the parts keep
    // their arrangement: an edge 100 units away moves to 94.
    constexpr float k = 0.94f;
    r = {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.width * k, r.height * k};
  }
  const float scale = std::fabs(node.scale.y) * (pressed_.empty() ? 1.0f : 0.94f);

  // Reset for every node, or the clip of an earlier one would carry over to quads that have none.
  clip_ = {};
  if (node.clipped) {
    const Rect c = viewport_.ToScreenRect(node.clip);
    clip_.on = true;
    clip_.x = static_cast<int>(std::floor(c.x));
    clip_.y = static_cast<int>(std::floor(c.y));
    // Both edges are rounded outwards so that no partly covered pixel is lost: from 10.4 with a
    // width of 5.2, the clip runs from 10 to 16 and is 6 wide. A width below zero becomes 0.
    clip_.width = std::max(static_cast<int>(std::ceil(c.x + c.width)) - clip_.x, 0);
    clip_.height = std::max(static_cast<int>(std::ceil(c.y + c.height)) - clip_.y, 0);
  }

  if (const auto* img = go.GetComponent<engine::Image>(); img && img->isActiveAndEnabled()) {
    bool known = true;
    const int shape = ShapeForSprite(img->sprite, &known);
    // Build does not clear reported_, so a missing picture is reported once per name and not at
    // every rebuild.
    if (!known && std::find(reported_.begin(), reported_.end(), img->sprite) == reported_.end()) {
      reported_.push_back(img->sprite);
      std::fprintf(stderr, "%s: no picture named \"%s\" (on %s); drawing a panel\n",
                   engine::Identity().name.c_str(), img->sprite.c_str(), go.name.c_str());
    }
    Panel(CoversCanvas(node, r, shape) ? WholeWindow() : r, Tint(img->color, tint), shape,
          static_cast<int>(img->fillMethod), img->fillAmount(), -1);
  }
  if (const auto* text = go.GetComponent<engine::Text>(); text && text->isActiveAndEnabled())
    DrawText(*text, r, scale, node.alpha);
  // The bar is drawn only for a slider without a fillImage. It comes after the image and text, so
  // its quads follow theirs in the list.
  if (const auto* slider = go.GetComponent<engine::Slider>();
      slider && slider->isActiveAndEnabled() && !slider->fillImage)
    DrawSlider(*slider, r, Tint({0.25f, 0.85f, 1.0f, 1}, tint));
  if (const auto* ps = go.GetComponent<engine::ParticleSystem>();
      ps && ps->canvasSpace && ps->isActiveAndEnabled())
    DrawParticles(*ps, r.center(), node.scale);
}

void UiBuilder::DrawParticles(const engine::ParticleSystem& ps, Vector2 centre, Vector2 scale) {
  const engine::Material* m = ps.sharedMaterial.get();
  const Color tint = m ? m->color : Color::white();
  for (int i = 0; i < ps.particleCount(); ++i) {
    const engine::ParticleSystem::Particle& p = ps.particle(i);
    // A particle without a lifetime counts as finished, which makes its alpha 0, and Panel drops
    // it. Halfway through life a particle has half its alpha and three quarters of its size.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // The same life curve as the world's particles: quick fade-in, slow fade-out, shrinking.
    const float alpha = p.color.a * tint.a * std::min(life * 10.0f, 1.0f) * (1.0f - life);
    const float size = p.size * (1.0f - 0.5f * life);
    // The node's scale spreads the positions around the centre but does not change the size of the
    // dots.
    const Vector2 at{centre.x + p.position.x * scale.x, centre.y + p.position.y * scale.y};
    Panel({at.x - size * 0.5f, at.y - size * 0.5f, size, size},
          {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, alpha}, kShapeCircle, 0, 1,
          0);
  }
}

}  // namespace prismroll::sdl
