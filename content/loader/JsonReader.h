#pragma once
// Reads a JSON content file field by field, stopping at the first problem with a ContentError
// that names the file and the path of the offending value.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/loader/ContentError.h"

class JsonReader {
 public:
  // No content file comes near these; they keep a damaged or hostile file from taking minutes.
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
  static constexpr size_t kMaxElements = 10000;

  // Parses a file; a missing file, a syntax error, a number out of a double's range or a key
  // that appears twice in one object is a ContentError.
  static nlohmann::json ParseFile(const std::string& file);
  static nlohmann::json ParseText(const std::string& file, std::string_view text);

  JsonReader(std::string file, const nlohmann::json& value, std::string path = {})
      : file_(std::move(file)), value_(&value), path_(std::move(path)) {}

  const nlohmann::json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  [[noreturn]] void Fail(const std::string& problem) const;

  JsonReader Field(std::string_view key) const;  // a required member of an object
  bool Has(std::string_view key) const;
  JsonReader Element(size_t index) const;
  // The value must be an array of at most max elements.
  size_t ArraySize(size_t max = kMaxElements) const;

  // Only these keys may appear in this object (catches misspelt fields).
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  double Number(double min, double max) const;
  int Int(int min, int max) const;
  bool Bool() const;
  std::string String() const;

  double NumberOr(std::string_view key, double fallback, double min, double max) const;
  int IntOr(std::string_view key, int fallback, int min, int max) const;
  bool BoolOr(std::string_view key, bool fallback) const;

 private:
  std::string file_;
  const nlohmann::json* value_;
  std::string path_;
};
