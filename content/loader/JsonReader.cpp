#include "content/loader/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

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

namespace {

// Follows the parser through the document so a duplicate key, or a value the parser refuses,
// can be named by its path. Arrays count their elements; objects remember the keys seen so far.
class PathTracker {
 public:
  explicit PathTracker(const std::string& file) : file_(file) {}

  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        frames_.push_back({event == Event::array_start, 0, {}, {}});
        break;
      case Event::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        if (std::find(f.keys.begin(), f.keys.end(), f.key) != f.keys.end())
          throw ContentError(file_, Path(), "appears twice in its object");
        f.keys.push_back(f.key);
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        Advance();
        break;
      case Event::value:
        Advance();
        break;
    }
    return true;
  }

  // Where the parser is: the value being read.
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) path += "/" + (f.array ? std::to_string(f.index) : f.key);
    return path;
  }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::vector<std::string> keys;
    std::string key;
  };
  void Advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  const std::string& file_;
  std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json JsonReader::ParseText(const std::string& file, std::string_view text) {
  if (text.size() > kMaxFileBytes)
    throw ContentError(file, "",
                       "is larger than " + std::to_string(kMaxFileBytes / 1024) +
                           " KiB; content files are far smaller");
  PathTracker tracker(file);
  try {
    return nlohmann::json::parse(
        text, [&tracker](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
          return tracker(depth, event, parsed);
        });
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file, tracker.Path(), std::string("is not valid JSON (") + e.what() + ")");
  } catch (const nlohmann::json::out_of_range& e) {
    throw ContentError(file, tracker.Path(),
                       "is a number out of range (" + std::string(e.what()) + ")");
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

size_t JsonReader::ArraySize(size_t max) const {
  if (!value_->is_array()) Fail("expected an array");
  if (value_->size() > max)
    Fail("holds " + std::to_string(value_->size()) + " elements, at most " + std::to_string(max) +
         " are allowed");
  return value_->size();
}

JsonReader JsonReader::Element(size_t index) const {
  if (!value_->is_array()) Fail("expected an array");
  if (index >= value_->size()) Fail("has no element " + std::to_string(index));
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
  // Unsigned values above the signed range would wrap on the way to a signed type.
  if (value_->is_number_unsigned() &&
      (max < 0 || value_->get<uint64_t>() > static_cast<uint64_t>(max)))
    Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
         ", found " + std::to_string(value_->get<uint64_t>()));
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
