// The levels file: any text is read as levels or refused with a ContentError, never a crash, a
// hang or another exception.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/data/Levels.h"
#include "content/loader/ContentError.h"
#include "content/loader/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelRules rules;
  rules.isLevelScene = [](int index) { return index >= 2 && index <= 4; };
  rules.needsTwoColors = [](const LevelDefinition& d) { return d.LevelValue % 2 == 0; };
  rules.hasThreeColorRows = [](const LevelDefinition& d) { return d.LevelValue % 3 == 0; };
  try {
    ParseLevels("levels.json", JsonReader::ParseText("levels.json", text), rules);
  } catch (const ContentError&) {
  }
  return 0;
}
