// The program cache in the real app: a first start fills it, a second draws the same picture
// from it, and a start over damaged files draws the same picture again and mends the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Display.h"
#include "backends/sdl/ProgramCache.h"

namespace fs = std::filesystem;
using prismroll::sdl::DecodeProgramEntry;
using prismroll::sdl::EncodeProgramEntry;
using prismroll::sdl::ProgramEntry;

namespace {

const fs::path kDir = fs::path(PRISMROLL_SHOT_DIR) / "program-cache";

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Draws the demo's 20th frame with the cache under kDir; false (with a reason) without a display.
bool Draw(const std::string& name, std::vector<uint8_t>& picture, std::string& why) {
  std::string prefix;
  if (!WindowCommandPrefix(prefix, why)) return false;
  const fs::path shot = kDir / (name + ".png");
  const std::string cmd = prefix + "env ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
                          "XDG_CACHE_HOME='" + (kDir / "cache").string() +
                          "' '" PRISMROLL_APP
                          "' --demo --frames 20 --size 180x320 --seed 3 --screenshot '" +
                          shot.string() + "' --data-dir '" + (kDir / "data").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  picture = Bytes(shot);
  return true;
}

std::vector<fs::path> CacheFiles() {
  std::vector<fs::path> files;
  const fs::path dir = kDir / "cache" / "prismroll" / "programs";
  if (fs::exists(dir))
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  return files;
}

}  // namespace

TEST(ProgramCacheShot, DamagedFilesAreCompiledAfreshAndWrittenAgain) {
  fs::remove_all(kDir);
  fs::create_directories(kDir);
  std::vector<uint8_t> first, warm, mended;
  std::string why;
  if (!Draw("first", first, why)) GTEST_SKIP() << why;
  ASSERT_FALSE(first.empty());
  const std::vector<fs::path> files = CacheFiles();
  if (files.empty()) GTEST_SKIP() << "the driver offers no program binaries";
  ASSERT_TRUE(Draw("warm", warm, why));
  EXPECT_EQ(warm, first) << "drawn from the cache";

  // Every file damaged, each in its own way: cut short, a flipped byte, garbage, another driver.
  ProgramEntry kept;
  ASSERT_TRUE(DecodeProgramEntry(Bytes(files[0]), &kept));
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<uint8_t> bytes = Bytes(files[i]);
    ASSERT_GT(bytes.size(), 48u);
    switch (i % 4) {
      case 0:
        bytes.resize(bytes.size() / 2);
        break;
      case 1:
        bytes[bytes.size() - 5] ^= 0x20;
        break;
      case 2:
        bytes.assign(bytes.size(), 0xA5);
        break;
      case 3: {
        ProgramEntry e;
        ASSERT_TRUE(DecodeProgramEntry(bytes, &e));
        e.driver ^= 1;  // whole and well formed, but another driver's
        bytes = EncodeProgramEntry(e);
        break;
      }
    }
    Write(files[i], bytes);
  }
  ASSERT_TRUE(Draw("mended", mended, why));
  EXPECT_EQ(mended, first);
  for (const fs::path& f : CacheFiles()) {
    ProgramEntry e;
    EXPECT_TRUE(DecodeProgramEntry(Bytes(f), &e)) << f << " written again whole";
    EXPECT_EQ(e.driver, kept.driver) << f;
    EXPECT_EQ(f.string().find(".tmp"), std::string::npos) << "no temporary file left: " << f;
  }
}
