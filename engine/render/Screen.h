#pragma once
// The drawable surface in pixels. The window backend keeps it current; headless runs use the
// 1080 x 1920 portrait reference size.

namespace engine {

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static void Reset() {
    width = 1080;
    height = 1920;
  }
};

}  // namespace engine
