// Colour-blind help: every colour has a symbol of its own shape, the safe palette keeps the
// colours apart under simulated colour-vision deficiencies, and the settings repaint the balls
// at once, in the settings panel and when a run starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>

#include "content/data/Levels.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SettingsPanel.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/MaterialList.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/presentation/ColorBlindMode.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Symbol = ColorBlindMode::Symbol;
using engine::Prefs;

// The colours a ball can have: the five gate colours and the white bonus.
constexpr int kColors[] = {colors::kRed,   colors::kYellow, colors::kBlue,
                           colors::kWhite, colors::kGreen,  colors::kPurple};

// The symbols are gathered in a set, so as many symbols as colours means that no two share one.
TEST(ColorBlindSymbols, NoTwoColorsOfARunShareASymbol) {
  std::set<Symbol> all;
  for (const int c : kColors) {
    EXPECT_NE(ColorBlindMode::SymbolOf(c), Symbol::None) << c;
    all.insert(ColorBlindMode::SymbolOf(c));
  }
  EXPECT_EQ(all.size(), std::size(kColors));
  // An index outside the table gets no symbol instead of a wrong one.
  EXPECT_EQ(ColorBlindMode::SymbolOf(-1), Symbol::None);

  RegisterScenes();
  for (const LevelDefinition& level : GameLevels()) {
    // The run's colours and the white bonus.
    std::set<int> colors{colors::kWhite};
    std::set<Symbol> symbols{ColorBlindMode::SymbolOf(colors::kWhite)};
    for (const int c : level.Colors) {
      colors.insert(c);
      symbols.insert(ColorBlindMode::SymbolOf(c));
    }
    // A colour listed twice, or white listed by the level itself, adds to neither set, so equal
    // sizes mean one symbol for each distinct colour.
    EXPECT_EQ(symbols.size(), colors.size()) << "level " << level.LevelValue;
  }
  engine::SceneManager::Reset();
}

// Colours as a person with a colour-vision deficiency sees them (Machado, Oliveira and
// Fernandes 2009, full severity, on linear RGB), compared in CIE L*a*b*.
using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// Undoes the sRGB curve, since the matrices work on linear light; 0.5 becomes about 0.214. Alpha
// is dropped.
Rgb Linear(engine::Color c) {
  auto f = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return {f(c.r), f(c.g), f(c.b)};
}

// Applies the vision matrix first, then converts to XYZ and to L*a*b*. In that space plain
// distance roughly follows how different two colours look, which it does not in RGB.
Rgb Lab(const Matrix& seen, const Rgb& rgb) {
  Rgb s{};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) s[i] += seen[i][j] * rgb[j];
  // The matrices have negative weights, so results can leave the range: pure blue under protanopia
  // gives a red of -0.204868, which becomes 0.
  for (double& v : s) v = std::clamp(v, 0.0, 1.0);
  // Dividing by the D65 white point makes white come out at about L 100 with a and b near 0.
  const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  // Near black the cube root is replaced by a straight line that meets it at the threshold, both
  // being about 0.207 there.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The smallest difference between two of the ball colours, over normal vision and the three
// deficiencies.
double ClosestPair(bool palette) {
  // The identity matrix comes first and stands for normal vision. The rows of the others add up to
  // 1 within rounding, so greys stay grey; a mistyped weight would break that.
  const Matrix kSeen[] = {
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{0.152286, 1.052583, -0.204868},
        {0.114503, 0.786281, 0.099216},
        {-0.003882, -0.048116, 1.051998}}},  // protanopia
      {{{0.367322, 0.860646, -0.227968},
        {0.280085, 0.672501, 0.047413},
        {-0.011820, 0.042940, 0.968881}}},  // deuteranopia
      {{{1.255528, -0.076749, -0.178779},
        {-0.078411, 0.930809, 0.147602},
        {0.004733, 0.691367, 0.303900}}},  // tritanopia
  };
  // Larger than any distance in this space, so the first pair replaces it. Six colours make 15
  // pairs, checked under four kinds of vision.
  double closest = 1e9;
  for (const Matrix& seen : kSeen)
    for (size_t a = 0; a < std::size(kColors); ++a)
      for (size_t b = a + 1; b < std::size(kColors); ++b) {
        const Rgb p = Lab(seen, Linear(ColorBlindMode::ToneOf(kColors[a], palette)));
        const Rgb q = Lab(seen, Linear(ColorBlindMode::ToneOf(kColors[b], palette)));
        closest = std::min(closest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
      }
  return closest;
}

TEST(ColorBlindPalette, StaysApartUnderTheCommonColorVisionDeficiencies) {
  // The two limits do different jobs. The fixed 20 keeps the palette readable on its own, and the
  // ratio keeps it worth switching on: were the neon colours 15 apart, the palette would need more
  // than 22.5.
  const double neon = ClosestPair(false), safe = ClosestPair(true);
  EXPECT_GT(safe, 20.0);
  EXPECT_GT(safe, neon * 1.5) << "neon " << neon;
}

class ColorBlindSettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A new memory store for each test, so a toggle stored by one does not reach the next.
    Prefs::Install(std::make_unique<engine::MemoryStore>());
  }

  // Compares the shared ball and skin materials with what the two settings ask for, colour by
  // colour.
  static void ExpectPainted(bool symbols, bool palette) {
    for (const int c : kColors) {
      SCOPED_TRACE(c);
      const engine::MaterialPtr ball = MaterialList::BallMaterial(c);
      ASSERT_NE(ball, nullptr);
      // The default of -1 matches neither state, so with symbols off the material must really hold
      // a 0.
      EXPECT_EQ(ball->GetFloat("_Symbol", -1),
                symbols ? static_cast<float>(ColorBlindMode::SymbolOf(c)) : 0.0f);
      const engine::Color tone = ColorBlindMode::ToneOf(c, palette);
      EXPECT_EQ(ball->color.r, tone.r);
      EXPECT_EQ(ball->color.b, tone.b);
      // The skin is a thin coat of the same colour over the core.
      const engine::Color coat = MaterialList::SkinMaterial(c)->color;
      // The skin's green is half the tone's, so 1.0 gives 0.5. The low alpha lets the core show
      // through.
      EXPECT_NEAR(coat.g, tone.g * 0.5f, 1e-4f);
      EXPECT_LT(coat.a, 0.5f);
    }
  }
};

TEST_F(ColorBlindSettingsTest, ThePanelsTogglesStoreAndRepaintAtOnce) {
  SettingsPanel panel;
  Boot([&](engine::Scene& s) {
    auto* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    auto* list = s.CreateObject("MaterialList")->AddComponent<MaterialList>();
    for (int i = 0; i < 14; ++i)
      list->Materials.push_back(engine::MakeMaterial("m" + std::to_string(i)));
    // Handed out of the scene builder so the test can press the panel's own open button after the
    // boot.
    panel = BuildSettingsPanel(s, canvas->transform(), {});
  });
  ExpectPainted(false, false);
  auto* toggles = runtime.scene()->Find("Settings")->GetComponent<ColorBlindSettings>();
  ASSERT_NE(toggles, nullptr);
  // The picture is a child of the button, so the click goes to its parent.
  auto tap = [](engine::Image* picture) {
    picture->transform()->parent()->gameObject()->GetComponent<engine::Button>()->Click();
  };
  EXPECT_EQ(toggles->SymbolsButton->sprite, "off");
  panel.openButton->Click();

  tap(toggles->SymbolsButton.get());
  EXPECT_EQ(Prefs::GetInt(keys::ColorBlind, -1), 1);
  EXPECT_EQ(toggles->SymbolsButton->sprite, "on");
  ExpectPainted(true, false);

  tap(toggles->PaletteButton.get());
  EXPECT_EQ(Prefs::GetInt(keys::ColorBlindPalette, -1), 1);
  ExpectPainted(true, true);

  // Switching back has to store 0 and repaint as well, returning the materials to the state
  // checked before the first tap.
  tap(toggles->SymbolsButton.get());
  tap(toggles->PaletteButton.get());
  EXPECT_EQ(Prefs::GetInt(keys::ColorBlind, -1), 0);
  ExpectPainted(false, false);
}

TEST_F(ColorBlindSettingsTest, ARunStartsWithTheStoredSymbolsOnItsBalls) {
  // Stored before the run boots and without opening the settings panel, so the run scene has to
  // apply it itself.
  Prefs::SetInt(keys::ColorBlind, 1);
  Score::CurrentLevel = 3;
  Game::UsedColors = {0, 2, 4};
  engine::SceneManager::Register(2, "Level", [](engine::Scene& s) { BuildRunScene(s); });
  runtime.Boot(2);
  // Gives the run time to put balls on the road before they are counted.
  runtime.RunFrames(120);
  // Counts the balls whose shared material carries a symbol. The default of 0 leaves out materials
  // without that property, and balls with no renderer or material are skipped.
  int marked = 0;
  for (engine::GameObject* root : runtime.scene()->GetRootGameObjects())
    for (Coin* ball : root->GetComponentsInChildren<Coin>())
      if (auto* r = ball->GetComponentInChildren<engine::MeshRenderer>(); r && r->sharedMaterial())
        marked += r->sharedMaterial()->GetFloat("_Symbol", 0) > 0 ? 1 : 0;
  EXPECT_GT(marked, 5);
  ExpectPainted(true, false);
}

}  // namespace
