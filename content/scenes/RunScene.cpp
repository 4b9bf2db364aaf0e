#include "content/scenes/RunScene.h"

#include <memory>
#include <string>

#include "content/data/Skins.h"
#include "content/scenes/Looks.h"
#include "content/scenes/Materials.h"
#include "content/scenes/RunInterface.h"
#include "content/scenes/SceneAudio.h"
#include "content/scenes/SettingsPanel.h"
#include "content/scenes/TrackPrefabs.h"
#include "content/scenes/TutorialContent.h"
#include "engine/anim/Animation.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/MaterialList.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/PlayerRotation.h"
#include "game/core/SlideControl.h"
#include "game/core/Tags.h"
#include "game/gameplay/Score.h"
#include "game/meta/SkinSwap.h"
#include "game/presentation/Effects.h"
#include "game/presentation/ParticleSpeed.h"
#include "game/presentation/Theming.h"
#include "game/services/GlowController.h"
#include "game/services/RunStartReport.h"
#include "game/track/CameraControl.h"
#include "game/track/Destroy.h"
#include "game/track/LevelManager.h"
#include "game/track/Road.h"
#include "game/track/SegmentsList.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Level definitions use clip numbers 0 to 5.
constexpr int kVideoClips = 6;
// Over the run's display (0) and the tutorial's panels (20).
constexpr int kSettingsSortingOrder = 30;

// Where the run's colliders sit relative to the carrier. The "Miss" and "Back" sweepers pass
// above switchers and pads (only the tall ball triggers reach them).
constexpr float kSweeperHeight = 1.2f;
constexpr float kMissBehind = -0.8f;
constexpr float kRemoverBehind = -210.0f;  // past a whole tile, so the tile under the ball stays
// The press pad sits just in front of the camera, so every press on the screen lands on it
// before it could reach the road.
constexpr float kPadAhead = -3.3f;

GameObject* Object(engine::Scene& scene, const char* name, GameObject* parent = nullptr,
                   Vector3 local = {}) {
  GameObject* go = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = local;
  return go;
}

engine::Rigidbody* Kinematic(GameObject& go) {
  auto* body = go.AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  return body;
}

engine::BoxCollider* Box(GameObject& go, Vector3 size, bool trigger) {
  auto* c = go.AddComponent<engine::BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

engine::ParticleSystem* Effect(engine::Scene& scene, GameObject& parent, const char* name,
                               int burst, float speed) {
  return looks::Burst(scene, &parent, name, {}, burst, speed);
}

struct Look {
  Color fog, ambient, sky;
};

Look LookOf(RunLook look) {
  switch (look) {
    case RunLook::kDusk:
      return {Color::Hex(0x1a0a22), {0.3f, 0.22f, 0.3f, 1}, Color::Hex(0x2a0b30)};
    case RunLook::kDeep:
      return {Color::Hex(0x03101c), {0.18f, 0.25f, 0.32f, 1}, Color::Hex(0x04142a)};
    default:
      return {Color::Hex(0x08051a), {0.25f, 0.25f, 0.3f, 1}, Color::Hex(0x0a0620)};
  }
}

// The sky's angle when the draw keeps the scene's own.
constexpr int kSkyAngle = 40;
// How often the scene light catches up with the ball's colour.
constexpr float kLightFollowSeconds = 0.25f;

// What follows the ball's colour and what moves on its own: the cover the run starts behind,
// the turned sky, and the scene light that takes the ball's colour on its clip's beat.
void AddRunPresentation(engine::Scene& scene, GameObject& light) {
  looks::SceneCover(scene);
  Object(scene, "SkyBoxRotate")->AddComponent<SkyBoxRotate>()->Rotation = kSkyAngle;

  auto* tint = light.AddComponent<LightCollor>();
  auto beat = std::make_shared<engine::AnimationClip>("LightFollow", kLightFollowSeconds, true);
  beat->AddEvent(0, "StartingParticle");
  auto* anim = light.AddComponent<engine::Animation>();
  anim->AddClip(beat);
  anim->clip = beat;
  const engine::Ref<LightCollor> self = tint;
  anim->Bind("StartingParticle", std::function<void(float)>([self](float) {
               if (LightCollor* l = self.get()) l->StartingParticle();
             }));
}

// The sky, the fog and the ambient light of the run's look.
void SetRunLighting(const Look& look, const Materials& materials) {
  engine::RenderSettings::skybox = materials.sky;
  materials.sky->color = look.sky;
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = look.fog;
  // New segments appear about 25 units ahead of the camera: they fade in out of the fog.
  engine::RenderSettings::fogStart = 9.0f;
  engine::RenderSettings::fogEnd = 24.0f;
  engine::RenderSettings::ambientLight = look.ambient;
}

// Published first: the generator takes its lists on creation.
void PublishRunLists(engine::Scene& scene, const TrackPrefabs& track, const Materials& materials) {
  auto* lists = Object(scene, "SegmentsList")->AddComponent<SegmentsList>();
  lists->availableSegments = track.ordinary;
  lists->availableSegmentsOM = track.onlyMoving;
  lists->availableTransitions = track.transitions;
  lists->availableTransitionsOneColor = track.oneColorTransitions;
  Object(scene, "MaterialList")->AddComponent<MaterialList>()->Materials = materials.ballMaterials;
  auto* skins = Object(scene, "SkinList")->AddComponent<SkinSwap>();
  skins->IsListOfSkins = true;
  for (const SkinDefinition& s : GameSkins()) skins->Skin.push_back(s.mesh);
}

struct RunCamera {
  GameObject* camera = nullptr;
  GlowController* glow = nullptr;
  GameObject* particles = nullptr;  // the speed lines in front of it
};

// The camera follows the carrier, glows, and carries the speed lines.
RunCamera BuildRunCamera(engine::Scene& scene, const Look& look, GameObject* carrier) {
  RunCamera c;
  c.camera = Object(scene, "Main Camera", nullptr, {0, 1.6f, -3.5f});
  c.camera->tag = "MainCamera";
  c.camera->transform()->localRotation = engine::Quaternion::Euler(12, 0, 0);
  auto* camera = c.camera->AddComponent<engine::Camera>();
  camera->backgroundColor = look.fog;
  camera->fieldOfView = 62;
  auto* follow = c.camera->AddComponent<CameraControl>();
  follow->evacuator = carrier->transform();
  follow->speed = 10;
  c.camera->AddComponent<engine::GlowEffect>();
  c.glow = c.camera->AddComponent<GlowController>();
  c.particles = Object(scene, "SpeedParticles", c.camera, {0, -0.4f, 6});
  auto* speed = c.particles->AddComponent<engine::ParticleSystem>();
  speed->loop = true;
  speed->emissionRate = 40;
  speed->startLifetime = 0.6f;
  speed->startSize = 0.03f;
  speed->spread = 0.15f;
  speed->duration = 1;
  speed->sharedMaterial = GameMaterials().speedParticle;
  c.particles->transform()->localRotation = engine::Quaternion::Euler(0, 180, 0);
  c.particles->AddComponent<ParticleSpeed>();
  return c;
}

struct Ball {
  GameObject* ball = nullptr;
  Player* player = nullptr;
  PlayerRotation* spin = nullptr;
};

// The ball's look: the sphere that wears the chosen skin and spins, and its trail.
PlayerRotation* BallLook(engine::Scene& scene, GameObject* ball, const Materials& materials) {
  GameObject* ballVisual = Object(scene, "BallVisual", ball);
  ballVisual->transform()->localScale = Vector3::one() * 0.4f;
  auto* ballMesh = ballVisual->AddComponent<engine::MeshRenderer>();
  ballMesh->mesh = engine::MeshKind::Sphere;
  ballMesh->sharedMaterials = {materials.ballMaterials[0], materials.ballMaterials[1]};
  ballVisual->AddComponent<SkinSwap>();  // wears the chosen skin
  auto* spin = ballVisual->AddComponent<PlayerRotation>();
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->time = 0.35f;
  trail->startWidth = 0.3f;
  trail->sharedMaterial =
      engine::MakeMaterial("BallTrail", Color::white(), engine::ShaderKind::Additive);
  ball->AddComponent<TrailCollor>();
  return spin;
}

// Slide steering moves the ball's root; its press pad covers the screen.
Ball BuildBall(engine::Scene& scene, GameObject* carrier, const Materials& materials) {
  GameObject* root = Object(scene, "PlayerRoot", carrier);
  Box(*root, {12, 12, 0.05f}, true)->center = {0, 1.6f, kPadAhead};

  Ball b;
  b.ball = Object(scene, "Ball", root, {0, 0.2f, 0});
  GameObject* ball = b.ball;
  ball->tag = tags::kPlayer;
  auto* slide = root->AddComponent<SlideControl>();
  slide->player = ball->transform();
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->freezePositionX = true;
  body->freezePositionZ = true;
  ball->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  b.player = ball->AddComponent<Player>();
  b.spin = BallLook(scene, ball, materials);
  b.player->ps1SF = Effect(scene, *ball, "Collect1", 18, 2.5f);
  b.player->ps2SF = Effect(scene, *ball, "Collect2", 10, 1.2f);
  b.player->ps3SF = Effect(scene, *ball, "Death1", 60, 4.0f);
  b.player->ps4SF = Effect(scene, *ball, "Death2", 30, 1.5f);
  b.player->ps5SF = Effect(scene, *ball, "SwitchBurst", 40, 3.0f);
  return b;
}

// The sweepers and the remover that ride behind the ball. Returns the "Back" sweeper.
GameObject* BuildSweepers(engine::Scene& scene, GameObject* carrier) {
  GameObject* miss = Object(scene, "Miss", carrier, {0, kSweeperHeight, kMissBehind});
  miss->tag = tags::kMiss;
  Box(*miss, {2.6f, 0.2f, 0.3f}, true);
  Kinematic(*miss);

  GameObject* back = Object(scene, "BackSweeper", carrier, {0, kSweeperHeight, 3.5f});
  back->tag = tags::kBack;
  Box(*back, {2.6f, 0.2f, 9.0f}, true);
  Kinematic(*back);
  back->SetActive(false);

  GameObject* remover = Object(scene, "RoadRemover", carrier, {0, 0, kRemoverBehind});
  Box(*remover, {4, 2, 0.5f}, true);
  Kinematic(*remover);
  remover->AddComponent<Destroy>();
  return back;
}

// The road under the carrier, with its tiles and the bonus drops stocked ahead of need.
void BuildRoad(engine::Scene& scene, const TrackPrefabs& track, GameObject* carrier) {
  auto* road = Object(scene, "Road")->AddComponent<Road>();
  road->road = track.roadTile;
  road->player = carrier;
  // The tiles alive at once, from the remover behind the ball to the one laid ahead, stand
  // ready, so laying one never builds it from nothing.
  constexpr int kStockedTiles =
      static_cast<int>((Road::kLayAhead - kRemoverBehind) / Road::kTileLength) + 3;
  for (int i = 0; track.roadTile && i < kStockedTiles; ++i) scene.Stock(*track.roadTile);
  // Bonus drops are made and destroyed all the time, and a missed one stays where it fell:
  // copies of each kind stand ready so a drop never has to be built from nothing.
  constexpr int kStockedDrops = 16;
  for (const engine::PrefabPtr& drop :
       {track.bonuses.white, track.bonuses.doubleScore, track.bonuses.slowDown,
        track.bonuses.currency, track.bonuses.rewardBox})
    for (int i = 0; drop && i < kStockedDrops; ++i) scene.Stock(*drop);
}

// The background video: one clip per clip number in both qualities. The window draws each as
// an animated backdrop; the score keeper sets its speed from the ride every frame.
void BuildBackdropVideo(engine::Scene& scene, Game& game) {
  auto* video = Object(scene, "Video")->AddComponent<engine::VideoPlayer>();
  for (int i = 0; i < kVideoClips; ++i) {
    const std::string n = std::to_string(i);
    game.clip.push_back(std::make_shared<const engine::VideoClip>(
        engine::VideoClip{"Backdrop" + n, i, false, 30.0f}));
    game.LowQualityClip.push_back(std::make_shared<const engine::VideoClip>(
        engine::VideoClip{"BackdropLow" + n, i, true, 30.0f}));
  }
  game.video = video;
  if (Score* score = game.score.get()) score->Video = video;
  video->Play();
}

// The settings hold the run while they are open, on a canvas of their own above the tutorial's
// tap layers: a visible button takes its tap, and the open panel covers every panel of the run.
void BuildRunSettings(engine::Scene& scene, GlowController* glow, const SceneAudio& audio) {
  SettingsPanelOptions settings;
  settings.glow = glow;
  settings.fx = audio.buttons;
  settings.music = audio.music;
  settings.buttonAnchor = {0.26f, 0.943f};
  settings.glowFollowsPanel = true;
  settings.onOpen = Game::HoldForSettings;
  settings.onClose = Game::ReleaseFromSettings;
  GameObject* settingsCanvas = Object(scene, "SettingsCanvas");
  settingsCanvas->AddComponent<engine::Canvas>()->sortingOrder = kSettingsSortingOrder;
  settingsCanvas->AddComponent<engine::RectTransform>()->Stretch();
  BuildSettingsPanel(scene, settingsCanvas->transform(), settings);
}

}  // namespace

void BuildRunScene(engine::Scene& scene, RunLook runLook) {
  const TrackPrefabs& track = GameTrackPrefabs();
  const Materials& materials = GameMaterials();
  const Look look = LookOf(runLook);
  SetRunLighting(look, materials);
  // First, so the sources are published before anything plays on them.
  const SceneAudio runAudio = BuildSceneAudio(scene, false);
  PublishRunLists(scene, track, materials);

  // The carrier moves the run; the ball, the sweepers and the remover ride on it.
  GameObject* carrier = Object(scene, "Carrier");
  carrier->AddComponent<Moving>();
  const RunCamera camera = BuildRunCamera(scene, look, carrier);
  GameObject* lightGo = Object(scene, "Light", nullptr, {0, 4, 0});
  lightGo->transform()->localRotation = engine::Quaternion::Euler(50, -30, 0);
  lightGo->AddComponent<engine::Light>()->intensity = 1.1f;
  const Ball ball = BuildBall(scene, carrier, materials);
  GameObject* back = BuildSweepers(scene, carrier);
  BuildRoad(scene, track, carrier);
  auto* generator = Object(scene, "Generator")->AddComponent<LevelManager>();
  generator->ramps = track.ramps;
  generator->slides = track.slides;
  generator->currencys = track.currencys;

  // The run's display and panels.
  auto* game = Object(scene, "Game")->AddComponent<Game>();
  game->gameObject()->AddComponent<RunStartReport>();
  game->Player = ball.ball;
  game->BackContntrol = back;
  const RunInterface ui = BuildRunInterface(scene, {game, ball.player, carrier, camera.camera});
  BuildBackdropVideo(scene, *game);
  BuildRunSettings(scene, camera.glow, runAudio);

  TutorialSceneParts tutorial;
  tutorial.carrier = carrier;
  tutorial.game = game;
  tutorial.rot = ball.spin;
  tutorial.glow = camera.glow;
  tutorial.particles = camera.particles;
  tutorial.bonusPanel = ui.bonusPanel;
  AddTutorialContent(scene, tutorial);
  AddRunPresentation(scene, *lightGo);
  // Last, so every button of the run clicks.
  AddButtonClicks(scene, *runAudio.audio);
}
