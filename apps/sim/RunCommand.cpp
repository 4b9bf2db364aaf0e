// prismroll-sim run: plays one run headless from launch values given as options.

#include <cstdio>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"

namespace {

int RunCommand(const std::vector<std::string_view>& /*args*/) {
  std::fprintf(stderr, "prismroll-sim run: not ready yet\n");
  return 1;
}

const bool registered = RegisterSimCommand({"run", "plays one run headless", &RunCommand});

}  // namespace
