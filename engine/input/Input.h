#pragma once
// Pointer, touches and keys as the game reads them during a frame, and the feeding side used
// by the window backend, tests and the autopilot. Screen positions are pixels, origin at the
// bottom-left, y up. Fed state is latched at the start of each frame, so "down this frame"
// and "up this frame" hold for exactly one frame.

#include <array>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

enum class KeyCode : uint8_t {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  W,
  S,
  P,
  Space,
  Escape,
  Return,
  Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

// Where the frame loop offers pointer presses before the world ray cast (the UI event system).
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  // True when a widget takes the press; it then receives the drag and release too.
  virtual bool PointerDown(Vector2 screen) = 0;
  virtual void PointerDrag(Vector2 screen) = 0;
  virtual void PointerUp(Vector2 screen) = 0;
  // A turn of the mouse wheel over a point, in notches (y > 0 away from the player).
  virtual void PointerScroll(Vector2 /*screen*/, Vector2 /*notches*/) {}
};

inline constexpr int kMaxInputTouches = 10;

struct InputState {
  Vector2 pointer{};
  std::array<bool, 3> held{};
  std::array<bool, 3> down{};
  std::array<bool, 3> up{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysDown{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysUp{};
  std::array<Touch, kMaxInputTouches> touches{};
  int touchCount = 0;
  Vector2 scroll{};  // wheel notches of the frame
};

class Input {
 public:
  static constexpr int kMaxTouches = kMaxInputTouches;

  // --- reading, during a frame ---
  static Vector2 mousePosition() { return frame_.pointer; }
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount() { return frame_.touchCount; }
  static Touch GetTouch(int index);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static Vector2 mouseScrollDelta() { return frame_.scroll; }

  // --- feeding, between frames ---
  static void SetPointerPosition(Vector2 screen) { fed_.pointer = screen; }
  static void SetMouseButton(int button, bool held);
  static void SetKey(KeyCode key, bool held);
  // Wheel notches add up until the next frame.
  static void AddScroll(Vector2 notches) { fed_.scroll = fed_.scroll + notches; }
  // Replaces the touches for the next frame.
  static void SetTouches(const Touch* touches, int count);

  static PointerRouter* router;

  // What has been fed for the next frame, edges included; replacing it replays a frame's input
  // exactly as it was fed.
  static const InputState& fed() { return fed_; }
  static void SetFed(const InputState& state) { fed_ = state; }

  // Called by the frame loop at the start of a frame.
  static void BeginFrame();
  static void Reset();

 private:
  static inline InputState fed_{};
  static inline InputState frame_{};
};

}  // namespace engine
