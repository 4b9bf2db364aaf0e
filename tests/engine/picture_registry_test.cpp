#include <gtest/gtest.h>

#include "engine/ui/PictureRegistry.h"

using namespace engine;

// Pictures are numbered in the order they are registered, one number a name however often it
// is registered (every program registers its scenes, and so its pictures, more than once), and
// the first body stays.
TEST(PictureRegistryTest, PicturesAreNumberedInOrderOnceAName) {
  const int first = RegisterPicture("test-first", "return r - 0.5;");
  const int second = RegisterPicture("test-second", "return abs(u.x) - 0.2;");
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(RegisterPicture("test-first", "return 1.0;"), first);
  ASSERT_GT(Pictures().size(), static_cast<size_t>(second));
  EXPECT_EQ(Pictures()[static_cast<size_t>(first)].distance, "return r - 0.5;");
  EXPECT_EQ(Pictures()[static_cast<size_t>(second)].name, "test-second");

  EXPECT_EQ(PictureNamed("test-second"), second);
  EXPECT_FALSE(PictureNamed("no-such-picture"));
}
