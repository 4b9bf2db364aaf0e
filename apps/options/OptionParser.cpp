/*
 * Matches command-line arguments against a list of registered options. Registration appends an
 * entry holding a name, a kind and callbacks; Parse then walks the arguments once, looks each one
 * up and runs its callbacks on the spot, so registration has to come first. The ready-made readers
 * are closures that keep references to the caller's variables, which must therefore outlive the
 * parsing. The first refused argument ends the walk, and values taken before it stay stored.
 */
#include "apps/options/OptionParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The shortest decimal form of a limit: 0, 1, 0.01, 86400.
std::string Describe(double v) {
  // %g keeps six significant digits, so 86400 prints whole while 1000000 prints as 1e+06; 32 bytes
  // hold the longest such text.
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

void OptionParser::Add(std::string name, Take take) {
  options_.push_back({std::move(name), Kind::kValue, std::move(take), nullptr});
}

void OptionParser::AddOptional(std::string name, Take take, std::function<void()> none) {
  options_.push_back({std::move(name), Kind::kOptional, std::move(take), std::move(none)});
}

void OptionParser::Flag(std::string name, std::function<void()> set) {
  options_.push_back({std::move(name), Kind::kFlag, {}, std::move(set)});
}

const OptionParser::Option* OptionParser::Find(std::string_view name) const {
  // The first entry with the name wins if one was registered twice. The pointer goes into
  // options_, so a later registration may invalidate it.
  for (const Option& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

int OptionParser::Refuse(const std::string& message) const {
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), message.c_str());
  // Calling an empty std::function would throw, so a parser built without a usage callback prints
  // just the message.
  if (usage_) usage_();
  return 2;
}

std::optional<int> OptionParser::Parse(const std::vector<std::string_view>& args) const {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      if (usage_) usage_();
      return 0;
    }
    // "--level=5" splits at the first '=' into "--level" and "5". Without a split npos makes
    // substr keep the whole argument as the name.
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    const Option* option = Find(name);
    if (!option) return Refuse("unknown option " + std::string(arg));
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) {
      if (option->kind == Kind::kFlag) return Refuse(std::string(name) + " takes no value");
      // "--name=" yields a value that is present but empty; the reader decides on it.
      value = arg.substr(equals + 1);
    } else if (option->kind == Kind::kValue && i + 1 < args.size()) {
      // A required value is taken whatever it starts with, so "--level -3" hands "-3" to the
      // reader.
      value = args[++i];
    } else if (option->kind == Kind::kOptional && i + 1 < args.size() &&
               args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    }
    if (option->kind == Kind::kFlag || (option->kind == Kind::kOptional && !value)) {
      option->set();
      continue;
    }
    if (!value) return Refuse(std::string(name) + " needs " + option->take.expected);
    if (!option->take.read(*value))
      return Refuse(std::string(name) + " needs " + option->take.expected + ", not \"" +
                    std::string(*value) + "\"");
  }
  return std::nullopt;
}

std::optional<int> OptionParser::Parse(int argc, const char* const* argv) const {
  // Skips the program name in argv[0]; with argc 0 the range stays empty.
  return Parse(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

bool OptionParser::ReadInt(std::string_view text, long long& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars succeeds on the leading digits of "12x", so only ptr == end shows that the whole
  // text was used.
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool OptionParser::ReadUInt64(std::string_view text, uint64_t& out) {
  // from_chars takes no sign for unsigned types, so "-1" cannot wrap.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool OptionParser::ReadNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also accepts "inf" and "nan", which the finite check turns away.
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

OptionParser::Take OptionParser::Int(int& out, int min, int max) {
  return {"an integer from " + std::to_string(min) + " to " + std::to_string(max),
          [&out, min, max](std::string_view v) {
            // Parsed wide and into a local: 3000000000 fails the range test instead of wrapping,
            // and a refused value leaves out untouched.
            long long n = 0;
            if (!ReadInt(v, n) || n < min || n > max) return false;
            out = static_cast<int>(n);
            return true;
          }};
}

OptionParser::Take OptionParser::UInt64(uint64_t& out) {
  return {"a whole number from 0 to 18446744073709551615",
          [&out](std::string_view v) { return ReadUInt64(v, out); }};
}

OptionParser::Take OptionParser::Number(double& out, double min, double max) {
  return {"a number from " + Describe(min) + " to " + Describe(max),
          [&out, min, max](std::string_view v) {
            double n = 0;
            if (!ReadNumber(v, n) || n < min || n > max) return false;
            out = n;
            return true;
          }};
}

OptionParser::Take OptionParser::Text(std::string& out) {
  return {"a value", [&out](std::string_view v) {
            out = std::string(v);
            return !v.empty();
          }};
}

OptionParser::Take OptionParser::Text(std::optional<std::string>& out) {
  return {"a value", [&out](std::string_view v) {
            out = std::string(v);
            return !v.empty();
          }};
}

OptionParser::Take OptionParser::Choice(std::string& out,
                                        std::initializer_list<std::string_view> choices) {
  // The list's backing array ends with the caller's expression, so the closure needs its own
  // strings.
  std::vector<std::string> names(choices.begin(), choices.end());
  std::string expected;
  // Three names read "a, b or c", two read "a or b".
  for (size_t i = 0; i < names.size(); ++i)
    expected += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return {expected, [&out, names](std::string_view v) {
            for (const std::string& n : names)
              if (v == n) {
                out = n;
                return true;
              }
            return false;
          }};
}
