/*
 * Reads the game's settings from a JSON file and falls back to defaults wherever the text cannot
 * be used. LoadGameConfig fetches the bytes and prints problems, while ParseGameConfig does the
 * checking and only collects messages. Parsing starts from a default GameConfig and overwrites a
 * field once its value has passed that field's validator. Broken syntax, a repeated key or a top
 * level that is not an object gives up the whole text; a bad single value costs only that setting.
 */
#include "engine/platform/Config.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/FileRead.h"

namespace engine {

bool IsAdvertGameId(std::string_view id) {
  if (id.size() != 7) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

// Read in both directions, by AdvertBehaviourName and ParseAdvertBehaviour, so a new behaviour
// needs a row here to have a name.
constexpr struct {
  const char* name;
  AdvertBehaviour behaviour;
} kAdvertNames[] = {{"ready", AdvertBehaviour::kReady},
                    {"never", AdvertBehaviour::kNever},
                    {"finish", AdvertBehaviour::kFinish},
                    {"skip", AdvertBehaviour::kSkip},
                    {"fail", AdvertBehaviour::kFail}};

// The parser's view of the document while it reads: a key given twice in one object is noted.
struct DuplicateKeys {
  std::vector<std::unordered_set<std::string>> open;  // the keys of each object being read
  std::string first;                                  // the first key given twice
  // Keeps one key set per open object, so equal names at different levels do not clash. In
  // {"a":{"a":1},"a":2} the inner "a" enters its own set, and the last one fails to insert into
  // the outer set and is noted. Returning true keeps every parsed value in the document.
  bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    if (event == E::object_start) open.emplace_back();
    if (event == E::object_end && !open.empty()) open.pop_back();
    if (event == E::key && !open.empty()) {
      std::string key = parsed.get<std::string>();
      if (!open.back().insert(key).second && first.empty()) first = std::move(key);
    }
    return true;
  }
};

}  // namespace

const char* AdvertBehaviourName(AdvertBehaviour behaviour) {
  for (const auto& n : kAdvertNames)
    if (n.behaviour == behaviour) return n.name;
  return "ready";
}

bool ParseAdvertBehaviour(std::string_view text, AdvertBehaviour& out) {
  for (const auto& n : kAdvertNames) {
    // One side is a string_view, so this compares the characters, not the pointers.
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

namespace {

// One line for every unknown key: the first few named, the rest counted.
std::string UnknownKeys(const std::vector<std::string>& keys) {
  constexpr size_t kNamed = 5;
  std::string line = keys.size() == 1 ? "unknown setting " : "unknown settings ";
  for (size_t i = 0; i < keys.size() && i < kNamed; ++i) {
    std::string key = keys[i].substr(0, 40);
    for (char& c : key)  // a key's escaped line breaks stay out of the line
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    // With seven unknown keys, five are listed in quotes and the line ends in "and 2 more
    // ignored".
    line += (i ? ", \"" : "\"") + key + (keys[i].size() > 40 ? "...\"" : "\"");
  }
  if (keys.size() > kNamed) line += " and " + std::to_string(keys.size() - kNamed) + " more";
  return line + " ignored";
}

}  // namespace

GameConfig ParseGameConfig(std::string_view json, std::vector<std::string>& problems) {
  GameConfig config;
  DuplicateKeys duplicates;
  // With exceptions off, a syntax error gives a discarded value instead of a throw. The lambda
  // refers to duplicates because the parser holds its own copy of the callback.
  const nlohmann::json doc = nlohmann::json::parse(
      json,
      [&duplicates](int d, nlohmann::json::parse_event_t e, nlohmann::json& j) {
        return duplicates(d, e, j);
      },
      /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problems.push_back("not valid JSON; using the defaults");
    return config;
  }
  // A repeat inside a nested object or array also counts, even under a key that would be ignored.
  if (!duplicates.first.empty()) {
    problems.push_back("\"" + duplicates.first + "\" is given twice; using the defaults");
    return config;
  }
  if (!doc.is_object()) {
    problems.push_back("expected an object of settings; using the defaults");
    return config;
  }
  // Each row points into config, so storing through value fills the result directly, and a skipped
  // setting keeps its default.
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
  std::vector<std::string> unknown;
  for (const auto& [key, value] : doc.items()) {
    const Field* field = nullptr;
    for (const Field& f : fields)
      if (key == f.key) field = &f;
    if (!field) {
      unknown.push_back(key);
      continue;
    }
    // The type test must come first, since get<std::string> throws on a value that is not a
    // string.
    if (!value.is_string() || !field->valid(value.get<std::string>())) {
      // The value quoted as kept is the default, as repeated keys were refused above and nothing
      // else has written to this field.
      problems.push_back("\"" + key + "\" must be " + field->expected + "; keeping \"" +
                         *field->value + "\"");
      continue;
    }
    *field->value = value.get<std::string>();
  }
  if (!unknown.empty()) problems.push_back(UnknownKeys(unknown));
  return config;
}

GameConfig LoadGameConfig(const std::filesystem::path& dataDir) {
  // An empty directory would make the path relative, and the file would be looked for in the
  // working directory.
  if (dataDir.empty()) return {};
  const std::filesystem::path file = dataDir / GameConfig::FileName();
  std::string text, problem;
  switch (ReadRegularFile(file, GameConfig::kMaxFileBytes, text, problem)) {
    case FileRead::kMissing:
      return {};  // no file: the defaults
    // Unlike a missing file, which is normal and silent, a refused one is reported before the
    // defaults are returned.
    case FileRead::kRefused:
      std::fprintf(stderr, "%s: %s %s; using the defaults\n", Identity().name.c_str(), file.c_str(),
                   problem.c_str());
      return {};
    case FileRead::kRead:
      break;
  }
  std::vector<std::string> problems;
  GameConfig config = ParseGameConfig(text, problems);
  for (const std::string& p : problems)
    std::fprintf(stderr, "%s: %s: %s\n", Identity().name.c_str(), file.c_str(), p.c_str());
  return config;
}

}  // namespace engine
