#include "content/scenes/StoreNotice.h"

#include "content/scenes/Palette.h"
#include "content/scenes/WidgetKit.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"

std::string StoreSalvagedNotice(size_t values) {
  return "The progress file was damaged: " + std::to_string(values) +
         (values == 1 ? " value was" : " values were") + " recovered";
}

namespace {

constexpr float kSalvagedSeconds = 10;

const char* NoticeFor(engine::StoreKeeping keeping) {
  switch (keeping) {
    case engine::StoreKeeping::kMemoryFileInUse:
      return kStoreInUseNotice;
    case engine::StoreKeeping::kFileRefusing:
      return kStoreRefusingNotice;
    default:
      return nullptr;
  }
}

// Shows the band with the store's notice, and hides it once the store keeps the progress again.
class StoreNoticeLine : public engine::Component {
 public:
  engine::Ref<engine::GameObject> band;
  engine::Ref<engine::Text> line;
  const char* shown = nullptr;  // the notice on the band, null while it is hidden
  std::string salvaged;         // the recovered values' line
  float salvagedLeft = 0;       // seconds it stays up

  void Update() override {
    const char* notice = NoticeFor(engine::Prefs::store().keeping());
    if (!notice && salvagedLeft > 0) {
      salvagedLeft -= engine::Time::unscaledDeltaTime();
      notice = salvagedLeft > 0 ? salvaged.c_str() : nullptr;
    }
    engine::GameObject* b = band.get();
    engine::Text* l = line.get();
    if (!b || !l) return;
    if (notice != shown) {
      if (notice) l->Set(notice);
      b->SetActive(notice != nullptr);
      shown = notice;
    }
  }
};

}  // namespace

void ShowStoreNotice() {
  WidgetKit ui(engine::SceneManager::persistent());
  engine::GameObject* canvas = ui.Stretched("StoreNotice", nullptr);
  // Above every scene's canvases, dialogs included; it catches no taps.
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
  auto* band = ui.Picture("Band", canvas, palette::kTop, {0, -90}, {1080, 180}, "rect",
                          {0.55f, 0.05f, 0.1f, 0.92f});
  engine::Text* line = ui.TextLabel("Line", band->gameObject(), palette::kCentre, {0, 0},
                                    {1000, 160}, kStoreInUseNotice, 44, engine::Color::white(),
                                    true, engine::TextAnchor::MiddleCenter);
  auto* notice = canvas->AddComponent<StoreNoticeLine>();
  notice->band = band->gameObject();
  notice->line = line;
  if (const size_t values = engine::Prefs::store().salvaged()) {
    notice->salvaged = StoreSalvagedNotice(values);
    notice->salvagedLeft = kSalvagedSeconds;
  }
  // The first frame's look: shown only when the store calls for it already.
  notice->shown = NoticeFor(engine::Prefs::store().keeping());
  if (!notice->shown && notice->salvagedLeft > 0) notice->shown = notice->salvaged.c_str();
  if (notice->shown) line->Set(notice->shown);
  band->gameObject()->SetActive(notice->shown != nullptr);
}
