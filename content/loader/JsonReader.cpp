#include "content/loader/JsonReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {
std::string Describe(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

nlohmann::json JsonReader::ParseFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file, "", "cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  return ParseText(file, text.str());
}

nlohmann::json JsonReader::ParseText(const std::string& file, std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file, "", std::string("is not valid JSON (") + e.what() + ")");
  }
}

void JsonReader::Fail(const std::string& problem) const {
  throw ContentError(file_, path_, problem);
}

JsonReader JsonReader::Field(std::string_view key) const {
  if (!value_->is_object()) Fail("expected an object");
  const auto it = value_->find(key);
  std::string child = path_ + "/" + std::string(key);
  if (it == value_->end()) throw ContentError(file_, child, "is missing");
  return JsonReader(file_, *it, std::move(child));
}

bool JsonReader::Has(std::string_view key) const {
  return value_->is_object() && value_->contains(key);
}

size_t JsonReader::ArraySize() const {
  if (!value_->is_array()) Fail("expected an array");
  return value_->size();
}

JsonReader JsonReader::Element(size_t index) const {
  if (index >= ArraySize()) Fail("has no element " + std::to_string(index));
  return JsonReader(file_, (*value_)[index], path_ + "/" + std::to_string(index));
}

void JsonReader::AllowOnly(std::initializer_list<std::string_view> keys) const {
  if (!value_->is_object()) Fail("expected an object");
  for (const auto& [key, v] : value_->items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) throw ContentError(file_, path_ + "/" + key, "is not a known field");
  }
}

double JsonReader::Number(double min, double max) const {
  if (!value_->is_number()) Fail("expected a number");
  const double v = value_->get<double>();
  if (!std::isfinite(v) || v < min || v > max)
    Fail("expected a number from " + Describe(min) + " to " + Describe(max) + ", found " +
         Describe(v));
  return v;
}

int JsonReader::Int(int min, int max) const {
  if (!value_->is_number_integer())
    Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
  const auto v = value_->get<long long>();
  if (v < min || v > max)
    Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
         ", found " + std::to_string(v));
  return static_cast<int>(v);
}

bool JsonReader::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

std::string JsonReader::String() const {
  if (!value_->is_string()) Fail("expected a string");
  return value_->get<std::string>();
}

double JsonReader::NumberOr(std::string_view key, double fallback, double min, double max) const {
  return Has(key) ? Field(key).Number(min, max) : fallback;
}

int JsonReader::IntOr(std::string_view key, int fallback, int min, int max) const {
  return Has(key) ? Field(key).Int(min, max) : fallback;
}

bool JsonReader::BoolOr(std::string_view key, bool fallback) const {
  return Has(key) ? Field(key).Bool() : fallback;
}
