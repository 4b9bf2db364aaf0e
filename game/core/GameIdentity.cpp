/*
 * Holds the game's single identity record and passes it to the engine on registration.
 */
#include "game/core/GameIdentity.h"

const engine::AppIdentity& GameIdentity() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const engine::AppIdentity identity{
      .name = "prismroll",
      .title = "Prismroll",
      .configFileName = "prismroll.json",
      .storeMark = 0x5052534D,  // "PRSM"
      .advertGameId = "1234567",
      .analyticsAppId = "prismroll",
      .storePageUrl = "market://details?id=org.prismroll.game",
  };
  return identity;
}

void RegisterGameIdentity() {
  engine::SetAppIdentity(GameIdentity());
}
