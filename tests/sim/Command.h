#pragma once
// Runs one of the game's programs as its own process, as a script would, and keeps what it
// printed: the last line of its output (the JSON object the tools end with), its messages and
// its exit code.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

struct CommandResult {
  int exitCode = -1;
  std::string out;     // the last line
  std::string output;  // all of it
  std::string messages;
  nlohmann::json Json() const { return nlohmann::json::parse(out, nullptr, false); }
};

// `command` is shell text; its messages go through a file beside `scratch`.
inline CommandResult RunCommandLine(const std::string& command,
                                    const std::filesystem::path& scratch) {
  CommandResult r;
  const std::filesystem::path messages = scratch / "messages.txt";
  // Sanitizer builds: memory the display and GL libraries keep to the end is not ours.
  const std::string line = "env ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + command + " 2>'" +
                           messages.string() + "'";
  if (std::FILE* p = popen(line.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::string all;
    while (std::fgets(buffer.data(), buffer.size(), p)) all += buffer.data();
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = all;
    while (!all.empty() && all.back() == '\n') all.pop_back();
    r.out = all.substr(all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1);
  }
  std::ifstream in(messages);
  r.messages.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}
