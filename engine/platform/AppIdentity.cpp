#include "engine/platform/AppIdentity.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Built on first use, so a game may set its identity from a static initialiser.
std::optional<AppIdentity>& Slot() {
  static std::optional<AppIdentity> identity;
  return identity;
}

}  // namespace

void SetAppIdentity(AppIdentity identity) {
  Slot() = std::move(identity);
}

const AppIdentity& Identity() {
  if (!Slot()) {
    std::fputs(
        "the program asked for its name, folders or store mark before the game set its "
        "identity (engine::SetAppIdentity)\n",
        stderr);
    std::abort();
  }
  return *Slot();
}

}  // namespace engine
