/*
 * Keeps one process-wide slot per outside service and fills an empty slot with a recording fake on
 * first use. InstallLocal replaces the contents with the real set, and Reset empties the slots so
 * the fakes return. The frame loop is given plain pointers to services owned here, so a service is
 * removed from the loop before its slot lets go of it.
 */
#include "engine/platform/Services.h"

#include "engine/media/Media.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

template <class Fake, class Slot>
auto& OrFake(Slot& slot) {
  // Fills the slot directly, not through Put, so a fake made here is not registered with the frame
  // loop at this point.
  if (!slot) slot = std::make_unique<Fake>();
  return *slot;
}

}  // namespace

AdvertService& Services::adverts() {
  return OrFake<RecordingAdverts>(adverts_);
}
AnalyticsService& Services::analytics() {
  return OrFake<RecordingAnalytics>(analytics_);
}
VibrationService& Services::vibration() {
  return OrFake<RecordingVibration>(vibration_);
}
UrlOpener& Services::urlOpener() {
  return OrFake<RecordingUrlOpener>(urlOpener_);
}
Clock& Services::clock() {
  return OrFake<FakeClock>(clock_);
}
const GameConfig& Services::config() {
  if (!config_) config_.emplace();
  return *config_;
}

void Services::InstallLocal(const std::filesystem::path& dataDir) {
  // Comes first because the advert behaviour and the analytics identifier below are read from
  // config().
  SetConfig(LoadGameConfig(dataDir));
  // The old store lets go of its file first: the file is locked while a store holds it.
  Prefs::Install(nullptr);
  Prefs::Install(OpenProgressStore(dataDir));
  Install(std::make_unique<SystemClock>());
  AdvertBehaviour adverts = AdvertBehaviour::kReady;
  ParseAdvertBehaviour(config().adverts, adverts);
  Install(std::make_unique<LocalAdverts>(adverts));
  // Without a data directory the log has nowhere to go; the service still answers.
  Install(std::make_unique<LocalAnalytics>(dataDir.empty() ? "" : dataDir / "events.jsonl",
                                           config().analyticsAppId));
  Install(std::make_unique<NoVibration>());
  Install(std::make_unique<SystemUrlOpener>());
  RegisterFrameServices();
}

void Services::RegisterFrameServices() {
  UiEventSystem::Install();
  FrameLoop::AddService(&MediaClock::instance());
  // The slots hold service interfaces, so the cast asks the actual object whether it also ticks.
  // It gives null for an empty slot or a service that does not.
  if (auto* t = dynamic_cast<FrameService*>(adverts_.get())) FrameLoop::AddService(t);
  if (auto* t = dynamic_cast<FrameService*>(analytics_.get())) FrameLoop::AddService(t);
  if (auto* t = dynamic_cast<FrameService*>(urlOpener_.get())) FrameLoop::AddService(t);
}

void Services::Reset() {
  // Removal has to precede the resets below, or the loop would be left holding pointers to
  // destroyed services.
  for (FrameService* t :
       {dynamic_cast<FrameService*>(adverts_.get()), dynamic_cast<FrameService*>(analytics_.get()),
        dynamic_cast<FrameService*>(urlOpener_.get())})
    if (t) FrameLoop::RemoveService(t);
  adverts_.reset();
  analytics_.reset();
  vibration_.reset();
  urlOpener_.reset();
  clock_.reset();
  config_.reset();
}

}  // namespace engine
