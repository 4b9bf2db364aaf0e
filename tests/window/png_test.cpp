// Screenshots are written to a new file beside the target and renamed over it only once they
// are whole: a write that fails leaves the file that was there, and a target that is not a
// regular file (a device, a pipe, a folder) is refused untouched.

#include "backends/sdl/Png.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/TempDir.h"

namespace {

using prismroll::sdl::ReadPng;
using prismroll::sdl::WritePng;

// Noise does not compress: the file is about as large as its pixels.
std::vector<uint8_t> Noise(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  uint32_t x = 12345;
  for (uint8_t& b : rgba) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
  return rgba;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t FilesIn(const std::filesystem::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(PngTest, AFailedWriteKeepsWhatWasThereAndAWholeOneReplacesIt) {
  TempDir dir;
  const std::filesystem::path shot = dir / "shot.png";
  std::ofstream(shot) << "the picture before";
  std::string error;

  // A disk that takes no more than 1 kB: the write fails, the old picture stays.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WritePng(shot.string(), 64, 64, Noise(64, 64), &error);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, ignored);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("could not write " + shot.string()), std::string::npos) << error;
  EXPECT_EQ(Contents(shot), "the picture before");
  EXPECT_EQ(FilesIn(dir.path()), 1u) << "the unfinished file is gone";

  ASSERT_TRUE(WritePng(shot.string(), 64, 64, Noise(64, 64), &error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadPng(shot.string(), &w, &h, &back, &error)) << error;
  EXPECT_EQ(back, Noise(64, 64));
  EXPECT_EQ(FilesIn(dir.path()), 1u);
  EXPECT_EQ(std::filesystem::status(shot).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);
}

TEST(PngTest, TargetsThatAreNotRegularFilesAreRefusedUntouched) {
  TempDir dir;
  const std::filesystem::path pipe = dir / "pipe", folder = dir / "folder";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  for (const std::filesystem::path& target : {pipe, folder, std::filesystem::path("/dev/full")}) {
    std::string error;
    EXPECT_FALSE(WritePng(target.string(), 4, 4, Noise(4, 4), &error)) << target;
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(target)) << target;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(FilesIn(dir.path()), 2u);
}

}  // namespace
