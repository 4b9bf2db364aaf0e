// prismroll-sim: the game's scenes without a window, for scripts, tests and tuning.
// Every result is printed as one JSON object on its own line.

#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "game/core/GameIdentity.h"

namespace {

// A static inside the function is built on the first call, so commands can register from other
// files' static initialisers in whatever order those run.
std::map<std::string_view, SimCommand>& Registry() {
  static std::map<std::string_view, SimCommand> commands;
  return commands;
}

void Usage() {
  std::fprintf(stderr, "usage: prismroll-sim COMMAND [options]\n\ncommands:\n");
  // The map is sorted by name, so the list does not depend on registration order.
  for (const auto& [name, command] : Registry())
    std::fprintf(stderr, "  %-18.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
  std::fprintf(stderr, "\n'prismroll-sim COMMAND --help' describes a command's options.\n");
}

}  // namespace

bool RegisterSimCommand(const SimCommand& command) {
  // emplace keeps an existing entry: a second command of the same name is dropped and gives false.
  return Registry().emplace(command.name, command).second;
}

int main(int argc, char** argv) {
  RegisterGameIdentity();
  if (argc < 2) {
    Usage();
    return 2;
  }
  const std::string_view name = argv[1];
  // Help that was asked for exits with 0; a missing or unknown command prints the same text but
  // exits with 2.
  if (name == "--help" || name == "-h" || name == "help") {
    Usage();
    return 0;
  }
  const auto it = Registry().find(name);
  if (it == Registry().end()) {
    std::fprintf(stderr, "prismroll-sim: unknown command '%s'\n\n", argv[1]);
    Usage();
    return 2;
  }
  // Leaves out the program's and the command's names. The views point into argv, which lasts as
  // long as main.
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  return it->second.run(args);
}
