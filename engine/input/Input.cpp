/*
 * Feeders write one state and the game reads another. BeginFrame copies the first over the second,
 * then clears the parts that last a single frame. Held buttons and keys stay as fed until changed,
 * so only edges, scroll and finished touches drop out by themselves.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

PointerRouter* Input::router = nullptr;

namespace {
bool ValidButton(int b) {
  return b >= 0 && b < 3;
}
}  // namespace

bool Input::GetMouseButton(int b) {
  return ValidButton(b) && frame_.held[b];
}
bool Input::GetMouseButtonDown(int b) {
  return ValidButton(b) && frame_.down[b];
}
bool Input::GetMouseButtonUp(int b) {
  return ValidButton(b) && frame_.up[b];
}

Touch Input::GetTouch(int index) {
  // A bad index yields a default Touch, whose phase is Began, so test touchCount first.
  if (index < 0 || index >= frame_.touchCount) return {};
  return frame_.touches[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode k) {
  // The index is unchecked: k must be below KeyCode::Count.
  return frame_.keys[static_cast<size_t>(k)];
}
bool Input::GetKeyDown(KeyCode k) {
  return frame_.keysDown[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(KeyCode k) {
  return frame_.keysUp[static_cast<size_t>(k)];
}

void Input::SetMouseButton(int b, bool held) {
  // Repeating the current state raises no second edge. A press and release between frames leaves
  // held false with both down and up true.
  if (!ValidButton(b) || fed_.held[b] == held) return;
  fed_.held[b] = held;
  // Edges are remembered until the next frame, so a click between two frames is not lost.
  (held ? fed_.down : fed_.up)[b] = true;
}

void Input::SetKey(KeyCode k, bool held) {
  const auto i = static_cast<size_t>(k);
  if (fed_.keys[i] == held) return;
  fed_.keys[i] = held;
  (held ? fed_.keysDown : fed_.keysUp)[i] = true;
}

void Input::SetTouches(const Touch* touches, int count) {
  count = std::clamp(count, 0, kMaxTouches);
  std::copy(touches, touches + count, fed_.touches.begin());
  fed_.touchCount = count;
}

void Input::BeginFrame() {
  frame_ = fed_;
  fed_.down = {};
  fed_.up = {};
  fed_.keysDown = {};
  fed_.keysUp = {};
  fed_.scroll = {};
  // A touch that began or moved is stationary until the feeder says otherwise; ended touches go.
  int kept = 0;
  // Compacts in place: kept never passes i, so no unread touch is overwritten.
  for (int i = 0; i < fed_.touchCount; ++i) {
    Touch t = fed_.touches[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    fed_.touches[static_cast<size_t>(kept++)] = t;
  }
  fed_.touchCount = kept;
}

void Input::Reset() {
  fed_ = {};
  frame_ = {};
  router = nullptr;
}

}  // namespace engine
