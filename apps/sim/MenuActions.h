#pragma once
// prismroll-sim menu: actions on the map and what the command reports. Each feature adds its
// own in a file of its own:
//
//   static const bool registered = RegisterMenuAction({"rate", "answers the prompt", &Rate});
//   static const bool reported = RegisterMenuReport({&Opened, &Report});
//
// An action gets the text after its name's colon ("buy-skin:3" gives "3") and returns false
// with a message when it cannot be done. A report hears the menu open (before any action) and
// adds its fields to the output at the end.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

struct MenuAction {
  std::string_view name;
  std::string_view summary;
  bool (*run)(std::string_view argument, std::string& error);
};

struct MenuReport {
  void (*opened)();  // may be null
  void (*report)(nlohmann::ordered_json& out);
};

bool RegisterMenuAction(const MenuAction& action);
bool RegisterMenuReport(const MenuReport& report);
