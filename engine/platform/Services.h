#pragma once
// The outside services the game talks to, found in one place. The app installs the local ones at
// start-up (InstallLocal); until then, and in tests, each is a recording fake, so a test can
// install its own or look at the default one:
//
//   auto& ads = Services::Install(std::make_unique<RecordingAdverts>());
//   ... play ...
//   EXPECT_EQ(ads.shows.size(), 1u);
//
// Game code asks for the interface (Services::adverts().IsReady(...)), never for a backend.

#include <filesystem>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/platform/Adverts.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Config.h"
#include "engine/platform/Device.h"

namespace engine {

class Services {
 public:
  static AdvertService& adverts();
  static AnalyticsService& analytics();
  static VibrationService& vibration();
  static UrlOpener& urlOpener();
  static Clock& clock();
  // The configuration set, else the defaults (made when first asked: they are the identity's).
  static const GameConfig& config();

  // Installs a service in the slot of its interface and returns it. A service that runs on the
  // frame loop (a FrameService) is registered there too.
  template <class T>
  static T& Install(std::unique_ptr<T> service) {
    T& ref = *service;
    if constexpr (std::is_base_of_v<AdvertService, T>)
      Put(adverts_, std::move(service));
    else if constexpr (std::is_base_of_v<AnalyticsService, T>)
      Put(analytics_, std::move(service));
    else if constexpr (std::is_base_of_v<VibrationService, T>)
      Put(vibration_, std::move(service));
    else if constexpr (std::is_base_of_v<UrlOpener, T>)
      Put(urlOpener_, std::move(service));
    else if constexpr (std::is_base_of_v<Clock, T>)
      Put(clock_, std::move(service));
    else
      static_assert(sizeof(T) == 0, "not a service interface");
    return ref;
  }
  static void SetConfig(GameConfig config) { config_ = std::move(config); }

  // Everything the app runs on, for a data directory: its configuration, the progress store
  // (Prefs), the local advert network, the analytics log, the system clock and URL opener, and
  // the frame services (UI events, media clocks). Problems are reported on stderr and never stop
  // the game.
  static void InstallLocal(const std::filesystem::path& dataDir);

  // Registers the installed services that run on the frame loop again (after ResetEngine).
  static void RegisterFrameServices();
  // Back to the recording fakes and the default configuration.
  static void Reset();

 private:
  template <class Slot, class T>
  static void Put(Slot& slot, std::unique_ptr<T> service);

  static inline std::unique_ptr<AdvertService> adverts_;
  static inline std::unique_ptr<AnalyticsService> analytics_;
  static inline std::unique_ptr<VibrationService> vibration_;
  static inline std::unique_ptr<UrlOpener> urlOpener_;
  static inline std::unique_ptr<Clock> clock_;
  static inline std::optional<GameConfig> config_;
};

template <class Slot, class T>
void Services::Put(Slot& slot, std::unique_ptr<T> service) {
  if (auto* old = dynamic_cast<FrameService*>(slot.get())) FrameLoop::RemoveService(old);
  slot = std::move(service);
  if (auto* ticking = dynamic_cast<FrameService*>(slot.get())) FrameLoop::AddService(ticking);
}

}  // namespace engine
