#include "content/scenes/TrackPrefabs.h"

#include <memory>
#include <string>

#include "content/loader/ContentDirectory.h"
#include "content/scenes/Materials.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/ColorIndex.h"
#include "game/core/Tags.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Currency.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/SwitchColor.h"
#include "game/gameplay/Swithc.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Theming.h"
#include "game/track/BallsZ.h"
#include "game/track/InstantiateBonus.h"
#include "game/track/Jumping.h"
#include "game/track/MovingCoins.h"
#include "game/track/Piece.h"
#include "game/track/PieceSpawner.h"
#include "game/track/RandomCoin.h"
#include "game/track/Road.h"
#include "game/track/Segment.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::MeshKind;
using engine::MeshRenderer;
using engine::Vector3;

namespace {

// Ball geometry: the trigger reaches from the road up to the height of the "Miss" and "Back"
// sweepers, which pass above switchers and pads so that only balls meet them.
constexpr float kBallRadius = 0.16f;
// Degrees per second the currency and the bonus pickups turn by, so they catch the eye.
constexpr float kCoinSpin = 180;
constexpr float kPickupSpin = 120;
constexpr float kBallTriggerHalfWidth = 0.15f;
constexpr float kBallTriggerHeight = 1.6f;

GameObject* Child(GameObject& parent, const char* name, Vector3 local = {}) {
  GameObject* go = parent.scene()->CreateObject(name, parent.transform());
  go->transform()->localPosition = local;
  return go;
}

MeshRenderer* Mesh(GameObject& go, MeshKind kind, engine::MaterialPtr m, Vector3 scale) {
  auto* r = go.AddComponent<MeshRenderer>();
  r->mesh = kind;
  r->sharedMaterials = {std::move(m)};
  go.transform()->localScale = scale;
  return r;
}

BoxCollider* Trigger(GameObject& go, Vector3 size, Vector3 center = {}) {
  auto* c = go.AddComponent<BoxCollider>();
  c->isTrigger = true;
  c->size = size;
  c->center = center;
  return c;
}

// Every track prefab recycles: road tiles and bonus drops are made and destroyed all the time,
// and the generator stocks copies of segments and pieces ahead of need (Scene::Stock) though it
// never destroys them.
engine::PrefabPtr MakePrefab(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const engine::Prefab>(
      engine::Prefab{std::move(name), std::move(build), /*recycle=*/true});
}

// A gate ball: the Coin with its tall trigger and its glowing sphere.
Coin* AddBall(GameObject& gate, const BonusTemplates& bonuses) {
  GameObject* ball = Child(gate, "Ball");
  auto* coin = ball->AddComponent<Coin>();
  Trigger(*ball, {2 * kBallTriggerHalfWidth, kBallTriggerHeight, 2 * kBallTriggerHalfWidth},
          {0, kBallTriggerHeight / 2 - 0.1f, 0});
  GameObject* visual = Child(*ball, "Visual", {0, kBallRadius, 0});
  const auto& mats = GameMaterials().ballMaterials;
  auto* r = Mesh(*visual, MeshKind::Sphere, mats[12], Vector3::one() * (2 * kBallRadius));
  r->sharedMaterials.push_back(mats[13]);
  coin->visual = visual;
  coin->WhiteBonus = bonuses.white;
  coin->BonusX2 = bonuses.doubleScore;
  coin->SDBonus = bonuses.slowDown;
  coin->CBonus = bonuses.currency;
  coin->RBoxBonus = bonuses.rewardBox;
  return coin;
}

Check* AddGate(GameObject& parent, const char* name, int kind, Vector3 local,
               const BonusTemplates& bonuses, bool withBall = true) {
  GameObject* go = Child(parent, name, local);
  auto* gate = go->AddComponent<Check>();
  gate->TypeOfCoin = kind;
  if (withBall) AddBall(*go, bonuses);
  return gate;
}

PieceSpawner* AddSpawner(GameObject& go, PieceType type) {
  auto* s = go.AddComponent<PieceSpawner>();
  s->type = type;
  return s;
}

void GateSpawner(GameObject& go, Check* gate) {
  auto* s = AddSpawner(go, PieceType::slide);
  s->GETIT = true;
  s->check = gate;
}

GameObject* Row(GameObject& root, Segment& segment, const char* name, float z) {
  GameObject* row = Child(root, name, {0, 0, z});
  segment.ballsz.push_back(row->AddComponent<BallsZ>());
  return row;
}

void BuildSingle(GameObject& row, const ItemData& item, const BonusTemplates& bonuses) {
  const float x = item.lane == kRandomLane ? 0.0f : LaneX(item.lane);
  Check* gate = AddGate(row, "Single", Check::kSingle, {x, 0, 0}, bonuses);
  if (item.lane == kRandomLane) gate->gameObject()->AddComponent<RandomCoin>();
  GateSpawner(row, gate);
}

void BuildPair(GameObject& row, const BonusTemplates& bonuses) {
  Check* master = AddGate(row, "PairMaster", Check::kPair, {LaneX(-1), 0, 0}, bonuses);
  Check* partner = AddGate(row, "PairPartner", Check::kFixed, {LaneX(0), 0, 0}, bonuses);
  master->chek2 = partner;
  // The master's colouring runs before the partner's own refresh: hierarchy order.
  GateSpawner(row, master);
  GateSpawner(*partner->gameObject(), partner);
  auto* placer = row.AddComponent<RandomCoin>();
  placer->is2line = true;
  placer->RC1 = master->gameObject();
  placer->RC2 = partner->gameObject();
}

void BuildThreeColor(GameObject& row, const BonusTemplates& bonuses) {
  // The master has no ball of its own: its refresh reaches the first follower's ball.
  Check* master = AddGate(row, "Rainbow", Check::kThreeColor, {}, bonuses, false);
  master->Is3VR = true;
  GateSpawner(row, master);
  Check* followers[3];
  for (int lane = -1; lane <= 1; ++lane) {
    Check* f = AddGate(*master->gameObject(), "Follower", Check::kThreeColor, {LaneX(lane), 0, 0},
                       bonuses);
    GateSpawner(*f->gameObject(), f);
    followers[lane + 1] = f;
  }
  master->chek1 = followers[0];
  master->chek2 = followers[1];
  master->chek3 = followers[2];
}

// A five-wide row: three groups 4 units apart that swing across the road in the hard form.
// Whatever the colours (a switcher may have changed the ball's colour since the row was
// coloured), a lane stays open, and two balls of the ball's colour in one group can both be
// taken (the combo goal ends at a missed one): the first group is the master's ball alone,
// sweeping the whole road; the other two hold two balls 0.4 apart that swing on one half of the
// road only, so the far edge stays free. At 0.4 apart the ball takes both from anywhere in a
// 0.3 wide stretch between them; wherever the group has swung, taking one and clearing the
// other, or clearing both at the far edge, leaves at least 0.15.
void BuildFiveWide(GameObject& row, Segment& segment, const BonusTemplates& bonuses) {
  GameObject* masterGo = Child(row, "Swing");
  auto* master = masterGo->AddComponent<Check>();
  master->TypeOfCoin = Check::kFiveWide;
  GateSpawner(row, master);

  auto group = [&](const char* name, float z, float fromX, float toX) {
    GameObject* g = Child(*masterGo, name, {fromX, 0, z});
    segment.ballsz.push_back(g->AddComponent<BallsZ>());
    auto* mc = g->AddComponent<MovingCoins>();
    mc->start = {fromX, 0, 0};
    mc->end = {toX, 0, 0};
    return std::make_pair(g, mc);
  };
  auto [g0, mc0] = group("Group0", 0, LaneX(-1), LaneX(1));
  AddBall(*g0, bonuses);
  constexpr float kNear = 0.1f, kFar = 0.3f, kHalfApart = 0.2f;
  auto [g1, mc1] = group("Group1", 4, kNear, kFar);
  Check* chek2 = AddGate(*g1, "Chek2", Check::kFixed, {-kHalfApart, 0, 0}, bonuses);
  Check* chek4 = AddGate(*g1, "Chek4", Check::kFixed, {kHalfApart, 0, 0}, bonuses);
  auto [g2, mc2] = group("Group2", 8, -kNear, -kFar);
  Check* chek3 = AddGate(*g2, "Chek3", Check::kFixed, {kHalfApart, 0, 0}, bonuses);
  Check* chek5 = AddGate(*g2, "Chek5", Check::kFixed, {-kHalfApart, 0, 0}, bonuses);
  for (Check* c : {chek2, chek4, chek3, chek5}) GateSpawner(*c->gameObject(), c);
  master->chek2 = chek2;
  master->chek3 = chek3;
  master->chek4 = chek4;
  master->chek5 = chek5;
  master->MC = {mc0, mc1, mc2};
}

template <class S>
S* AddSwitcher(GameObject& parent, int lane) {
  GameObject* go = Child(parent, "Switcher", {LaneX(lane), 0, 0});
  auto* s = go->AddComponent<S>();
  GameObject* trigger = Child(*go, "Trigger", {0, 0.02f, 0});
  auto* t = trigger->AddComponent<Swithc>();
  t->off = GameMaterials().switcherOff;
  Mesh(*trigger, MeshKind::Box, GameMaterials().ballMaterials[12], {0.5f, 0.04f, 0.9f});
  // Scaled with the object: 0.5 x 0.04 x 0.9 world units, made taller so the ball meets it.
  Trigger(*trigger, {1, 10, 1}, {0, 4, 0});
  return s;
}

void BuildSwitch(GameObject& row, const ItemData& item) {
  auto* s = AddSwitcher<SwitchColor>(row, item.lane);
  auto* spawner = AddSpawner(row, PieceType::slide);
  spawner->IsSwitch = true;
  spawner->SC = s;
}

void BuildDoubleSwitch(GameObject& row, const ItemData& item) {
  auto* a = AddSwitcher<DoubleSwitchColor>(row, item.lane);
  auto* b = AddSwitcher<DoubleSwitchColor>(row, item.lane2);
  a->switch2 = b;
  b->switch2 = a;
  auto* sa = AddSpawner(row, PieceType::slide);
  sa->IsDoubleSwitch = true;
  sa->DSC = a;
  auto* sb = AddSpawner(*b->gameObject(), PieceType::slide);
  sb->IsDoubleSwitch = true;
  sb->DSC = b;
}

void BuildCurrency(GameObject& row, const ItemData& item) {
  GameObject* groupGo = Child(row, "Currency", {LaneX(item.lane), 0, 0});
  auto* group = groupGo->AddComponent<CurrencyX2>();
  group->X2currency = {group};
  GameObject* coinGo = Child(*groupGo, "Coin", {0, 0.22f, 0});
  auto* currency = coinGo->AddComponent<Currency>();
  Trigger(*coinGo, {0.3f, 0.4f, 0.3f});
  GameObject* visual = Child(*coinGo, "Visual");
  Mesh(*visual, MeshKind::Coin, GameMaterials().coinGold, {0.24f, 0.24f, 0.05f});
  visual->AddComponent<Rotation>()->Speed = kCoinSpin;
  currency->coin = visual;
  auto* spawner = AddSpawner(*groupGo, PieceType::currency);
  spawner->IsCurrency = true;
  spawner->CX2 = group;
}

void BuildBonusSpawner(GameObject& row, const ItemData& item, const BonusTemplates& bonuses) {
  GameObject* go = Child(row, "BonusSpawner", {LaneX(item.lane), 0, 0});
  auto* b = go->AddComponent<InstantiateBonus>();
  b->WhiteBonus = bonuses.white;
  b->BonusX2 = bonuses.doubleScore;
  b->SDBonus = bonuses.slowDown;
  b->CBonus = bonuses.currency;
}

template <class T>
engine::PrefabPtr MakePickup(const char* name, MeshKind kind, engine::MaterialPtr look) {
  // A glowing ring in the pickup's colour that always faces the camera.
  auto halo = engine::MakeMaterial("Halo", look->color * 0.6f, engine::ShaderKind::Additive);
  halo->emission = look->emission * 0.6f;
  return MakePrefab(name, [kind, look, halo](GameObject& root) {
    root.AddComponent<T>();
    Trigger(root, {0.35f, 0.6f, 0.35f}, {0, 0.1f, 0});
    GameObject* visual = Child(root, "Visual", {0, 0.12f, 0});
    Mesh(*visual, kind, look, {0.28f, 0.28f, 0.28f});
    visual->AddComponent<Rotation>()->Speed = kPickupSpin;
    GameObject* ring = Child(root, "Halo", {0, 0.12f, 0});
    Mesh(*ring, MeshKind::Ring, halo, {0.62f, 0.62f, 0.62f});
    ring->AddComponent<BillBoard>();
  });
}

engine::PrefabPtr MakePiece(const PieceData& p) {
  return MakePrefab(p.name, [p](GameObject& root) {
    auto* piece = root.AddComponent<Piece>();
    piece->type = p.type;
    piece->visualIndex = p.visualIndex;
    const Materials& materials = GameMaterials();
    switch (p.type) {
      case PieceType::ramp: {
        GameObject* ramp = Child(root, "Ramp", {0, 0.04f, 0});
        Mesh(*ramp, MeshKind::Ramp, materials.padGlow, {p.width, 0.08f, 0.8f});
        GameObject* pad = Child(root, "Pad", {0, 0.09f, 0.1f});
        Mesh(*pad, MeshKind::Box, materials.pad, {p.width * 0.8f, 0.02f, 0.3f});
        pad->AddComponent<Jumping>();
        // A pad's trigger stays low: only the ball passes through it.
        Trigger(*pad, {1, 20, 1}, {0, 5, 0});
        break;
      }
      case PieceType::slide: {
        GameObject* strip = Child(root, "Strip", {0, 0.005f, 0});
        Mesh(*strip, p.visualIndex == 0 ? MeshKind::Quad : MeshKind::Box, materials.slideGlow,
             {p.width, 0.01f, 1.2f});
        break;
      }
      case PieceType::currency: {
        GameObject* pad = Child(root, "CoinPad", {0, 0.005f, 0});
        Mesh(*pad, p.visualIndex == 0 ? MeshKind::Quad : MeshKind::Ring, materials.coinGold,
             {p.width, 0.01f, p.width});
        break;
      }
      default:
        break;
    }
  });
}

engine::PrefabPtr MakeRoadTile() {
  return MakePrefab("RoadTile", [](GameObject& root) {
    root.tag = tags::kRoad;
    const Materials& materials = GameMaterials();
    auto* solid = root.AddComponent<BoxCollider>();
    solid->size = {2.0f, 0.2f, Road::kTileLength};
    solid->center = {0, -0.1f, 0};
    GameObject* surface = Child(root, "Surface", {0, -0.1f, 0});
    Mesh(*surface, MeshKind::Box, materials.road, {1.8f, 0.2f, Road::kTileLength});
    for (int side = -1; side <= 1; side += 2) {
      GameObject* edge = Child(root, "Edge", {0.92f * static_cast<float>(side), 0.02f, 0});
      Mesh(*edge, MeshKind::Box, materials.roadEdge, {0.06f, 0.06f, Road::kTileLength});
      auto* lights = edge->AddComponent<RoadLights>();
      lights->Red = materials.roadLights[colors::kRed];
      lights->Yellow = materials.roadLights[colors::kYellow];
      lights->Blue = materials.roadLights[colors::kBlue];
      lights->White = materials.roadLights[colors::kWhite];
      lights->Green = materials.roadLights[colors::kGreen];
      lights->Purple = materials.roadLights[colors::kPurple];
    }
    for (int line = -1; line <= 1; line += 2) {
      GameObject* mark = Child(root, "LaneLine", {0.3f * static_cast<float>(line), 0.001f, 0});
      Mesh(*mark, MeshKind::Box, materials.roadLine, {0.015f, 0.002f, Road::kTileLength});
    }
  });
}

// Room, made with the segment, for what it gathers and holds once it rides: the segment's
// spawner list, and each spawner's pieces (a piece stays with the last spawner that showed it
// until another takes it, so a spawner gathers a few), so riding takes nothing from the heap.
constexpr size_t kPiecesPerSpawner = 8;

// Walks the tree itself: a list of the spawners would be an allocation of its own.
size_t RoomForPieces(GameObject& go) {
  size_t onObject = 0;
  for (const auto& c : go.components()) onObject += dynamic_cast<PieceSpawner*>(c.get()) != nullptr;
  engine::Transform* t = go.transform();
  if (onObject > 0)
    t->ReserveChildren(static_cast<size_t>(t->childCount()) + onObject * kPiecesPerSpawner);
  size_t inTree = onObject;
  for (engine::Transform* child : t->children()) inTree += RoomForPieces(*child->gameObject());
  return inTree;
}

void RoomForPieces(GameObject& root, Segment& segment) {
  segment.ReserveSpawners(RoomForPieces(root));
}

}  // namespace

engine::PrefabPtr MakeSegmentPrefab(const SegmentData& data, const BonusTemplates& bonuses) {
  return MakePrefab(data.name, [data, bonuses](GameObject& root) {
    auto* segment = root.AddComponent<Segment>();
    segment->lenght = data.length;
    segment->DistanceChanged = data.distanceChanged;
    for (const ItemData& item : data.items) {
      switch (item.kind) {
        case ItemKind::kSingle:
          BuildSingle(*Row(root, *segment, "SingleRow", item.z), item, bonuses);
          break;
        case ItemKind::kPair:
          BuildPair(*Row(root, *segment, "PairRow", item.z), bonuses);
          break;
        case ItemKind::kFiveWide:
          BuildFiveWide(*Row(root, *segment, "SwingRow", item.z), *segment, bonuses);
          break;
        case ItemKind::kThreeColor:
          BuildThreeColor(*Row(root, *segment, "RainbowRow", item.z), bonuses);
          break;
        case ItemKind::kSwitch:
          BuildSwitch(*Row(root, *segment, "SwitchRow", item.z), item);
          break;
        case ItemKind::kDoubleSwitch:
          BuildDoubleSwitch(*Row(root, *segment, "CrossRow", item.z), item);
          break;
        case ItemKind::kCurrency:
          BuildCurrency(*Row(root, *segment, "CoinRow", item.z), item);
          break;
        case ItemKind::kRamp:
          AddSpawner(*Row(root, *segment, "Ramp", item.z), PieceType::ramp)
              ->transform()
              ->localPosition.x = LaneX(item.lane);
          break;
        case ItemKind::kSlide:
          AddSpawner(*Row(root, *segment, "Slide", item.z), PieceType::slide)
              ->transform()
              ->localPosition.x = LaneX(item.lane);
          break;
        case ItemKind::kBonus:
          BuildBonusSpawner(*Row(root, *segment, "BonusRow", item.z), item, bonuses);
          break;
      }
    }
    RoomForPieces(root, *segment);
  });
}

TrackPrefabs MakeTrackPrefabs(const TrackData& data) {
  TrackPrefabs p;
  const Materials& materials = GameMaterials();
  p.bonuses.white = MakePickup<BonusWhite>("WhiteBonus", MeshKind::Star, materials.bonusWhite);
  p.bonuses.doubleScore = MakePickup<BonusX2>("BonusX2", MeshKind::Star, materials.bonusDouble);
  p.bonuses.slowDown = MakePickup<BonusSlowdown>("SDBonus", MeshKind::Ring, materials.bonusSlow);
  p.bonuses.currency = MakePickup<BonusCurrency>("CBonus", MeshKind::Coin, materials.bonusCurrency);
  p.bonuses.rewardBox = MakePickup<BonusRewardBox>("RBoxBonus", MeshKind::Box, materials.bonusBox);
  auto segments = [&](const std::vector<SegmentData>& list) {
    PrefabList out;
    for (const auto& s : list) out.push_back(MakeSegmentPrefab(s, p.bonuses));
    return out;
  };
  p.ordinary = segments(data.ordinary);
  p.onlyMoving = segments(data.onlyMoving);
  p.transitions = segments(data.transitions);
  p.oneColorTransitions = segments(data.oneColorTransitions);
  auto pieces = [](const std::vector<PieceData>& list) {
    PrefabList out;
    for (const auto& d : list) out.push_back(MakePiece(d));
    return out;
  };
  p.ramps = pieces(data.ramps);
  p.slides = pieces(data.slides);
  p.currencys = pieces(data.currencys);
  p.roadTile = MakeRoadTile();
  return p;
}

const TrackPrefabs& GameTrackPrefabs() {
  static const TrackPrefabs prefabs = MakeTrackPrefabs(LoadTrackData(ContentDataDir()));
  return prefabs;
}
