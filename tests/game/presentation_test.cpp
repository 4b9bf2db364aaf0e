// The look that follows the ball's colour, the menu panels and the scene cover, the effects and
// the bonus timer display.

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/media/Media.h"
#include "engine/render/Renderers.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/ColorIndex.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Swithc.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/presentation/Animations.h"
#include "game/presentation/Dimming.h"
#include "game/presentation/Effects.h"
#include "game/presentation/MapPath.h"
#include "game/presentation/PanelClose.h"
#include "game/presentation/ParticleSpeed.h"
#include "game/presentation/Theming.h"
#include "game/presentation/TimersBonusImage.h"
#include "game/services/Audio.h"
#include "game/services/Settings.h"
#include "tests/game/RunFixture.h"

using engine::Color;
using engine::GameObject;

namespace {

// The colour a widget has before any component tints it, and the value expected wherever a case
// has no tint. Its alpha of 0.5 differs from the 0.6 that Rows() gives, so an untouched widget
// cannot pass for a tinted one.
constexpr Color kScene{0.3f, 0.3f, 0.3f, 0.5f};

// Compares channel by channel with a small tolerance, because some expected values are products of
// floats, such as a row's alpha times a dimming factor.
void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

// A matrix whose three rows are told apart at a glance.
TintMatrix Rows() {
  // The first nine numbers are the red, green and blue of the rows for colours 0, 1 and 2; the
  // tenth is the alpha all three share. Colour 1 therefore gives {0.8, 0.7, 0.1, 0.6}, which the
  // tests below write out by hand.
  return {0.9f, 0.1f, 0.2f, 0.8f, 0.7f, 0.1f, 0.1f, 0.3f, 0.9f, 0.6f};
}

class PresentationTest : public RunTest {
 protected:
  // These values are static members and keep what the previous test left in them, so each is set
  // again after the base fixture's own setup. The ball's colour is not among them: a test that
  // depends on it sets Player::Pcollor itself, before the step that starts its components.
  void SetUp() override {
    RunTest::SetUp();
    Menu::TotalCurrency = 0;
    Settings::ParticleToggle = 1;
    MapManager::FirstLaunch = 1;
    Game::GameStart = false;
    BonusPanel::InGameBonusCount = {0, 0, 0};
    BonusPanel::OldColor = 0;
    Empty();
  }

  template <class T>
  T* On(GameObject* go) {
    return go->AddComponent<T>();
  }
  // Hands back the image rather than its object, so a test can check the colour directly and still
  // reach gameObject() to add the component under test.
  engine::Image* Picture(const char* name, Color c = kScene) {
    auto* image = Make(name)->AddComponent<engine::Image>();
    image->color = c;
    return image;
  }
};

// ---- colour theming ----

TEST_F(PresentationTest, InterfaceTintsFollowTheColorTheLastRunEndedWith) {
  struct Case {
    int color;
    std::optional<Color> matrix;  // nothing: the scene's colour stays
    std::optional<Color> icon;
  };
  // Colours 0 to 2 pick a row of the matrix. The icon component is given no matrix, so its
  // expected colours are fixed ones: 0.2 in a single channel with alpha 0.8. For 3, 4 and 6 there
  // is no row, and both columns expect the scene's colour.
  const Case cases[] = {
      {0, Color{0.9f, 0.1f, 0.2f, 0.6f}, Color{0.2f, 0, 0, 0.8f}},
      {1, Color{0.8f, 0.7f, 0.1f, 0.6f}, Color{0, 0.2f, 0, 0.8f}},
      {2, Color{0.1f, 0.3f, 0.9f, 0.6f}, Color{0, 0, 0.2f, 0.8f}},
      {3, std::nullopt, std::nullopt},
      {4, std::nullopt, std::nullopt},
      {6, std::nullopt, std::nullopt},
  };
  // All four widgets are built after the ball's colour is set and before the single step, so they
  // start with that colour in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    Player::Pcollor = c.color;
    engine::Image* panel = Picture("Panel");
    panel->gameObject()->AddComponent<PanelColor>()->matrix = Rows();
    GameObject* label = Make("Label");
    auto* text = label->AddComponent<engine::Text>();
    text->color = kScene;
    label->AddComponent<TextColor>()->matrix = Rows();
    engine::Image* bought = Picture("Bought");
    auto* scale = bought->gameObject()->AddComponent<BonusScale>();
    scale->matrix = Rows();
    // Only a purchased bonus takes its row of the matrix; the next test leaves this field alone
    // and gets grey.
    scale->Purchased = 1;
    engine::Image* icon = Picture("Icon");
    icon->gameObject()->AddComponent<MainIconColor>();
    runtime.Step();
    ExpectColor(panel->color, c.matrix.value_or(kScene));
    ExpectColor(text->color, c.matrix.value_or(kScene));
    ExpectColor(bought->color, c.matrix.value_or(kScene));
    ExpectColor(icon->color, c.icon.value_or(kScene));
    // Taken once, before the first frame: a later colour change does not reach them.
    Player::Pcollor = 2;
    // In the case for colour 2 the ball's colour does not change here, so it is the other cases
    // that show the tint is kept. Colour 0, for example, must still show {0.9, 0.1, 0.2, 0.6} and
    // not the blue row.
    runtime.Step();
    ExpectColor(panel->color, c.matrix.value_or(kScene));
  }
}

// Colour 1 has a row in the matrix, so grey here means that the missing purchase wins over the
// tint.
TEST_F(PresentationTest, BonusNotBoughtIsGrey) {
  Player::Pcollor = 1;
  engine::Image* image = Picture("NotBought");
  image->gameObject()->AddComponent<BonusScale>()->matrix = Rows();
  runtime.Step();
  ExpectColor(image->color, kUnavailableGrey);
}

TEST_F(PresentationTest, BuyButtonShowsWhetherTheWalletPaysTheUpgrade) {
  struct Case {
    int bonus, canBuy, currency, color;
    bool interactable;
    std::optional<Color> tint;  // nothing: the scene's colour stays
  };
  const Color grey = kUnavailableGrey;
  const Color blueRow{0.1f, 0.3f, 0.9f, 0.6f};
  // The wallet check is inclusive: 149 fails and 150 passes for a cost of 150. Enabling and
  // tinting are separate results, as the white ball shows: the button becomes usable although no
  // row exists to colour it.
  const Case cases[] = {
      {2, 1, 149, 2, false, grey},         // slow-down costs 150
      {2, 1, 150, 2, true, blueRow},       // exactly enough
      {2, 0, 5000, 2, false, grey},        // the scene says it cannot be bought
      {2, 1, 150, 3, true, std::nullopt},  // a white ball has no row: enabled, colour kept
      {3, 1, 299, 0, false, grey},         // the currency bonus costs 300
      {5, 1, 1000, 1, true, Color{0.8f, 0.7f, 0.1f, 0.6f}},
      {6, 1, 0, 0, false, std::nullopt},  // no such upgrade: nothing at all happens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bonus " << c.bonus << " currency " << c.currency);
    Menu::TotalCurrency = c.currency;
    Player::Pcollor = c.color;
    engine::Image* image = Picture("Buy");
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // Starting disabled means that a true result must come from the component. In the case of
    // bonus 6 the button stays false either way, so there it is the kept scene colour, not grey,
    // that shows nothing was done.
    button->interactable = false;  // as the scene left it
    auto* buy = image->gameObject()->AddComponent<BuyButtonColor>();
    buy->matrix = Rows();
    buy->bonus = c.bonus;
    buy->CanBuy = c.canBuy;
    runtime.Step();
    EXPECT_EQ(button->interactable, c.interactable);
    ExpectColor(image->color, c.tint.value_or(kScene));
  }
}

TEST_F(PresentationTest, SkinTilesTakeTheShadeOfTheirColor) {
  struct Case {
    int color;
    std::optional<Color> shade;
  };
  const Case cases[] = {{0, Color{0.2f, 0, 0.1f, 1}},
                        {1, Color{0.2f, 0.2f, 0, 1}},
                        {2, Color{0, 0.2f, 0.2f, 1}},
                        {3, std::nullopt},
                        {5, std::nullopt}};
  // One material serves both renderers in every case. If a component wrote to it instead of to a
  // copy, the colour would leak into the other renderer and into the following cases.
  const engine::MaterialPtr shared = engine::MakeMaterial("Tile", kScene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    Player::Pcollor = 1;  // the tiles never read the ball's colour
    GameObject* tile = Make("Tile");
    auto* tileMesh = tile->AddComponent<engine::MeshRenderer>();
    tileMesh->SetSharedMaterial(shared);
    // The tile's colour number has to be set before the step, since the shade is expected right
    // after the first frame.
    tile->AddComponent<FistSkinColor>()->color = c.color;

    GameObject* ball = Make("Ball");
    ball->AddComponent<Coin>()->collor = c.color;
    // The skin is given no colour number of its own. The one it must match sits on the Coin two
    // levels up, which is why a holder stands between the ball and the skin.
    GameObject* skin = Make("Skin", Make("Holder", ball));
    auto* skinMesh = skin->AddComponent<engine::MeshRenderer>();
    skinMesh->SetSharedMaterial(shared);
    auto* collor = skin->AddComponent<SkinCollor>();
    runtime.Step();

    ExpectColor(tileMesh->sharedMaterial()->color, c.shade.value_or(kScene));
    // The coin-held skin waits for its scene event.
    EXPECT_EQ(skinMesh->sharedMaterial(), shared.get());
    // Until this call the skin still uses the shared material itself, which the pointer comparison
    // above checks; afterwards it must have the same shade as the tile.
    collor->ChangeColor();
    ExpectColor(skinMesh->sharedMaterial()->color, c.shade.value_or(kScene));
    ExpectColor(shared->color, kScene);  // each renderer tints its own copy
  }
}

// Three followers react at different moments to the same change. The trail turns within the
// switcher's trigger call, the road lights on their next frame, and the light only when
// StartingParticle is called.
TEST_F(PresentationTest, SwitchToGreenTurnsTheTrailAtOnceAndTheRoadLightsNextFrame) {
  Player::Pcollor = 0;
  GameObject* ball = Make("Ball");
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  ball->AddComponent<TrailCollor>();
  GameObject* lightGo = Make("Light");
  auto* light = lightGo->AddComponent<engine::Light>();
  auto* tint = lightGo->AddComponent<LightCollor>();
  GameObject* edge = Make("Edge");
  auto* mesh = edge->AddComponent<engine::MeshRenderer>();
  auto* lights = edge->AddComponent<RoadLights>();
  std::vector<engine::MaterialPtr> six;
  // Each road colour gets a material of its own, so comparing pointers tells which one is in use.
  // The order of the letters matches the assignments below: six[0] is red and six[4] is green.
  for (const char* n : {"R", "Y", "B", "W", "G", "P"}) six.push_back(engine::MakeMaterial(n));
  lights->Red = six[0];
  lights->Yellow = six[1];
  lights->Blue = six[2];
  lights->White = six[3];
  lights->Green = six[4];
  lights->Purple = six[5];
  auto* switcher = Make("Switcher")->AddComponent<Swithc>();
  switcher->rumpcolor = colors::kGreen;
  // Lets the components start under colour 0, so the red trail and red road are in place before
  // the switcher is touched.
  runtime.Step();
  EXPECT_EQ(trail->sharedMaterial, MaterialList::red);
  EXPECT_EQ(mesh->sharedMaterial(), six[0].get());
  ExpectColor(light->color, Color::white());  // the light waits for its scene event

  // The trigger is called directly, without a step, so that what changes inside the call can be
  // told from what waits for the next frame.
  switcher->OnTriggerEnter(*Toucher("Player"));
  EXPECT_EQ(trail->sharedMaterial, MaterialList::green);
  EXPECT_EQ(mesh->sharedMaterial(), six[0].get());
  ExpectColor(light->color, Color::white());  // a colour change leaves the light alone
  runtime.Step();
  EXPECT_EQ(mesh->sharedMaterial(), six[4].get());

  // The light reads the ball's colour at this moment, which the switcher has made green.
  tint->StartingParticle();
  ExpectColor(light->color, Color{0, 1, 0, 1});
  Player::Pcollor = 7;  // no such colour: everything stays
  // Assigning Player::Pcollor tells nobody, so the trail and the light are asked by hand, and the
  // road lights get their chance in the step that follows.
  TrailCollor::ChangeColor();
  tint->StartingParticle();
  runtime.Step();
  EXPECT_EQ(trail->sharedMaterial, MaterialList::green);
  EXPECT_EQ(mesh->sharedMaterial(), six[4].get());
  ExpectColor(light->color, Color{0, 1, 0, 1});
}

TEST_F(PresentationTest, MapPathStaysLitUpToTheFrontierAndDimsBeyondIt) {
  Player::Pcollor = colors::kBlue;
  MapManager::CurrentLevel = 3;
  GameObject* content = Make("Content");
  content->SetActive(false);  // built as a scene builds it: the beads, then the path
  std::vector<engine::Image*> beads;
  auto* path = content->AddComponent<MapPath>();
  // With the current level at 3, the beads for levels 2 and 3 count as reached and the one for
  // level 4 does not, so the frontier bead itself stays fully lit.
  for (const int level : {2, 3, 4}) {
    GameObject* go = Make("Bead", content);
    auto* image = go->AddComponent<engine::Image>();
    // Every bead also carries the ordinary panel tint, which writes alpha 0.6 as it starts. The
    // path's dimming has to survive that in the same frame; if it were applied first and then
    // overwritten, the last bead would look reached.
    go->AddComponent<PanelColor>()->matrix = Rows();
    beads.push_back(image);
    path->beads.push_back({level, image});
  }
  content->SetActive(true);
  runtime.Step();
  const Color blueRow{0.1f, 0.3f, 0.9f, 0.6f};
  ExpectColor(beads[0]->color, blueRow);
  ExpectColor(beads[1]->color, blueRow);
  // Only the alpha is scaled, and the factor is read from the component, so a different
  // unreachedAlpha does not break this test.
  ExpectColor(beads[2]->color, {0.1f, 0.3f, 0.9f, 0.6f * path->unreachedAlpha});
}

// ---- panels and the scene cover ----

TEST_F(PresentationTest, PanelsPlayTheirClipsAndTheDimmingLayerCatchesTapsWhileOneIsOpen) {
  // The clips carry a name and a length of 0.3 seconds and no curves, because this test asks only
  // which clip is playing. The waits of 0.5 seconds below let each one run out.
  auto clip = [](const char* name) {
    return std::make_shared<const engine::AnimationClip>(name, 0.3f);
  };
  auto animated = [&](const char* name, std::vector<const char*> clips) {
    auto* anim = Make(name)->AddComponent<engine::Animation>();
    // Without this a clip could be running because the component started it, and IsPlaying would
    // not show that the panel's method did.
    anim->playAutomatically = false;
    for (const char* c : clips) anim->AddClip(clip(c));
    return anim;
  };
  engine::Animation* dimming = animated("Dimming", {"DimmingOn", "DimmingOff"});
  auto* dimImage = dimming->gameObject()->AddComponent<engine::Image>();
  engine::Animation* lives = animated("Lives", {"OpenSettings", "CloseSettings"});
  engine::Animation* skins = animated("Skins", {"OpenSkins", "CloseSkins"});
  auto* panels = Make("Animations")->AddComponent<Animations>();
  panels->Dimming = dimming;
  panels->DimmingImage = dimImage;
  panels->Lives = lives;
  panels->Skins = skins;
  runtime.Step();

  panels->OpenLives();
  EXPECT_TRUE(dimming->IsPlaying("DimmingOn"));
  EXPECT_TRUE(lives->IsPlaying("OpenSettings"));
  EXPECT_TRUE(dimImage->raycastTarget);
  runtime.RunSeconds(0.5);
  panels->CloseLives();
  EXPECT_TRUE(dimming->IsPlaying("DimmingOff"));
  EXPECT_TRUE(lives->IsPlaying("CloseSettings"));
  EXPECT_FALSE(dimImage->raycastTarget);
  runtime.RunSeconds(0.5);

  // The skins panel leaves the dimming layer as it was, open or clear.
  for (const bool dimmed : {false, true}) {
    // Both values are tried because a method that wrote a fixed true or false would pass with one
    // of them. The dimming animation is stopped as well, so if it plays afterwards the skins
    // methods started it.
    dimImage->raycastTarget = dimmed;
    dimming->Stop();
    panels->OpenSkins();
    EXPECT_TRUE(skins->IsPlaying("OpenSkins"));
    panels->CloseSkins();
    EXPECT_TRUE(skins->IsPlaying("CloseSkins"));
    EXPECT_FALSE(dimming->isPlaying());
    EXPECT_EQ(dimImage->raycastTarget, dimmed);
  }
  // A panel the scene does not have is skipped; the dimming layer still answers.
  panels->OpenCurrency();
  EXPECT_TRUE(dimImage->raycastTarget);
}

// The panel being shown and the object holding the clip are two different objects. ClosePanel and
// OpenPanel switch the first at once, while AnimClosePanel plays the clip on the component's own
// object.
TEST_F(PresentationTest, PanelCloseShowsHidesAndPlaysTheLivesPanelsClosingClip) {
  GameObject* shown = Make("Panel");
  GameObject* owner = Make("Close");
  auto* anim = owner->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(std::make_shared<const engine::AnimationClip>("CloseLivesPanel", 0.2f));
  auto* close = owner->AddComponent<PanelClose>();
  close->Panel = shown;
  runtime.Step();
  close->ClosePanel();
  EXPECT_FALSE(shown->activeSelf());
  close->OpenPanel();
  EXPECT_TRUE(shown->activeSelf());
  close->AnimClosePanel();
  EXPECT_TRUE(anim->IsPlaying("CloseLivesPanel"));
}

TEST_F(PresentationTest, CoverHoldsBlackThenFadesInEightQuickSteps) {
  struct Case {
    int firstLaunch;
    double hold;  // seconds fully black
  };
  // The black hold depends on the first-launch flag, 1.0 second when it is 1 and 1.5 seconds when
  // it is 0, so the flag must be set before the cover's owner wakes.
  for (const Case& c : {Case{1, 1.0}, Case{0, 1.5}}) {
    SCOPED_TRACE(c.firstLaunch);
    MapManager::FirstLaunch = c.firstLaunch;
    engine::Image* cover = Picture("Cover", Color{0, 0, 0, 1});
    // The cover starts hidden, so finding it active after the first step shows that the component
    // turned it on.
    cover->gameObject()->SetActive(false);
    GameObject* owner = Make("Dimming");
    owner->SetActive(false);  // woken with its field set, as a scene build does
    owner->AddComponent<Dimming>()->panel = cover;
    owner->SetActive(true);
    runtime.Step();
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    std::vector<float> alphas;
    const double start = engine::Time::timeAsDouble();
    double gone = -1;
    // Runs one second past the hold, which leaves ample time for the whole fade and for noticing
    // any step too many.
    while (engine::Time::timeAsDouble() - start < c.hold + 1) {
      runtime.Step();
      const double t = engine::Time::timeAsDouble() - start;
      // The margin of 0.02 seconds keeps the frames next to the end of the hold out of this check,
      // as their exact timing depends on the length of a step.
      if (t < c.hold - 0.02) {
        EXPECT_EQ(cover->color.a, 1.0f) << t;
      }
      // Stores an alpha only when it differs from the last one stored, so the list holds the steps
      // of the fade and not one entry per frame.
      if (alphas.empty() || alphas.back() != cover->color.a) alphas.push_back(cover->color.a);
      if (gone < 0 && cover->color.a <= 0) gone = t;
    }
    // Each step takes 0.15 away: after six steps 1 - 0.9 leaves 0.1, and the seventh gives -0.05.
    // With the starting 1 that makes eight values, and all seven drops must fit within 0.3 seconds
    // of the hold's end.
    ASSERT_EQ(alphas.size(), 8u);  // 1, 0.85, ... 0.1 and a last step just below 0
    EXPECT_NEAR(alphas[6], 0.1f, 1e-4f);
    EXPECT_LT(alphas[7], 0.0f);
    EXPECT_GT(gone, c.hold);
    EXPECT_LT(gone, c.hold + 0.3);
  }
}

// ---- effects ----

TEST_F(PresentationTest, SpeedParticlesIgnorePlayAndStopWhileParticlesAreOff) {
  auto* ps = Make("Speed")->AddComponent<engine::ParticleSystem>();
  // A looping system does not end by itself, so a change in isPlaying comes from the calls below
  // and not from the effect running out.
  ps->loop = true;
  ps->gameObject()->AddComponent<ParticleSpeed>();
  Settings::ParticleToggle = 0;
  runtime.Step();
  EXPECT_FALSE(ps->isPlaying());  // its own start asks for play too
  ParticleSpeed::PlayParticle();
  EXPECT_FALSE(ps->isPlaying());
  Settings::ParticleToggle = 1;
  ParticleSpeed::PlayParticle();
  ASSERT_TRUE(ps->isPlaying());
  // The setting blocks stopping as well as starting: a system already running when particles are
  // switched off keeps running through StopParticle.
  Settings::ParticleToggle = 0;
  ParticleSpeed::StopParticle();
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(PresentationTest, SkyTakesOneOfFiveAnglesAndDrawsFourAndFiveKeepTheScenesOwn) {
  auto sky = engine::MakeMaterial("Sky", Color::white(), engine::ShaderKind::Sky);
  engine::RenderSettings::skybox = sky;
  // Indexed by the number drawn. The last two entries equal the 40 that each component is given
  // before it starts, because draws 4 and 5 leave the scene's angle alone.
  const int angles[6] = {171, 0, 83, 286, 40, 40};
  int seen[6] = {};
  // With 300 draws each of the six numbers is expected about 50 times, so asking for more than 20
  // catches a number that hardly comes up and still leaves wide room for chance.
  for (int i = 0; i < 300; ++i) {
    auto* rotate = Make("Sky")->AddComponent<SkyBoxRotate>();
    rotate->Rotation = 40;
    runtime.Step();
    ASSERT_GE(rotate->Randomize, 0);
    ASSERT_LT(rotate->Randomize, 6);
    ++seen[rotate->Randomize];
    EXPECT_EQ(rotate->Rotation, angles[rotate->Randomize]);
    EXPECT_EQ(sky->GetFloat("_Rotation", -1), static_cast<float>(angles[rotate->Randomize]));
  }
  for (int draw = 0; draw < 6; ++draw) EXPECT_GT(seen[draw], 20) << draw;
}

TEST_F(PresentationTest, SpinStopsWithTheClockWhileBillboardsFollowTheCamera) {
  // A distance of 0.03 between unit vectors is about 1.7 degrees. At 90 degrees a second that
  // allows for roughly 19 milliseconds of turning too much or too little.
  auto near = [](engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 0.03f; };
  GameObject* camera = engine::Camera::main()->gameObject();
  GameObject* prop = Make("Prop");
  prop->AddComponent<Rotation>()->Speed = 90;
  GameObject* face = Make("Face", Make("Turned"));
  // The parent is turned by 70 degrees so that copying the camera's rotation into the local
  // rotation would show up as an error; the face has to match the camera in world space.
  face->transform()->parent()->localRotation = engine::Quaternion::Euler(0, 70, 0);
  face->AddComponent<BillBoard>();
  runtime.RunSeconds(1);
  const engine::Vector3 quarter =
      engine::Quaternion::AngleAxis(90, engine::Vector3::up()) * engine::Vector3::forward();
  EXPECT_TRUE(near(prop->transform()->forward(), quarter));

  engine::Time::timeScale = 0;
  // The camera moves only after the clock has stopped. The prop must stay at its quarter turn, yet
  // the face must still reach the new view, so the two cannot share a dependence on scaled time.
  camera->transform()->localRotation = engine::Quaternion::Euler(15, 30, 0);
  runtime.RunSeconds(1);
  EXPECT_TRUE(near(prop->transform()->forward(), quarter));
  EXPECT_TRUE(near(face->transform()->forward(), camera->transform()->forward()));
  // Matching forward alone would leave the roll around that axis free, so up is compared too.
  EXPECT_TRUE(near(face->transform()->up(), camera->transform()->up()));
  // The time scale is static and would otherwise stay at zero after this test.
  engine::Time::timeScale = 1;
}

TEST_F(PresentationTest, StarBurstTakesItsStarsColorAndSoundAndTheCrownBursts) {
  Score::colorStatic = {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}};
  // The clip list is static, so it is emptied first; otherwise older clips would shift the index
  // checked below.
  Audio::AudioClipsStatic.clear();
  for (int i = 0; i < 8; ++i)
    Audio::AudioClipsStatic.push_back(
        std::make_shared<const engine::AudioClip>(engine::AudioClip{"fx" + std::to_string(i)}));
  auto* source = Make("CurrencySource")->AddComponent<engine::AudioSource>();
  Audio::StaticAudioCurrency = source;
  auto* ps = Make("Burst")->AddComponent<engine::ParticleSystem>();
  auto* star = Make("Star")->AddComponent<PlayParticle>();
  star->particle = ps;
  // Star number 2 selects the third colour, blue, and the last of the eight clips, index 7.
  star->StarNumber = 2;
  auto* crownPs = Make("CrownBurst")->AddComponent<engine::ParticleSystem>();
  auto* crown = Make("Crown")->AddComponent<Crown>();
  crown->CrownParticle = crownPs;
  auto* copy = Make("Copy")->AddComponent<engine::ParticleSystem>();
  copy->gameObject()->AddComponent<ChildPartical>()->mainparticle = ps;
  runtime.Step();

  star->Play();
  ExpectColor(ps->startColor, Color{0, 0, 1});
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(source->clip, Audio::AudioClipsStatic[7]);
  EXPECT_TRUE(source->isPlaying());
  // The copy takes its colour from the burst it points to, and is checked only after a further
  // frame. The crown's burst has to stay silent until its own method is called.
  runtime.Step();
  ExpectColor(copy->startColor, Color{0, 0, 1});
  EXPECT_FALSE(crownPs->isPlaying());
  crown->PlayParticle();
  EXPECT_TRUE(crownPs->isPlaying());
}

// ---- the bonus timer display ----

class BonusDisplayTest : public PresentationTest {
 protected:
  // Set the ball's colour and the bonus counts before calling this, because the display takes its
  // first colours as it wakes. Call it once per test: the backs are appended to the member list,
  // so a second call would hand six of them to the display.
  void Build() {
    GameObject* owner = Make("Display");
    owner->SetActive(false);  // woken with its fields set, as a scene build does
    auto* display = owner->AddComponent<TimersBonusImage>();
    square = Picture("Frame");
    icon = Picture("Icon");
    icon->sprite = "ball";
    fill = Picture("Fill");
    score = Picture("Score");
    panel = Picture("Panel");
    display->square = square;
    display->Bonus = icon;
    display->Fill = fill;
    display->score = score;
    display->BonusPanelImage = panel;
    for (int k = 0; k < 3; ++k) backs.push_back(Picture("Back"));
    display->BonusBack.assign(backs.begin(), backs.end());
    display->bonusesSprites = {"ball", "ring", "star"};
    owner->SetActive(true);
    runtime.Step();
  }
  // The score image can be left out, because under a one-colour goal it does not follow the ball.
  void ExpectMain(Color c, bool scoreToo = true) {
    ExpectColor(square->color, c);
    ExpectColor(fill->color, c);
    ExpectColor(panel->color, c);
    if (scoreToo) ExpectColor(score->color, c);
  }
  engine::Image *square = nullptr, *icon = nullptr, *fill = nullptr, *score = nullptr,
                *panel = nullptr;
  std::vector<engine::Image*> backs;
};

TEST_F(BonusDisplayTest, BlueRunWithOneSlowDownColorsTheDisplayAndTheBacks) {
  Player::Pcollor = colors::kBlue;
  // Only the middle bonus is held, so the back at index 1 gets the brighter shade and the other
  // two the darker one. The same two shades must also be left in the static colours.
  BonusPanel::InGameBonusCount = {0, 1, 0};
  Build();
  ExpectMain({0.15f, 1, 1});
  ExpectColor(backs[1]->color, {0, 0.5f, 0.5f});
  ExpectColor(backs[0]->color, {0, 0.15f, 0.15f});
  ExpectColor(backs[2]->color, {0, 0.15f, 0.15f});
  ExpectColor(TimersBonusImage::BonusAnableColor, {0, 0.5f, 0.5f});
  ExpectColor(TimersBonusImage::BonusDisableColor, {0, 0.15f, 0.15f});
  // The white ball has no row: nothing changes.
  Player::Pcollor = colors::kWhite;
  TimersBonusImage::ChangeColor();
  ExpectMain({0.15f, 1, 1});
}

// A run that starts with the white ball has no colour to keep: its display starts in greys and
// the bonus buttons' backs show, full or empty, rather than being left clear.
TEST_F(BonusDisplayTest, ARunStartingWhiteShowsTheBacksInGreys) {
  Player::Pcollor = colors::kWhite;
  // One bonus of the first kind is held, so a single display shows both greys: the lighter on the
  // back at index 0 and the darker on the empty one at index 1.
  BonusPanel::InGameBonusCount = {1, 0, 0};
  Build();
  ExpectMain({1, 1, 1});
  ExpectColor(backs[0]->color, {0.45f, 0.45f, 0.5f});
  ExpectColor(backs[1]->color, {0.15f, 0.15f, 0.17f});
  EXPECT_FLOAT_EQ(TimersBonusImage::BonusAnableColor.a, 1);
  EXPECT_FLOAT_EQ(TimersBonusImage::BonusDisableColor.a, 1);
}

TEST_F(BonusDisplayTest, OneColorGoalsScoreImageKeepsItsColor) {
  // The goal is set before the display is built, so that the score image is left alone from the
  // first frame and not only on later colour changes.
  Score::LevelPurpose = Score::kOneColor;
  Player::Pcollor = colors::kRed;
  Build();
  for (const int color : {colors::kYellow, colors::kGreen, colors::kPurple}) {
    Player::Pcollor = color;
    TimersBonusImage::ChangeColor();
    ExpectColor(score->color, kScene);
  }
  // Purple was the last colour in the loop, so the rest of the display must show it while the
  // score image is skipped.
  ExpectMain({1, 0, 1}, false);
}

TEST_F(BonusDisplayTest, SwitcherUnderTheWhiteBonusRecolorsTheDisplayAtOnce) {
  Player::Pcollor = colors::kRed;
  Build();
  Player::Pcollor = colors::kWhite;  // the white bonus runs
  // While the white bonus runs the ball's colour is white and the colour to return to waits in
  // OldColor. The switcher must change only the waiting one, and the display must follow it, since
  // white itself has no row.
  BonusPanel::OldColor = colors::kRed;
  auto* switcher = Make("Switcher")->AddComponent<Swithc>();
  switcher->rumpcolor = colors::kYellow;
  runtime.Step();
  switcher->OnTriggerEnter(*Toucher("Player"));
  EXPECT_EQ(Player::Pcollor, colors::kWhite);
  EXPECT_EQ(BonusPanel::OldColor, colors::kYellow);
  ExpectMain({1, 0.9f, 0.3f});
  // No bonus is held here, as the fixture zeroes the counts, so this is the darker yellow of an
  // empty back.
  ExpectColor(backs[0]->color, {0.15f, 0.14f, 0});
}

TEST_F(BonusDisplayTest, IconShowsTheRunningBonusAndIgnoresOtherKinds) {
  Build();
  TimersBonusImage::ChangeIcon(1);
  EXPECT_EQ(icon->sprite, "ring");
  // With three sprites the valid kinds are 0 to 2, so 3 is one past the end and -1 lies before the
  // start. Both must leave the ring from the previous call in place.
  for (const int kind : {3, -1}) {
    TimersBonusImage::ChangeIcon(kind);
    EXPECT_EQ(icon->sprite, "ring");
  }
  TimersBonusImage::ChangeIcon(2);
  EXPECT_EQ(icon->sprite, "star");
}

}  // namespace
