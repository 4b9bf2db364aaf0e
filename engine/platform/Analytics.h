#pragma once
// The analytics service, as the game uses it: is it initialised, initialise with a completion
// and a visibility callback, mark the app active, log an event with a parameter list.
// Callbacks may run long after the call that handed them over (on the frame loop): capture
// Ref<> handles, not raw pointers to scene objects.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/time/FrameLoop.h"

namespace engine {

class Clock;

struct AnalyticsParameter {
  std::string key;
  std::variant<int32_t, float> value;
  bool operator==(const AnalyticsParameter&) const = default;
};
// In insertion order: the service keeps them as listed.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual bool IsInitialized() const = 0;
  // onGameShown may be empty: no visibility reports wanted.
  virtual void Init(std::function<void()> onInitComplete,
                    std::function<void(bool)> onGameShown) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                           const AnalyticsParameters& parameters) = 0;
};

// The local service: one JSON object per line in a log file (events.jsonl in the data
// directory), each with the local time in the round-trip form:
//   {"time":"2026-12-23T10:00:00.0000000+01:00","type":"event","name":"CompleteLevel",
//    "parameters":{"LevelNumber":22}}
//   {"time":"...","type":"activate"}
// Initialisation completes on the next frame; it fails without an application identifier. The
// log is written whatever the initialisation did, as a real service takes events meanwhile.
class LocalAnalytics final : public AnalyticsService, public FrameService {
 public:
  // A null clock means the installed one (Services::clock()).
  LocalAnalytics(std::filesystem::path logFile, std::string appId, const Clock* clock = nullptr);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   const AnalyticsParameters& parameters) override;
  void Tick(double realSeconds) override;

  const std::filesystem::path& logFile() const { return path_; }

 private:
  void WriteLine(const std::string& line);

  std::filesystem::path path_;
  std::string appId_;
  const Clock* clock_;
  std::FILE* file_ = nullptr;
  bool openFailed_ = false;
  bool initialized_ = false;
  std::vector<std::function<void()>> pendingCompletions_;
  std::function<void(bool)> onGameShown_;  // this service has no screens of its own to report
};

// For tests: keeps events in order (the first kKept of them, so a long headless run with the
// default services stays small), and completes initialisation when the test says so.
class RecordingAnalytics final : public AnalyticsService {
 public:
  static constexpr size_t kKept = 4096;
  struct Event {
    std::string name;
    std::optional<float> valueToSum;
    AnalyticsParameters parameters;
  };
  std::vector<Event> events;
  int initCalls = 0;
  int activations = 0;

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) override;
  void ActivateApp() override { ++activations; }
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   const AnalyticsParameters& parameters) override {
    if (events.size() < kKept) events.push_back({std::string(name), valueToSum, parameters});
  }

  // Ends the last initialisation, successfully or not, and calls its completion callback.
  void CompleteInit(bool success = true);
  // Reports the service's own screens covering (false) or uncovering (true) the game.
  void ShowGame(bool shown);
  bool hasVisibilityCallback() const { return static_cast<bool>(onGameShown_); }

 private:
  bool initialized_ = false;
  std::function<void()> onInitComplete_;
  std::function<void(bool)> onGameShown_;
};

}  // namespace engine
