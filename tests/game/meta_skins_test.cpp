/*
 * Checks how skins are owned, previewed, worn, sold and given, by booting the menu on a prepared
 * store and driving its skins panel. Ownership shows up as a stored key for the skin, a received
 * count and the look of its tile, and the tests hold these to one another. Wearing is a separate
 * state: a preview changes the sample balls and the frame but leaves the worn skin alone. The
 * store has to be filled before the menu boots, since the panel takes its state from there. The
 * last tests compare the skin and milestone tables with themselves and with the tiles.
 */
#include <set>
#include <string_view>

#include "content/data/Skins.h"
#include "engine/anim/Animation.h"
#include "engine/render/MeshRegistry.h"
#include "game/meta/BuySkins.h"
#include "game/meta/Keys.h"
#include "game/meta/SkinController.h"
#include "game/meta/SkinSwap.h"
#include "game/meta/SkinText.h"
#include "game/presentation/Animations.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::Color;
using engine::MeshKind;

// The menu with the game's skins: skin 1 costs 150, skin 3 200, skin 5 300; boxes give 2, 6 and
// 8; the endless milestones give the others.
class SkinsTest : public MetaTest {
 protected:
  // With the first launch marked as done, the boot stays on the menu instead of going to the
  // tutorial. The fresh install test sets the key back to 0 to get that path.
  void SetUp() override {
    MetaTest::SetUp();
    store().SetInt(keys::FirstLaunch, 1);
    store().SetInt(keys::CurrentLevel, 3);  // the skins entry is open
  }
  // A player who owns skin 0, as the map's first launch leaves them.
  void OwnFirstSkin() {
    // The key and the count are written together; with just one of them the panel's total would
    // disagree with its tiles.
    store().SetInt(keys::AvalibleSkinKey(0), 1);
    store().SetInt(keys::TotalReceivedSkins, 1);
  }
  // Looked up afresh on each call, because a test may load the menu scene again and a kept pointer
  // would then refer to the old scene.
  SkinController* control() const {
    return engine::SceneManager::GetActiveScene()
        ->Find("SkinsPanel")
        ->GetComponent<SkinController>();
  }
  // Searches by skin number because the sellers' positions in the list are not skin numbers. It
  // gives null for a skin without a seller, and callers use the result unchecked, so they pass 1,
  // 3 or 5.
  BuySkins* seller(int skin) const {
    for (const auto& b : control()->buyskins)
      if (b && b->Skin == skin) return b.get();
    return nullptr;
  }
  engine::Button* skinsEntry() const { return map()->SkinsButton->GetComponent<engine::Button>(); }
  // The meshes of the sample balls, which show the previewed skin; tests expect three equal ones.
  std::vector<MeshKind> samples() const {
    std::vector<MeshKind> out;
    for (const auto& s : control()->Sample) out.push_back(s->mesh);
    return out;
  }
  // Whether the frame is enabled marks the tile being previewed, while its colour marks ownership.
  // The two look checks below therefore leave this flag out.
  bool frameOn(int skin) const {
    return control()->SkinFrame[static_cast<size_t>(skin)]->enabled();
  }
  const Color& back(int skin) const {
    return control()->SkinBack[static_cast<size_t>(skin)]->color;
  }
  bool locked(int skin) const {
    return control()->SkinLocation[static_cast<size_t>(skin)]->gameObject()->activeSelf();
  }
  // The owned look: full back, white picture, magenta frame, no lock.
  void ExpectOwnedLook(int skin) const {
    EXPECT_EQ(back(skin).a, 1.0f) << "skin " << skin;
    EXPECT_EQ(control()->SkinImage[static_cast<size_t>(skin)]->color, Color::white());
    EXPECT_EQ(control()->SkinFrame[static_cast<size_t>(skin)]->color, Color(1, 0, 1));
    EXPECT_FALSE(locked(skin));
  }
  // The opposite look: half-transparent back, grey picture, white frame and the lock showing.
  void ExpectNotOwnedLook(int skin) const {
    EXPECT_EQ(back(skin).a, 0.5f) << "skin " << skin;
    EXPECT_EQ(control()->SkinImage[static_cast<size_t>(skin)]->color, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(control()->SkinFrame[static_cast<size_t>(skin)]->color, Color::white());
    EXPECT_TRUE(locked(skin));
  }
};

TEST_F(SkinsTest, FreshInstallOwnsAndWearsSkinZeroOnly) {
  store().SetInt(keys::FirstLaunch, 0);
  BootMenu();
  runtime.RunSeconds(0.5);  // the map grants skin 0 and launches the tutorial
  EXPECT_EQ(store().GetInt(keys::AvalibleSkinKey(0), 0), 1);
  engine::SceneManager::LoadScene(1);  // back from the stand-in tutorial scene
  runtime.Step();
  // The expected total is taken from the table, so adding a skin does not break this test.
  const int n = static_cast<int>(GameSkins().size());
  ASSERT_GE(n, 12);
  EXPECT_EQ(control()->TotalReceivedSkinsText->text, "1/" + std::to_string(n));
  EXPECT_EQ(SkinSwap::CurrentSkin, 0);
  EXPECT_EQ(samples(), std::vector<MeshKind>(3, MeshKind::Sphere));
  ExpectOwnedLook(0);
  // Starts at 1, since skin 0 is the one the first launch grants.
  for (int s = 1; s < n; ++s) ExpectNotOwnedLook(s);
}

// Skin 3 is not owned, so choosing it moves the frame and changes the samples but must neither
// change the worn skin nor store it.
TEST_F(SkinsTest, LockedSkinIsPreviewedButNotWorn) {
  OwnFirstSkin();
  BootMenu();
  skinsEntry()->Click();
  EXPECT_TRUE(frameOn(0));
  control()->ChangeSkin(3);
  EXPECT_EQ(samples(), std::vector<MeshKind>(3, *engine::MeshNamed("SkinBands")));
  EXPECT_TRUE(frameOn(3));
  EXPECT_FALSE(frameOn(0));
  EXPECT_EQ(SkinSwap::CurrentSkin, 0);
  // The key was not seeded, so its absence shows that the preview wrote nothing, not even the old
  // value.
  EXPECT_FALSE(store().HasKey(keys::CurrentSkin));
  // Opening the panel again shows the worn skin.
  control()->OpenSkinPanel();
  EXPECT_EQ(samples(), std::vector<MeshKind>(3, MeshKind::Sphere));
  EXPECT_TRUE(frameOn(0));
  EXPECT_FALSE(frameOn(3));
}

// A purse of 150 covers skin 1 and falls short of skins 3 and 5, at 200 and 300, which is why
// their sellers start at half alpha.
TEST_F(SkinsTest, BuyingWithExactlyThePriceWearsTheSkinAndDimsTheOthers) {
  OwnFirstSkin();
  store().SetInt(keys::TotalCurrency, 150);
  BootMenu();
  skinsEntry()->Click();
  runtime.Step();  // the page's first frame
  for (int s : {1, 3, 5})
    EXPECT_EQ(seller(s)->GetComponent<engine::Image>()->color.a, s == 1 ? 1.0f : 0.5f);

  seller(1)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Menu::TotalCurrency, 0);
  EXPECT_EQ(store().GetInt(keys::TotalCurrency, -1), 0);
  EXPECT_EQ(SkinSwap::CurrentSkin, 1);
  EXPECT_EQ(store().GetInt(keys::CurrentSkin, -1), 1);
  EXPECT_EQ(store().GetInt(keys::AvalibleSkinKey(1), 0), 1);
  // The player held skin 0, so the count goes from 1 to 2.
  EXPECT_EQ(store().GetInt(keys::TotalReceivedSkins, 0), 2);
  EXPECT_EQ(samples(), std::vector<MeshKind>(3, *engine::MeshNamed("SkinGem")));
  EXPECT_FALSE(seller(1)->gameObject()->activeSelf());
  // Sellers out of reach are dimmed but stay active, because a press on one has a use: it leads to
  // the currency panel, as the next test shows.
  for (int s : {3, 5}) {
    EXPECT_EQ(seller(s)->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_TRUE(seller(s)->gameObject()->activeSelf()) << "still pressable";
  }
  ExpectOwnedLook(1);
  // Just the owned part is compared, so the size of the skin table does not matter here.
  EXPECT_EQ(control()->TotalReceivedSkinsText->text.substr(0, 2), "2/");
  EXPECT_EQ(menu()->Txtcurrency.back()->text, "0");
}

// 149 is one below the price of skin 1, the nearest amount that must be refused.
TEST_F(SkinsTest, ShortWalletChargesNothingAndOpensTheCurrencyPanel) {
  OwnFirstSkin();
  store().SetInt(keys::TotalCurrency, 149);
  BootMenu();
  skinsEntry()->Click();
  seller(1)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Menu::TotalCurrency, 149);
  EXPECT_EQ(SkinSwap::CurrentSkin, 0);
  EXPECT_FALSE(SkinController::IsOwned(1));
  Animations* shop = seller(1)->CurrencyAnimation.get();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->Currency->IsPlaying("OpenSettings"));
  // The dimming picture has to take the touches, or a tap would reach the skins behind the
  // currency panel.
  EXPECT_TRUE(shop->DimmingImage->raycastTarget);
}

TEST_F(SkinsTest, OwnedSkinsLeaveTheBoxListAndGiftsCountOnlyNewSkins) {
  OwnFirstSkin();
  store().SetInt(keys::AvalibleSkinKey(2), 1);  // a box skin from an earlier launch
  store().SetInt(keys::TotalReceivedSkins, 2);
  BootMenu();
  // The box skins are 2, 6 and 8. Skin 2 was already owned in the store when the menu booted, so
  // the boxes have 6 and 8 left to give.
  EXPECT_EQ(control()->ListOfRewardSkins, (std::vector<int>{6, 8}));
  ExpectOwnedLook(2);

  struct Case {
    int skin;
    int count;
  };
  // The count starts at 2. Skin 6 is new and makes it 3, giving it again leaves 3, and skin 1,
  // which is normally sold, makes it 4. The cases share one menu, so their order matters.
  for (const Case c : {Case{6, 3}, Case{6, 3}, Case{1, 4}}) {
    control()->GiveSkin(c.skin);
    EXPECT_TRUE(SkinController::IsOwned(c.skin));
    EXPECT_EQ(SkinController::TotalReceivedSkins, c.count) << "skin " << c.skin;
    EXPECT_EQ(store().GetInt(keys::TotalReceivedSkins, 0), c.count);
    EXPECT_EQ(store().GetInt(keys::AvalibleSkinKey(c.skin), 0), 1);
    EXPECT_EQ(store().GetInt(keys::NewSkinReceived, 0), 1);
    ExpectOwnedLook(c.skin);
  }
  // Skin 6 left the list when it was given; skin 1 was not in it.
  EXPECT_EQ(control()->ListOfRewardSkins, (std::vector<int>{8}));
  EXPECT_FALSE(seller(1)->gameObject()->activeSelf()) << "a given skin is not sold any more";
  EXPECT_TRUE(control()->NewSkin->gameObject()->activeSelf());
  control()->GiveSkin(99);  // no such skin: nothing changes
  EXPECT_EQ(SkinController::TotalReceivedSkins, 4);
}

// The flag has to be cleared on screen, in memory and in the store; if the store kept its 1, the
// badge would be back at the next launch.
TEST_F(SkinsTest, OpeningThePanelClearsAndStoresTheBadge) {
  OwnFirstSkin();
  store().SetInt(keys::NewSkinReceived, 1);
  BootMenu();
  EXPECT_TRUE(control()->NewSkin->gameObject()->activeSelf());
  skinsEntry()->Click();
  EXPECT_FALSE(control()->NewSkin->gameObject()->activeSelf());
  EXPECT_EQ(SkinController::NewSkinReceived, 0);
  EXPECT_EQ(store().GetInt(keys::NewSkinReceived, -1), 0);
}

// A stored number may point past the end of the table; the boot has to replace it with 0 before it
// is used to pick a mesh.
TEST_F(SkinsTest, AWornSkinOutsideTheListWearsTheFirst) {
  OwnFirstSkin();
  store().SetInt(keys::CurrentSkin, 99);
  BootMenu();
  EXPECT_EQ(SkinSwap::CurrentSkin, 0);
  EXPECT_EQ(samples(), std::vector<MeshKind>(3, MeshKind::Sphere));
}

// A set drops duplicates, so a set as large as the table proves that no mesh or picture is used
// twice.
TEST_F(SkinsTest, EverySkinIsItsOwnMeshAndPicture) {
  std::set<MeshKind> meshes;
  std::set<std::string_view> sprites;
  int sold = 0, boxed = 0;
  for (const SkinDefinition& s : GameSkins()) {
    meshes.insert(s.mesh);
    sprites.insert(s.sprite);
    // The comparison adds 1 when true and 0 when false; the same goes for the box flag below.
    sold += s.price > 0;
    boxed += s.boxReward;
    EXPECT_FALSE(s.price > 0 && s.boxReward) << s.name;
  }
  EXPECT_EQ(meshes.size(), GameSkins().size());
  EXPECT_EQ(sprites.size(), GameSkins().size());
  EXPECT_GT(sold, 0);
  EXPECT_GT(boxed, 0);
  // Starting from 0 also makes the first threshold positive.
  int last = 0;
  for (const MilestoneDefinition& m : EndlessMilestones()) {
    EXPECT_GT(m.scoreNeed, last) << "thresholds rise";
    last = m.scoreNeed;
    const SkinDefinition& s = GameSkins()[static_cast<size_t>(m.skin)];
    // A milestone skin must not be sold, boxed or the starting skin, or the player could already
    // own the reward on reaching the score.
    EXPECT_TRUE(s.price == 0 && !s.boxReward && m.skin != 0) << s.name;
  }
  EXPECT_GE(EndlessMilestones().size(), 5u);
}

TEST_F(SkinsTest, EndlessSkinTilesShowTheBestScoreTheyNeed) {
  OwnFirstSkin();
  BootMenu();
  skinsEntry()->Click();
  // Without this, an empty table would skip the loop and the test would pass having checked
  // nothing.
  ASSERT_FALSE(EndlessMilestones().empty());
  for (const MilestoneDefinition& m : EndlessMilestones()) {
    SCOPED_TRACE(m.skin);
    const engine::GameObject* tile = control()->SkinBack[static_cast<size_t>(m.skin)]->gameObject();
    const engine::Transform* need = tile->transform()->Find("Need");
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->gameObject()->GetComponent<engine::Text>()->text,
              std::to_string(m.scoreNeed) + " points");
    tile->GetComponent<engine::Button>()->Click();
    // The description belongs to a component on the tiles' parent, and clicking a tile fills its
    // text.
    const SkinText* words = tile->transform()->parent()->gameObject()->GetComponent<SkinText>();
    ASSERT_NE(words, nullptr);
    EXPECT_NE(words->SkTxt->text.find("reach a best of " + std::to_string(m.scoreNeed) +
                                      " in the endless run"),
              std::string::npos)
        << words->SkTxt->text;
  }
}

}  // namespace
