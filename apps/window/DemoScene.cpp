/*
 * Builds a demo ride entirely in code: a ball rolls down a three-lane road, collects coloured
 * balls and shows a score. BuildDemoScene creates the objects and hands references to them to
 * DemoRide, whose Update then does all the work of a frame: pause, steering, ball and camera,
 * road, touches, display. The road is a fixed set of segments, and one left behind is moved to the
 * far end with new colours. Touches are found by comparing positions, not through physics. The
 * colour index ties the parts together, with 0 as the player's own colour.
 */
#include "apps/window/DemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/Tags.h"

namespace demo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MakeMaterial;
using engine::MaterialPtr;
using engine::Scene;
using engine::ShaderKind;
using engine::Vector3;

// Index 0 is the player's colour: BallColor returns it and Touch scores on it, so a new order
// changes which balls count.
constexpr std::array<unsigned, 3> kRowColors = {0xff2a55, 0xffe03a, 0x1ee8ff};
constexpr int kRowsPerSegment = 2;

// Emission is the base colour scaled by glow; its alpha is set to 1 afterwards, whatever the glow.
MaterialPtr Glowing(const char* name, Color c, float glow, ShaderKind kind = ShaderKind::Lit) {
  MaterialPtr m = MakeMaterial(name, c, kind);
  m->emission = c * glow;
  m->emission.a = 1;
  return m;
}

struct Materials {
  std::array<MaterialPtr, 3> balls;
  MaterialPtr road, edgeLeft, edgeRight, line, trail, spark, sky;
};

// Made on the first call and kept until the program ends, so a scene built again shares the same
// materials. The balls follow the order of kRowColors, which lets one index pick both.
const Materials& Looks() {
  static const Materials m = [] {
    Materials out;
    for (size_t i = 0; i < kRowColors.size(); ++i)
      out.balls[i] = Glowing("Ball", Color::Hex(kRowColors[i]), 0.55f);
    out.road = MakeMaterial("Road", Color::Hex(0x1a1630));
    out.road->SetFloat("_Glossiness", 0.35f);
    out.edgeLeft = Glowing("EdgeLeft", Color::Hex(0x1ee8ff), 1.6f, ShaderKind::Unlit);
    out.edgeRight = Glowing("EdgeRight", Color::Hex(0xff3cd2), 1.6f, ShaderKind::Unlit);
    out.line = Glowing("Line", Color::Hex(0x3a3070), 0.5f, ShaderKind::Unlit);
    out.trail = Glowing("Trail", Color::Hex(0xff2a55), 0.6f, ShaderKind::Additive);
    out.spark = Glowing("Spark", Color::white(), 0.4f, ShaderKind::Additive);
    out.sky = MakeMaterial("Sky", Color::Hex(0x0b0626), ShaderKind::Sky);
    out.sky->emission = Color::Hex(0x3a1450);
    return out;
  }();
  return m;
}

// The position is relative to the parent; without a parent the object stands at the scene's root.
GameObject* Make(Scene& s, const char* name, GameObject* parent = nullptr, Vector3 at = {}) {
  GameObject* go = s.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = at;
  return go;
}

// Sets the material list to this one entry; the renderer is returned so that a caller can add
// more, as BuildBall does.
engine::MeshRenderer* Mesh(GameObject& go, engine::MeshKind kind, MaterialPtr m) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->mesh = kind;
  r->sharedMaterials = {std::move(m)};
  return r;
}

// Filled in by BuildHud; the ride tests each reference before it uses it.
struct Hud {
  engine::Ref<engine::Text> score, combo, paused;
  engine::Ref<engine::Image> progress;
};

// A ball standing on the road; touching it with the ball's colour collects it.
class RowBall final : public engine::Component {
 public:
  int color = 0;
  // Needs the MeshRenderer to be on the object already. The upper bound of Range is left out, so
  // the three colours give 0 to 2.
  void Recolor() {
    color = engine::Random::Range(0, static_cast<int>(kRowColors.size()));
    GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        Looks().balls[static_cast<size_t>(color)]);
    // Touch switches a collected ball off; this brings it back when its segment is used again.
    gameObject()->SetActive(true);
  }
};

// The ride: forward motion, lanes, the camera, recycling the road, touches and the display.
class DemoRide final : public engine::Component {
 public:
  engine::Ref<engine::Transform> ball, camera, sparks;
  std::vector<engine::Ref<engine::Transform>> segments;
  Hud hud;

  void Update() override {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::P)) {
      // Handled before the early return below, since the same key has to work while the game is
      // paused.
      engine::Time::timeScale = engine::Time::timeScale > 0 ? 0.0f : 1.0f;
      if (auto* t = hud.paused.get()) t->SetEnabled(engine::Time::timeScale == 0);
    }
    if (engine::Time::timeScale == 0) return;
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A))
      lane_ = std::max(lane_ - 1, -1);
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D))
      lane_ = std::min(lane_ + 1, 1);
    engine::Transform* b = ball.get();
    if (!b) return;
    // A drag moves the ball with the finger; letting go settles it in the nearest lane.
    if (Input::GetMouseButtonDown(0)) dragFrom_ = Input::mousePosition().x;
    if (Input::GetMouseButton(0)) {
      // The drag as a share of the screen's width, times 3: 200 pixels on a 1000 pixel screen give
      // 0.6. The max keeps a width of 0 from dividing by zero.
      const float dx =
          (Input::mousePosition().x - dragFrom_) / std::max(engine::Screen::width, 1) * 3.0f;
      if (std::fabs(dx) >= kLane * 0.8f) {
        lane_ = std::clamp(lane_ + (dx > 0 ? 1 : -1), -1, 1);
        // Measuring starts afresh after each change, so a long drag crosses one lane at a time and
        // needs the full distance again for the next.
        dragFrom_ = Input::mousePosition().x;
      }
    }
    const float dt = engine::Time::deltaTime();
    Vector3 p = b->localPosition;
    p.z += kSpeed * dt;
    // Slides at 6 units a second and stops exactly on the lane's centre, however long the frame
    // was.
    p.x = engine::Mathf::MoveTowards(p.x, lane_ * kLane, 6.0f * dt);
    b->localPosition = p;
    // Turning about the world's axis keeps the roll pointing forward whatever way the ball has
    // already turned.
    b->Rotate(Vector3::right(), kSpeed * 88.5f * dt, engine::Space::World);
    // The camera takes 35% of the sideways move, so a lane change still shows on screen. Height
    // and distance match those in BuildCamera, so the view does not jump on the first frame.
    if (engine::Transform* c = camera.get()) c->localPosition = {p.x * 0.35f, 2.1f, p.z - 4.2f};
    for (auto& ref : segments) {
      engine::Transform* seg = ref.get();
      // A segment is kept until its far end is more than 6 units behind the ball. The camera
      // trails by 4.2, so the segment is behind the camera by the time it moves.
      if (!seg || seg->localPosition.z + kSegmentLength > p.z - 6) continue;
      // Moving by the length of the whole road puts the segment right after the farthest one, with
      // the spacing unchanged.
      seg->localPosition.z += kSegments * kSegmentLength;
      rows_.clear();
      // Passing true includes the balls switched off by Touch, which would otherwise stay missing.
      seg->gameObject()->GetComponentsInChildren(rows_, true);
      for (RowBall* rb : rows_) rb->Recolor();
    }
    Touch(p);
    // The bar starts over every 200 units: at z = 250 the remainder is 50 and the bar is a quarter
    // full.
    if (auto* bar = hud.progress.get()) bar->SetFillAmount(std::fmod(p.z, 200.0f) / 200.0f);
  }

 private:
  // Looks at active balls alone, so one that has been collected is not counted again. p is the
  // player ball's local position; that ball has no parent, so it can be compared with the world
  // positions here.
  void Touch(Vector3 p) {
    for (auto& ref : segments) {
      engine::Transform* seg = ref.get();
      if (!seg) continue;
      rows_.clear();
      seg->gameObject()->GetComponentsInChildren(rows_);
      for (RowBall* rb : rows_) {
        const Vector3 q = rb->transform()->position();
        if (std::fabs(q.z - p.z) > 0.35f || std::fabs(q.x - p.x) > 0.35f) continue;
        rb->gameObject()->SetActive(false);
        // The combo grows first and is then added: three right balls in a row give 1 + 2 + 3 = 6.
        // A wrong colour ends the combo but takes no points.
        if (rb->color == 0) {
          ++combo_;
          score_ += combo_;
        } else {
          combo_ = 0;
        }
        if (engine::Transform* s = sparks.get()) {
          // Place and colour are set before Play, so the burst appears where the ball was and in
          // its colour.
          s->localPosition = q;
          s->gameObject()->GetComponent<engine::ParticleSystem>()->startColor =
              Color::Hex(kRowColors[static_cast<size_t>(rb->color)]);
          s->gameObject()->GetComponent<engine::ParticleSystem>()->Play();
        }
        if (auto* t = hud.score.get()) t->SetInt(score_);
        // Shown from the second right ball on; an empty text hides it again.
        if (auto* t = hud.combo.get()) t->Set(combo_ > 1 ? "x" + std::to_string(combo_) : "");
      }
    }
  }
  std::vector<RowBall*> rows_;  // kept, so a frame allocates nothing
  int lane_ = 0;
  int score_ = 0;
  int combo_ = 0;
  float dragFrom_ = 0;
};

// Text is bold unless the caller changes it on the returned widget, as the hint does.
engine::Text* Label(Scene& s, GameObject* parent, const char* name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, float fontSize, const char* text,
                    Color c = Color::white()) {
  GameObject* go = Make(s, name, parent);
  go->AddComponent<engine::RectTransform>()->Place(anchor, offset, size);
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = c;
  t->bold = true;
  return t;
}

engine::Image* Picture(Scene& s, GameObject* parent, const char* name, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const char* sprite, Color c) {
  GameObject* go = Make(s, name, parent);
  go->AddComponent<engine::RectTransform>()->Place(anchor, offset, size);
  auto* img = go->AddComponent<engine::Image>();
  img->sprite = sprite;
  img->color = c;
  return img;
}

// The sky, the fog and the ambient light.
void SetTheSky(const Materials& m) {
  // These settings are static and outlast a scene, so they are reset before the demo's own values
  // go in.
  engine::RenderSettings::Reset();
  engine::RenderSettings::skybox = m.sky;
  m.sky->SetFloat("_Rotation", 83);
  engine::RenderSettings::fogColor = Color::Hex(0x120a2a);
  engine::RenderSettings::fogStart = 16;
  engine::RenderSettings::fogEnd = 44;
  engine::RenderSettings::ambientLight = {0.3f, 0.28f, 0.4f, 1};
}

// The camera, with its glow and the speed lines in front of it.
GameObject* BuildCamera(Scene& s, const Materials& m) {
  GameObject* cam = Make(s, "Main Camera", nullptr, {0, 2.1f, -4.2f});
  cam->tag = "MainCamera";
  cam->transform()->localRotation = engine::Quaternion::Euler(16, 0, 0);
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 62;
  // Reads the fog colour, so SetTheSky has to run before this. With the same colour behind it, the
  // far road fades into the background.
  camera->backgroundColor = engine::RenderSettings::fogColor;
  cam->AddComponent<engine::GlowEffect>();
  // A child of the camera, so the lines keep their place in the view as it follows the ball.
  GameObject* speed = Make(s, "SpeedLines", cam, {0, -0.6f, 7});
  speed->transform()->localRotation = engine::Quaternion::Euler(0, 180, 0);
  auto* lines = speed->AddComponent<engine::ParticleSystem>();
  lines->loop = true;
  lines->emissionRate = 45;
  lines->startLifetime = 0.6f;
  lines->startSpeed = 6;
  lines->startSize = 0.04f;
  lines->spread = 0.35f;
  lines->startColor = Color::Hex(0x9fb4ff);
  lines->sharedMaterial = m.spark;
  lines->playOnAwake = true;
  return cam;
}

// The sun and the video backdrop.
void BuildLight(Scene& s) {
  GameObject* sun = Make(s, "Light");
  sun->transform()->localRotation = engine::Quaternion::Euler(50, -30, 0);
  sun->AddComponent<engine::Light>()->intensity = 1.05f;

  GameObject* video = Make(s, "Backdrop");
  auto* player = video->AddComponent<engine::VideoPlayer>();
  player->clip = std::make_shared<const engine::VideoClip>(engine::VideoClip{"Grid", 0, false, 30});
  player->Play();
}

// The player's striped, glowing ball with its trail.
GameObject* BuildBall(Scene& s, const Materials& m) {
  // The height of 0.2 is half the scale of 0.4, so the ball rests on the road, whose surface is at
  // 0.
  GameObject* ball = Make(s, "Ball", nullptr, {0, 0.2f, 0});
  ball->tag = tags::kPlayer;
  ball->transform()->localScale = Vector3::one() * 0.4f;
  MaterialPtr ballLook = Glowing("PlayerBall", BallColor(), 0.3f);
  ballLook->SetFloat("_Glossiness", 0.75f);
  MaterialPtr stripes = Glowing("PlayerSkin", Color{1, 0.8f, 0.85f, 0.22f}, 0.1f);
  stripes->SetFloat("_Pattern", 1);
  auto* ballMesh = Mesh(*ball, engine::MeshKind::Sphere, ballLook);
  // Added behind the glowing material in the list, so the sphere carries both looks.
  ballMesh->sharedMaterials.push_back(stripes);
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->time = 0.35f;
  trail->startWidth = 0.32f;
  trail->sharedMaterial = m.trail;
  return ball;
}

// The burst a collected ball gives.
GameObject* BuildSparks(Scene& s, const Materials& m) {
  GameObject* sparks = Make(s, "Sparks");
  auto* burst = sparks->AddComponent<engine::ParticleSystem>();
  burst->burst = 28;
  // No steady flow: the particles come in the burst of 28 that Touch sets off.
  burst->emissionRate = 0;
  burst->startSpeed = 2.5f;
  burst->startLifetime = 0.5f;
  burst->startSize = 0.09f;
  burst->sharedMaterial = m.spark;
  return sparks;
}

// The road's segments, each a tile with edges, lane lines and rows of balls past the first
// row's distance; the ride moves them on as the ball passes.
void BuildRoad(Scene& s, const Materials& m, DemoRide& ride) {
  for (int i = 0; i < kSegments; ++i) {
    // The segment's origin is its near end, so its long parts are centred at half its length. All
    // of its parts are its children and move with it.
    GameObject* seg = Make(s, "Segment", nullptr, {0, 0, i * kSegmentLength});
    // Centred at -0.1 with a height of 0.2, which puts the surface at 0. The tile is 0.04 shorter
    // than the segment, which leaves a thin seam between neighbours.
    GameObject* tile = Make(s, "Tile", seg, {0, -0.1f, kSegmentLength * 0.5f});
    tile->transform()->localScale = {1.9f, 0.2f, kSegmentLength - 0.04f};
    Mesh(*tile, engine::MeshKind::Box, m.road);
    for (int side = -1; side <= 1; side += 2) {
      GameObject* edge = Make(s, "Edge", seg, {side * 0.97f, 0.02f, kSegmentLength * 0.5f});
      edge->transform()->localScale = {0.06f, 0.06f, kSegmentLength};
      Mesh(*edge, engine::MeshKind::Box, side < 0 ? m.edgeLeft : m.edgeRight);
    }
    for (int line = -1; line <= 1; line += 2) {
      // Half a lane to each side of the middle, which is the border between two lanes. At 70% of
      // the segment's length the marks read as dashes.
      GameObject* mark = Make(s, "Line", seg, {line * kLane * 0.5f, 0.002f, kSegmentLength * 0.5f});
      mark->transform()->localScale = {0.02f, 0.002f, kSegmentLength * 0.7f};
      Mesh(*mark, engine::MeshKind::Box, m.line);
    }
    for (int row = 0; row < kRowsPerSegment; ++row) {
      // Each row stands in the middle of its share of the segment: two rows lie at 0.25 and 0.75
      // of its length.
      const float z = (row + 0.5f) * kSegmentLength / kRowsPerSegment;
      // Compares the distance from the start of the road, not from the segment, so the first
      // stretch stays empty.
      if (i * kSegmentLength + z < kFirstRow) continue;
      for (int lane = -1; lane <= 1; ++lane) {
        GameObject* b = Make(s, "RowBall", seg, {lane * kLane, 0.2f, z});
        b->transform()->localScale = Vector3::one() * 0.36f;
        // The first material is just a start; Recolor picks the real one at once and needs the
        // renderer made here.
        Mesh(*b, engine::MeshKind::Sphere, m.balls[0]);
        b->AddComponent<RowBall>()->Recolor();
      }
    }
    ride.segments.push_back(seg->transform());
  }
}

// The display: the progress bar, the score and combo, lives, coins, the hint and the pause.
void BuildHud(Scene& s, DemoRide& ride) {
  GameObject* canvas = Make(s, "Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  Picture(s, canvas, "TopBar", {0.5f, 1}, {0, -40}, {760, 22}, "bar", Color{1, 1, 1, 0.15f});
  // Same place and size as TopBar and created after it, so the fill covers the pale bar as it
  // grows.
  auto* fill =
      Picture(s, canvas, "Progress", {0.5f, 1}, {0, -40}, {760, 22}, "bar", Color::Hex(0x1ee8ff));
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  ride.hud.progress = fill;
  Label(s, canvas, "ScoreLabel", {0.5f, 1}, {0, -100}, {600, 60}, 44, "SCORE",
        Color{1, 1, 1, 0.7f});
  ride.hud.score = Label(s, canvas, "Score", {0.5f, 1}, {0, -190}, {600, 140}, 120, "0");
  ride.hud.combo =
      Label(s, canvas, "Combo", {0.5f, 1}, {0, -300}, {600, 90}, 72, "", Color::Hex(0xffe03a));
  Picture(s, canvas, "Heart", {0, 1}, {90, -110}, {80, 80}, "heart", Color::Hex(0xff2a55));
  // Lives, and the coins below, are fixed texts: the ride holds no reference to them.
  Label(s, canvas, "Lives", {0, 1}, {190, -110}, {100, 80}, 60, "3");
  Picture(s, canvas, "Coin", {1, 1}, {-190, -110}, {80, 80}, "coin", Color::Hex(0xffc83a));
  Label(s, canvas, "Coins", {1, 1}, {-90, -110}, {110, 80}, 60, "12");
  auto* hint = Label(s, canvas, "Hint", {0.5f, 0}, {0, 140}, {1000, 80}, 46,
                     "Arrows or drag to steer  \xC2\xB7  Space to pause", Color{1, 1, 1, 0.8f});
  hint->bold = false;
  auto* paused = Label(s, canvas, "Paused", {0.5f, 0.55f}, {}, {800, 200}, 150, "PAUSED");
  // Hidden until Update switches it on with the pause.
  paused->SetEnabled(false);
  ride.hud.paused = paused;
}

}  // namespace

Color BallColor() {
  return Color::Hex(kRowColors[0]);
}

void BuildDemoScene(Scene& s) {
  const Materials& m = Looks();
  SetTheSky(m);
  GameObject* cam = BuildCamera(s, m);
  BuildLight(s);
  GameObject* ball = BuildBall(s, m);
  GameObject* sparks = BuildSparks(s, m);
  // The ride is made before the road and the display because BuildRoad fills its segments and
  // BuildHud its hud.
  auto* ride = Make(s, "Ride")->AddComponent<DemoRide>();
  ride->ball = ball->transform();
  ride->camera = cam->transform();
  ride->sparks = sparks->transform();
  BuildRoad(s, m, *ride);
  BuildHud(s, *ride);
}

void RegisterDemoScene(int buildIndex) {
  engine::SceneManager::Register(buildIndex, "Demo", BuildDemoScene);
}

}  // namespace demo
