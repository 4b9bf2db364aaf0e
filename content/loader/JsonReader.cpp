/*
 * Turns JSON text into a document and hands out typed, range-checked values from it, reporting
 * problems as a ContentError with the path of the value. ParseText runs PathTracker over the text
 * first and builds the document in a second pass. A JsonReader holds a pointer to its value, so
 * the document must outlive it and the readers that Field and Element make from it. Each child
 * reader carries its parent's path with one more step added.
 */
#include "content/loader/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace {
// Stream formatting keeps 0.5 short, where std::to_string would pad it with zeros.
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

// A first pass over the text that keeps the path of the value being read, so a key that appears
// twice in one object, or a value the parser refuses (a number too large for a double, a syntax
// error), is named by its path. Linear in the text: arrays count their elements, objects keep
// the set of keys seen so far.
class PathTracker final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit PathTracker(const std::string& file) : file_(file) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(size_t) override { return Open(false); }
  bool start_array(size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  // The key is stored before the duplicate test so that Path() names the repeated key itself. A
  // key arrives just inside an open object, so frames_ is not empty here.
  bool key(string_t& key) override {
    Frame& f = frames_.back();
    f.key = key;
    if (!f.keys.insert(key).second)
      throw ContentError(file_, Path(), "appears twice in its object");
    return true;
  }
  // Both a syntax error and an oversized number arrive here; the exception's type tells them
  // apart. Throwing ends the parse, so no value is returned.
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) override {
    const bool range = dynamic_cast<const nlohmann::json::out_of_range*>(&e) != nullptr;
    throw ContentError(file_, Path(),
                       (range ? "is a number out of range (" : "is not valid JSON (") +
                           std::string(e.what()) + ")");
  }

 private:
  // One open array or object. An array uses index, while an object uses key for the current member
  // and keys for those seen so far.
  struct Frame {
    bool array;
    size_t index = 0;
    std::set<std::string> keys;
    std::string key;
  };
  // Where the parser is: the value being read.
  std::string Path() const {
    // In {"a": [5, 6, ! the object's key is a and the array's index has reached 2, so the path is
    // /a/2. With no open frame the path is empty, which ContentError prints as "/".
    std::string path;
    for (const Frame& f : frames_) path += "/" + (f.array ? std::to_string(f.index) : f.key);
    return path;
  }
  // Called when a value is complete, so the index then points at the next element. In an object
  // nothing moves, because the next key replaces the old one.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    frames_.push_back({array, 0, {}, {}});
    return true;
  }
  // The frame is popped first so that the closed container counts as one value of its parent; the
  // other way round, its own index would move instead.
  bool Close() {
    frames_.pop_back();
    return Value();
  }

  // A reference, so the name passed in must outlive the tracker.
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
  // The result can be ignored because the tracker throws on an error and its other handlers return
  // true. The second parse alone would quietly accept a key that appears twice.
  nlohmann::json::sax_parse(text, &tracker);
  // The text is known to be sound now.
  return nlohmann::json::parse(text);
}

void JsonReader::Fail(const std::string& problem) const {
  throw ContentError(file_, path_, problem);
}

JsonReader JsonReader::Field(std::string_view key) const {
  if (!value_->is_object()) Fail("expected an object");
  const auto it = value_->find(key);
  // Built before the lookup is tested, so that a missing field is named by its full path.
  std::string child = path_ + "/" + std::string(key);
  if (it == value_->end()) throw ContentError(file_, child, "is missing");
  return JsonReader(file_, *it, std::move(child));
}

// A key whose value is null counts as present, so IntOr and its siblings then fail on the type
// instead of using the fallback.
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
  // The const operator[] does not check its bounds, so the size test above has to come first.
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
  // A number written as 3.0 is a float to the parser and is refused here, although its value is
  // whole.
  if (!value_->is_number_integer())
    Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
  // Unsigned values above the signed range would wrap on the way to a signed type.
  if (value_->is_number_unsigned() &&
      (max < 0 || value_->get<uint64_t>() > static_cast<uint64_t>(max)))
    Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
         ", found " + std::to_string(value_->get<uint64_t>()));
  // Unsigned values above max are gone by now: 5000000000 against a max of 1 failed above. What
  // remains fits a long long, and after the test below it fits an int.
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

// The fallback is returned as it is, without a check against min and max.
double JsonReader::NumberOr(std::string_view key, double fallback, double min, double max) const {
  return Has(key) ? Field(key).Number(min, max) : fallback;
}

int JsonReader::IntOr(std::string_view key, int fallback, int min, int max) const {
  return Has(key) ? Field(key).Int(min, max) : fallback;
}

bool JsonReader::BoolOr(std::string_view key, bool fallback) const {
  return Has(key) ? Field(key).Bool() : fallback;
}
