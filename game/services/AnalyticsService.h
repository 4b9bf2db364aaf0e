#pragma once
// The analytics service as the game uses it. The app installs one at start-up; tests install a
// recording one. Without one installed, events go nowhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct AnalyticsParameter {
  std::string key;
  std::variant<int32_t, float> value;
};
// In insertion order: the service sends them as listed.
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

  static inline AnalyticsService* installed = nullptr;
};
