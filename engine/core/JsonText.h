#pragma once
// JSON as the game writes it: bytes that are not UTF-8 (a damaged store's key or text, an
// action's name) are written as U+FFFD, the replacement character, instead of ending the
// program with the library's type error. Every JSON the programs print or log goes through
// here.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

template <class Json>
std::string JsonText(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
