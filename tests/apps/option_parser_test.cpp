// The option reader both programs share: every malformed, out-of-range or missing value is
// refused with status 2 and a message naming the option; good values land where they belong.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/options/OptionParser.h"

namespace {

// Holds what the options write to. The defaults matter: a test can tell an option that was never
// given from one that was, and skill's 0.8 must survive a bare --autoplay.
struct Parsed {
  int frames = 0;
  uint64_t seed = 0;
  double skill = 0.8;
  bool autoplay = false, mute = false;
  std::string glow;
  std::optional<std::string> dir;
};

// Parses with one option of every kind; returns the status (-1 when parsing goes on) and the
// message printed.
int Parse(std::vector<std::string_view> args, Parsed& out, std::string& message) {
  // The parser's setters refer to out, so it is built afresh for each call and does not outlive
  // it.
  OptionParser parser("prog", nullptr);
  parser.Add("--frames", OptionParser::Int(out.frames, 1, 1000));
  parser.Add("--seed", OptionParser::UInt64(out.seed));
  parser.Add("--glow", OptionParser::Choice(out.glow, {"off", "low", "high"}));
  parser.Add("--dir", OptionParser::Text(out.dir));
  parser.Flag("--mute", [&] { out.mute = true; });
  // --autoplay takes an optional number. The ready-made reader for skill is wrapped so that a
  // value both turns autoplay on and sets the skill, while the last argument handles the option
  // without a value.
  const OptionParser::Take skill = OptionParser::Number(out.skill, 0, 1);
  parser.AddOptional("--autoplay",
                     {skill.expected,
                      [&, read = skill.read](std::string_view v) {
                        out.autoplay = true;
                        return read(v);
                      }},
                     [&] { out.autoplay = true; });
  ::testing::internal::CaptureStderr();
  // No status means the program should carry on. It becomes -1 so that it cannot be confused with
  // 0, which --help returns.
  const std::optional<int> status = parser.Parse(args);
  message = ::testing::internal::GetCapturedStderr();
  return status.value_or(-1);
}

// The integers cover both ends: 0 is just below the range of 1 to 1000, and 18446744073709551616
// is 2^64, one more than a uint64_t holds. The forms " 5" and "5x" show that the whole text must
// be a number, not merely part of it.
TEST(OptionParser, RefusesEveryMalformedValueWithItsOption) {
  struct Case {
    std::vector<std::string_view> args;
    std::string message;
  } cases[] = {
      {{"--frames", "1e12"}, "prog: --frames needs an integer from 1 to 1000, not \"1e12\""},
      {{"--frames", "abc"}, "--frames needs an integer from 1 to 1000, not \"abc\""},
      {{"--frames", "1.5"}, "not \"1.5\""},
      {{"--frames", "0"}, "not \"0\""},
      {{"--frames", " 5"}, "not \" 5\""},
      {{"--frames", "5x"}, "not \"5x\""},
      {{"--frames", "99999999999999999999"}, "not \"99999999999999999999\""},
      {{"--frames"}, "prog: --frames needs an integer from 1 to 1000\n"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--autoplay", "5"}, "--autoplay needs a number from 0 to 1, not \"5\""},
      {{"--autoplay", "nan"}, "not \"nan\""},
      {{"--autoplay", "inf"}, "not \"inf\""},
      {{"--glow", "bright"}, "--glow needs off, low or high, not \"bright\""},
      {{"--dir", ""}, "--dir needs a value"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--loud"}, "unknown option --loud"},
      {{"frames"}, "unknown option frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Parsed out;
    std::string message;
    EXPECT_EQ(Parse(c.args, out, message), 2);
    // Matched as a substring, so a case may quote only the part that matters to it.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// Mixes --name=value with --name value in one command line. The bare --autoplay is followed by
// --frames, which must be read as the next option and not as a skill.
TEST(OptionParser, TakesGoodValuesInBothSpellings) {
  Parsed out;
  std::string message;
  EXPECT_EQ(Parse({"--frames=120", "--seed", "18446744073709551615", "--glow", "low", "--dir=/d",
                   "--mute", "--autoplay", "--frames", "7"},
                  out, message),
            -1)
      << message;
  EXPECT_EQ(out.frames, 7);  // the last one given wins
  // The largest uint64_t, one below the value refused above.
  EXPECT_EQ(out.seed, UINT64_MAX);
  EXPECT_EQ(out.glow, "low");
  EXPECT_EQ(out.dir, "/d");
  EXPECT_TRUE(out.mute);
  EXPECT_TRUE(out.autoplay);
  EXPECT_DOUBLE_EQ(out.skill, 0.8);  // --autoplay without a value keeps the default skill

  // A fresh object, so the skill can only have come from the value given here.
  Parsed skilled;
  EXPECT_EQ(Parse({"--autoplay", "0.25"}, skilled, message), -1) << message;
  EXPECT_DOUBLE_EQ(skilled.skill, 0.25);
  // Help ends the program successfully: 0, neither -1 to go on nor 2 for a refusal.
  EXPECT_EQ(Parse({"--help"}, skilled, message), 0);
}

}  // namespace
