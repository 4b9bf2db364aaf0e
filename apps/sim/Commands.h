#pragma once
// prismroll-sim subcommands. Each lives in its own file and registers itself at start-up:
//
//   static const bool registered =
//       RegisterSimCommand({"run", "plays one run headless", &RunCommand});
//
// A command gets the arguments after its name and returns the process's exit code.

#include <string_view>
#include <vector>

struct SimCommand {
  std::string_view name;
  std::string_view summary;
  int (*run)(const std::vector<std::string_view>& args);
};

bool RegisterSimCommand(const SimCommand& command);
