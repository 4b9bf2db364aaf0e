/*
 * Reads the skins, the endless run's milestones and its colours, and checks them against each
 * other. Skins are parsed first because each milestone refers to one by index and depends on how
 * that skin is obtained. GameSkinsData loads the file once, and the header's accessors return
 * references into that one object.
 */
#include "content/data/Skins.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "content/loader/ContentDirectory.h"
#include "content/loader/JsonReader.h"
#include "content/meshes/SkinMeshes.h"
#include "engine/render/MeshRegistry.h"

namespace {

using engine::MeshKind;

// A ball's mesh: the sphere or one of the skins' own (SkinMeshes.h).
MeshKind MeshNamed(const JsonReader& in) {
  const std::string name = in.String();
  // Registered before the lookup, so that the skins' own mesh names can be found.
  RegisterSkinMeshes();
  const std::optional<MeshKind> kind = engine::MeshNamed(name);
  // A known mesh name is not enough: apart from Sphere, the mesh must also have a recipe.
  if (kind && (*kind == MeshKind::Sphere || engine::RecipeOf(*kind))) return *kind;
  in.Fail("unknown mesh \"" + name + "\" (a ball's mesh: Sphere or one of the Skin meshes)");
}

// "#rrggbb".
engine::Color HexColor(const JsonReader& in) {
  const std::string text = in.String();
  // Each digit shifts the value by four bits, so "#ff8000" gives 0xff8000.
  unsigned value = 0;
  bool ok = text.size() == 7 && text[0] == '#';
  for (size_t i = 1; ok && i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    ok = digit >= 0;
    // A bad character adds -1 turned unsigned, but ok is already false, so the loop ends and the
    // value is never used.
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (!ok) in.Fail("expected a colour written #rrggbb");
  return engine::Color::Hex(value);
}

SkinDefinition ParseSkin(const JsonReader& in) {
  in.AllowOnly({"name", "mesh", "sprite", "tile", "price", "box"});
  SkinDefinition s;
  s.name = in.Field("name").String();
  s.mesh = MeshNamed(in.Field("mesh"));
  s.sprite = in.Field("sprite").String();
  if (s.sprite.empty()) in.Field("sprite").Fail("expected a picture name");
  s.tile = HexColor(in.Field("tile"));
  // Leaving out both price and box gives a skin that is neither sold nor boxed, as skin 0 and
  // milestone skins must be.
  s.price = in.IntOr("price", 0, 0, 1000000);
  s.boxReward = in.BoolOr("box", false);
  if (s.price > 0 && s.boxReward) in.Fail("a skin is either sold or found in boxes, not both");
  return s;
}

}  // namespace

SkinsData ParseSkins(const std::string& file, const nlohmann::json& doc) {
  const JsonReader root(file, doc);
  root.AllowOnly({"skins", "milestones", "endlessColors"});
  SkinsData data;
  const JsonReader skins = root.Field("skins");
  if (skins.ArraySize() == 0) skins.Fail("expected at least one skin");
  std::set<MeshKind> meshes;
  std::set<std::string> sprites;
  for (size_t i = 0; i < skins.ArraySize(); ++i) {
    const JsonReader in = skins.Element(i);
    data.skins.push_back(ParseSkin(in));
    // This reference lasts for one pass only, as the next push_back may move the skins.
    const SkinDefinition& s = data.skins.back();
    // insert reports false in second when the value was already there, which is how a duplicate is
    // found.
    if (!meshes.insert(s.mesh).second) in.Field("mesh").Fail("another skin has this mesh");
    if (!sprites.insert(s.sprite).second) in.Field("sprite").Fail("another skin has this picture");
  }
  if (data.skins[0].price > 0 || data.skins[0].boxReward)
    skins.Element(0).Fail("skin 0 is every player's first skin: neither sold nor boxed");

  const JsonReader milestones = root.Field("milestones");
  int last = 0;
  std::set<int> granted;
  for (size_t i = 0; i < milestones.ArraySize(); ++i) {
    const JsonReader in = milestones.Element(i);
    in.AllowOnly({"scoreNeed", "skin"});
    MilestoneDefinition m;
    m.scoreNeed = in.Field("scoreNeed").Int(1, 100000000);
    if (m.scoreNeed <= last) in.Field("scoreNeed").Fail("thresholds must rise");
    last = m.scoreNeed;
    // Skin 0 is excluded because every player already has it. With six skins the range is 1 to 5,
    // which also keeps the index below inside the list.
    m.skin = in.Field("skin").Int(1, static_cast<int>(data.skins.size()) - 1);
    const SkinDefinition& s = data.skins[static_cast<size_t>(m.skin)];
    // The insert into granted runs last, only for a skin that is neither sold nor boxed, and fails
    // if an earlier milestone gave the same skin.
    if (s.price > 0 || s.boxReward || !granted.insert(m.skin).second)
      in.Field("skin").Fail("a milestone's skin is won only there (not sold, boxed or won twice)");
    data.milestones.push_back(m);
  }

  const JsonReader colors = root.Field("endlessColors");
  if (colors.ArraySize() != 3) colors.Fail("expected three colour indices");
  for (size_t i = 0; i < 3; ++i) data.endlessColors[i] = colors.Element(i).Int(0, 5);
  return data;
}

SkinsData LoadSkins(const std::string& file) {
  return ParseSkins(file, JsonReader::ParseFile(file));
}

const SkinsData& GameSkinsData() {
  // A failed load throws and leaves the static unset, so a later call reads the file again.
  static const SkinsData data = LoadSkins(ContentDataDir() + "/skins.json");
  return data;
}
