/*
 * Reads the game's settings from a JSON file, starting from the defaults and replacing only values
 * that pass their check. Loading hands the file's text to the parser, which collects problems as
 * messages instead of failing, and then prints them to stderr. One bad setting therefore leaves
 * the others in effect.
 */
#include "engine/platform/Config.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

bool IsAdvertGameId(std::string_view id) {
  if (id.size() != 7) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

// Matches the exact lower-case name; on failure out is left unchanged.
bool ParseAdvertBehaviour(std::string_view text, AdvertBehaviour& out) {
  static constexpr struct {
    std::string_view name;
    AdvertBehaviour behaviour;
  } kNames[] = {{"ready", AdvertBehaviour::kReady},
                {"never", AdvertBehaviour::kNever},
                {"finish", AdvertBehaviour::kFinish},
                {"skip", AdvertBehaviour::kSkip},
                {"fail", AdvertBehaviour::kFail}};
  for (const auto& n : kNames) {
    if (n.name == text) {
      out = n.behaviour;
      return true;
    }
  }
  return false;
}

bool IsAdvertBehaviour(std::string_view text) {
  AdvertBehaviour ignored;
  return ParseAdvertBehaviour(text, ignored);
}

bool IsStorePageUrl(std::string_view url) {
  for (std::string_view scheme : {"market://", "https://", "http://"}) {
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
      // Control characters and spaces have no place in an address handed to the system.
      for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
      return true;
    }
  }
  return false;
}

GameConfig ParseGameConfig(std::string_view json, std::vector<std::string>& problems) {
  GameConfig config;
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before anything else.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problems.push_back("not valid JSON; using the defaults");
    return config;
  }
  if (!doc.is_object()) {
    problems.push_back("expected an object of settings; using the defaults");
    return config;
  }
  // Each row points into config, so storing through value updates the result directly. A new
  // setting needs a row here, or its key is reported as unknown.
  struct Field {
    const char* key;
    std::string* value;
    bool (*valid)(std::string_view);
    const char* expected;
  } fields[] = {
      {"advert_game_id", &config.advertGameId, IsAdvertGameId, "a string of seven digits"},
      {"analytics_app_id", &config.analyticsAppId, [](std::string_view v) { return !v.empty(); },
       "a non-empty string"},
      {"store_page_url", &config.storePageUrl, IsStorePageUrl,
       "a market://, https:// or http:// address"},
      {"adverts", &config.adverts, IsAdvertBehaviour, "one of ready, never, finish, skip and fail"},
  };
  for (const auto& [key, value] : doc.items()) {
    const Field* field = nullptr;
    for (const Field& f : fields)
      if (key == f.key) field = &f;
    if (!field) {
      problems.push_back("unknown setting \"" + key + "\" ignored");
      continue;
    }
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!value.is_string() || !field->valid(value.get<std::string>())) {
      problems.push_back("\"" + key + "\" must be " + field->expected + "; keeping \"" +
                         *field->value + "\"");
      continue;
    }
    *field->value = value.get<std::string>();
  }
  return config;
}

GameConfig LoadGameConfig(const std::filesystem::path& dataDir) {
  // Without this return an empty directory would make the path relative, and a file in the working
  // directory would be read.
  if (dataDir.empty()) return {};
  const std::filesystem::path file = dataDir / GameConfig::kFileName;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};  // no file: the defaults
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  GameConfig config = ParseGameConfig(text.str(), problems);
  // Problems are only printed; the settings that passed are still returned.
  for (const std::string& p : problems)
    std::fprintf(stderr, "prismroll: %s: %s\n", file.c_str(), p.c_str());
  return config;
}

}  // namespace engine
