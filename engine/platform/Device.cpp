/*
 * Hands web and store addresses to the system's browser. Open filters and rewrites the address
 * through BrowserAddress, then starts a child process or, in a web build, opens a tab. Outside the
 * web build each started child's pid is kept in children_ until Reap, run from Open, Tick and the
 * destructor, finds it has ended.
 */
#include "engine/platform/Device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdio>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/Config.h"

extern char** environ;

namespace engine {

std::string SystemUrlOpener::BrowserAddress(std::string_view url) {
  if (!IsStorePageUrl(url)) return {};
  constexpr std::string_view kMarket = "market://details?";
  if (url.substr(0, 9) == "market://") {
    if (url.substr(0, kMarket.size()) != kMarket) return {};
    return "https://play.google.com/store/apps/details?" + std::string(url.substr(kMarket.size()));
  }
  return std::string(url);
}

SystemUrlOpener::~SystemUrlOpener() {
  Reap();
}

void SystemUrlOpener::Reap() {
#ifndef __EMSCRIPTEN__
  // With WNOHANG, waitpid returns 0 while the child still runs, so that pid stays. A collected
  // child or an error gives a non-zero result, and the pid is dropped.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
#endif
}

void SystemUrlOpener::Tick(double /*realSeconds*/) {
  if (!children_.empty()) Reap();
}

bool SystemUrlOpener::Open(std::string_view url) {
  Reap();
  const std::string address = BrowserAddress(url);
  if (address.empty()) {
    // A string_view need not end in a null, so the length is passed explicitly, capped at 200
    // characters.
    std::fprintf(stderr, "%s: not opening \"%.*s\": only web and store addresses are opened\n",
                 Identity().name.c_str(), static_cast<int>(std::min<size_t>(url.size(), 200)),
                 url.data());
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In the browser: a new tab that cannot reach back into the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
  return true;
#else
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "%s: cannot start xdg-open to open %s\n", Identity().name.c_str(),
                 address.c_str());
    return false;
  }
  children_.push_back(pid);
  return true;
#endif
}

}  // namespace engine
