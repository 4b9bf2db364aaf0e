#pragma once
// Timed routines as C++20 coroutines. A routine body reads like the step list it implements:
//
//   Routine Game::RewivelRoutine() {
//     TimerText->text = "3";
//     co_await Wait(0.1f);      // seconds of scaled game time
//     ...
//     co_await NextFrame();     // one frame
//     co_await WaitRealtime(2); // seconds of real time, ignoring the time scale
//   }
//
// Starting one (Component::StartCoroutine) runs its first step at once, up to its first wait.
// Later steps are resumed by the frame loop; a time scale of 0 freezes scaled waits.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = uint32_t;

namespace detail {
// Routine frames are recycled by size: a routine started every time a bonus runs or a ball is
// passed costs no allocation once one of its size has ended.
void* TakeFrame(std::size_t size);
void GiveFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    enum class WaitKind : uint8_t { Frame, Scaled, Realtime };
    WaitKind kind = WaitKind::Frame;
    double wakeAt = 0;           // in the clock named by kind
    int64_t suspendedFrame = 0;  // a routine never resumes in the frame it suspended

    static void* operator new(std::size_t size) { return detail::TakeFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::GiveFrame(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

namespace detail {
double ScaledNow();
double RealNow();
int64_t FrameNow();
}  // namespace detail

// Waits the given seconds of scaled game time.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = Routine::promise_type::WaitKind::Scaled;
    p.wakeAt = detail::ScaledNow() + seconds;
    p.suspendedFrame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

// Waits the given seconds of real time, whatever the time scale.
struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = Routine::promise_type::WaitKind::Realtime;
    p.wakeAt = detail::RealNow() + seconds;
    p.suspendedFrame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase. Runs even at time scale 0.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = Routine::promise_type::WaitKind::Frame;
    p.suspendedFrame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
