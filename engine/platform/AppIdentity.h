#pragma once
// Who the running program is to the world outside it: the name its folders carry and its
// messages start with, the title on its window, the configuration file it reads, the mark its
// progress store carries, and the ids the outside services know it by until its configuration
// says otherwise. The engine knows none of these by itself: the game sets them once, before any
// program reads its configuration, finds its data directory or opens its store:
//
//   engine::SetAppIdentity({.name = "mygame", .title = "My Game", ...});
//
// Asking for them before that stops the program with a message naming the mistake, rather than
// letting it look for its files under a name that is not its own.

#include <cstdint>
#include <string>

namespace engine {

struct AppIdentity {
  // The folder under the data home ($XDG_DATA_HOME/<name>, ~/.local/share/<name>) and under
  // the install's share/, and the prefix of the browser's storage slots ("<name>.").
  std::string name;
  // Shown on the window and on its message boxes.
  std::string title;
  // The configuration file in the data directory.
  std::string configFileName;
  // The SQLite application id in the progress store's header.
  int32_t storeMark = 0;
  // The outside services' ids, the configuration's defaults.
  std::string advertGameId;
  std::string analyticsAppId;
  std::string storePageUrl;
};

// Sets the identity for the rest of the process; setting it again replaces it.
void SetAppIdentity(AppIdentity identity);
// The identity set; stops the program if none was.
const AppIdentity& Identity();

}  // namespace engine
