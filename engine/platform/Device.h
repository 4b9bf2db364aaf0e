#pragma once
// Small device services: vibration and opening an address in the system's browser or store.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/time/FrameLoop.h"

namespace engine {

class VibrationService {
 public:
  virtual ~VibrationService() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

// A desktop has no motor to run.
class NoVibration final : public VibrationService {
 public:
  void Vibrate(int) override {}
};

// Keeps the first kKept durations (so a long headless run with the default services installed
// stays small) and counts them all.
class RecordingVibration final : public VibrationService {
 public:
  static constexpr size_t kKept = 1024;
  RecordingVibration() { durations.reserve(kKept); }
  std::vector<int> durations;  // milliseconds, in order
  int count = 0;
  int last = 0;
  void Vibrate(int milliseconds) override {
    ++count;
    last = milliseconds;
    if (durations.size() < kKept) durations.push_back(milliseconds);
  }
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address was refused or nothing could be started to open it.
  virtual bool Open(std::string_view url) = 0;
};

// Opens http(s) addresses with xdg-open, started directly (no shell) with the address as its one
// argument; store addresses (market://details?id=...) open the store's web page. Any other
// scheme is refused, so a configured address cannot start an arbitrary program. Every frame it
// reaps the xdg-open it started that have ended, so none stays behind as a zombie.
class SystemUrlOpener final : public UrlOpener, public FrameService {
 public:
  ~SystemUrlOpener() override;
  bool Open(std::string_view url) override;
  void Tick(double realSeconds) override;
  // The xdg-open started and not reaped yet.
  size_t running() const { return children_.size(); }
  // The address the browser is given, or "" when the address is refused.
  static std::string BrowserAddress(std::string_view url);

 private:
  void Reap();
  std::vector<pid_t> children_;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  std::vector<std::string> opened;
  bool succeeds = true;
  bool Open(std::string_view url) override {
    opened.emplace_back(url);
    return succeeds;
  }
};

}  // namespace engine
