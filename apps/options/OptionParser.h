#pragma once
// The command-line options of both programs, read strictly: a value that is malformed, out of
// range or missing is refused with a message naming the option and what it takes, and the
// caller exits with status 2. Options are --name VALUE or --name=VALUE.
//
//   OptionParser options("prismroll-sim play", Usage);
//   options.Add("--level", OptionParser::Int(level, 1, 100000));
//   options.Flag("--autopilot", [&] { autopilot = true; });
//   if (const auto status = options.Parse(args)) return *status;

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class OptionParser {
 public:
  // What an option's value must be ("an integer from 1 to 50") and how it is taken: read
  // returns false for a value it refuses.
  struct Take {
    std::string expected;
    std::function<bool(std::string_view value)> read;
  };

  OptionParser(std::string program, std::function<void()> usage)
      : program_(std::move(program)), usage_(std::move(usage)) {}

  // An option that needs a value.
  void Add(std::string name, Take take);
  // An option whose value may be left out (then none runs); a following argument that starts
  // with "--" is the next option, anything else is its value.
  void AddOptional(std::string name, Take take, std::function<void()> none);
  void Flag(std::string name, std::function<void()> set);

  // nullopt when every argument was taken; 0 after --help (the usage is printed); 2 after a
  // refused argument (the message and the usage are printed on stderr).
  std::optional<int> Parse(const std::vector<std::string_view>& args) const;
  std::optional<int> Parse(int argc, const char* const* argv) const;

  // Strict readers for the usual kinds of value.
  static Take Int(int& out, int min, int max);
  static Take UInt64(uint64_t& out);
  static Take Number(double& out, double min, double max);
  static Take Text(std::string& out);
  static Take Text(std::optional<std::string>& out);
  static Take Choice(std::string& out, std::initializer_list<std::string_view> choices);

  // Whole-text integer and number reading with no sign tricks, spaces or trailing characters.
  static bool ReadInt(std::string_view text, long long& out);
  static bool ReadUInt64(std::string_view text, uint64_t& out);
  static bool ReadNumber(std::string_view text, double& out);

 private:
  enum class Kind { kValue, kOptional, kFlag };
  struct Option {
    std::string name;
    Kind kind;
    Take take;
    std::function<void()> set;
  };
  const Option* Find(std::string_view name) const;
  int Refuse(const std::string& message) const;

  std::string program_;
  std::function<void()> usage_;
  std::vector<Option> options_;
};
