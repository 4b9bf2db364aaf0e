/*
 * Numbers pictures by their index in one list that is only appended to, so a number stays valid
 * for the whole run.
 */
#include "engine/ui/PictureRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::vector<Picture>& Registered() {
  static std::vector<Picture> pictures;
  return pictures;
}

}  // namespace

int RegisterPicture(std::string_view name, std::string_view distance) {
  // Looked up before the limit check, so a known name still gets its number when all 64 are taken.
  if (const std::optional<int> known = PictureNamed(name)) return *known;
  std::vector<Picture>& pictures = Registered();
  if (pictures.size() >= static_cast<size_t>(kPictureLimit)) {
    std::fprintf(stderr, "no room for the picture \"%.*s\": all %d pictures are taken\n",
                 static_cast<int>(name.size()), name.data(), kPictureLimit);
    std::abort();
  }
  pictures.push_back({std::string(name), std::string(distance)});
  return static_cast<int>(pictures.size()) - 1;
}

std::optional<int> PictureNamed(std::string_view name) {
  const std::vector<Picture>& pictures = Registered();
  for (size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

// A later registration may reallocate the list, so hold on to numbers rather than references to
// elements.
const std::vector<Picture>& Pictures() {
  return Registered();
}

}  // namespace engine
