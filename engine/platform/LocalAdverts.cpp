/*
 * Simulates an advert network as a small state machine driven by Tick. Initialize, Show and Close
 * change the state and append to queue_; Tick advances the load timers or the countdown, then
 * hands the queued reports to the listeners, so no listener runs inside the call that caused its
 * report. An advert on screen is marked by a non-empty showing_, and its overlay lives in the
 * persistent scene, tied to the service through the shared cell self_. Initialize must succeed
 * before a placement can be ready.
 */
#include "engine/platform/LocalAdverts.h"

#include <cmath>

#include "engine/platform/Config.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// Above every canvas a scene would use.

GameObject* Child(Scene& s, GameObject* parent, const char* name, Vector2 anchor, Vector2 size) {
  GameObject* go = s.CreateObject(name, parent->transform());
  go->AddComponent<RectTransform>()->Place(anchor, {}, size);
  return go;
}

// Takes the overlay down once its service is gone.
struct OverlayGuard final : Component {
  // Shares ownership of the cell holding the service's address, so the cell can still be read, as
  // null, after the service is gone.
  std::shared_ptr<LocalAdverts*> service;
  void Update() override {
    if (!*service) Destroy(gameObject());
  }
};

Text* Label(GameObject* go, const char* text, float size) {
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  return t;
}

}  // namespace

LocalAdverts::LocalAdverts(Timing timing, AdvertBehaviour behaviour,
                           std::vector<std::string> placements)
    : timing_(timing), behaviour_(behaviour), self_(std::make_shared<LocalAdverts*>(this)) {
  // Nothing is ready and no load time runs until Initialize succeeds.
  for (std::string& id : placements) placements_.push_back({std::move(id), 0, false});
}

// The service may go before the scenes (at exit, or when a test installs another); it leaves
// its overlay to this guard rather than reaching into scenes from its destructor.
LocalAdverts::~LocalAdverts() {
  *self_ = nullptr;
}

LocalAdverts::Placement* LocalAdverts::Find(std::string_view id) {
  for (Placement& p : placements_)
    if (p.id == id) return &p;
  return nullptr;
}

const LocalAdverts::Placement* LocalAdverts::Find(std::string_view id) const {
  return const_cast<LocalAdverts*>(this)->Find(id);
}

void LocalAdverts::Initialize(std::string_view gameId, bool /*testMode*/) {
  // A repeat after success changes nothing. A refused identifier leaves initialized_ false, so a
  // later call with a valid one still works.
  if (initialized_) return;
  if (!IsAdvertGameId(gameId)) {
    queue_.push_back({Report::Error, "the game identifier must be seven digits"});
    return;
  }
  initialized_ = true;
  for (Placement& p : placements_) Reload(p);
}

// A network that never has an advert keeps loading for ever; with no load time the placement is
// ready at once.
void LocalAdverts::Reload(Placement& p) {
  p.ready = false;
  p.loadLeft = timing_.loadSeconds;
  // With loadSeconds at 2 the placement stays unready and Tick counts the 2 down. kNever stops
  // here whatever the load time, and Tick skips its timers too.
  if (behaviour_ == AdvertBehaviour::kNever || p.loadLeft > 0) return;
  p.ready = true;
  queue_.push_back({Report::Ready, p.id});
}

bool LocalAdverts::IsReady(std::string_view placementId) const {
  const Placement* p = Find(placementId);
  // One advert at a time: while one shows, no placement counts as ready, whatever its own flag
  // says.
  return initialized_ && !showing() && p && p->ready;
}

void LocalAdverts::Show(std::string_view placementId) {
  if (!IsReady(placementId)) {
    // The tests follow the order of those in IsReady, so the reason given is the first condition
    // that failed.
    const char* why = !initialized_       ? "the advertising service is not initialised"
                      : showing()         ? "an advert is already showing"
                      : Find(placementId) ? "no advert is ready yet"
                                          : "no such placement";
    queue_.push_back({Report::Error, why});
    // A refused show also ends with a Finished report, so a listener waiting for the outcome gets
    // one.
    queue_.push_back({Report::Finished, std::string(placementId), ShowResult::Failed});
    return;
  }
  Placement& placement = *Find(placementId);
  switch (behaviour_) {
    case AdvertBehaviour::kFinish:
    case AdvertBehaviour::kSkip:
      // No overlay is built here. Started, Finished and, with no load time, the Ready from Reload
      // are queued in one call and delivered in that order by one tick.
      queue_.push_back({Report::Started, placement.id});
      queue_.push_back(
          {Report::Finished, placement.id,
           behaviour_ == AdvertBehaviour::kFinish ? ShowResult::Finished : ShowResult::Skipped});
      Reload(placement);
      return;
    case AdvertBehaviour::kFail:
      queue_.push_back({Report::Error, "the advert could not be played"});
      queue_.push_back({Report::Finished, placement.id, ShowResult::Failed});
      Reload(placement);
      return;
    default:
      break;
  }
  // Stays false while the advert is on screen; End starts the next load through Reload.
  placement.ready = false;
  showing_ = placementId;
  left_ = timing_.advertSeconds;
  queue_.push_back({Report::Started, showing_});
  BuildOverlay();
}

GameObject* LocalAdverts::overlay() const {
  return overlay_.get();
}

void LocalAdverts::Close() {
  if (showing()) End(ShowResult::Skipped);
}

// Shared by the countdown running out and by Close. Finished is queued before Reload can queue
// Ready, and showing_ is cleared after both because they need the identifier it holds.
void LocalAdverts::End(ShowResult result) {
  queue_.push_back({Report::Finished, showing_, result});
  if (Placement* p = Find(showing_)) Reload(*p);
  showing_.clear();
  left_ = 0;
  if (GameObject* o = overlay_.get()) Destroy(o);
  overlay_.reset();
  countdown_.reset();
}

void LocalAdverts::Tick(double realSeconds) {
  if (showing()) {
    // Load timers stand still during an advert, as the branch that advances them is skipped.
    left_ -= realSeconds;
    if (left_ <= 0) {
      End(ShowResult::Finished);
    } else {
      UpdateCountdown();
    }
  } else if (initialized_ && behaviour_ != AdvertBehaviour::kNever) {
    for (Placement& p : placements_) {
      if (p.ready) continue;
      p.loadLeft -= realSeconds;
      if (p.loadLeft <= 0) {
        p.ready = true;
        queue_.push_back({Report::Ready, p.id});
      }
    }
  }
  // A listener may show or close from inside a report; those reports wait for the next tick.
  std::vector<Report> now;
  // Swapping leaves queue_ empty before any listener runs. Walking queue_ itself would break if a
  // listener's Show made the vector reallocate.
  now.swap(queue_);
  for (const Report& r : now) {
    switch (r.kind) {
      case Report::Ready:
        ReportReady(r.text);
        break;
      case Report::Error:
        ReportError(r.text);
        break;
      case Report::Started:
        ReportStarted(r.text);
        break;
      case Report::Finished:
        ReportFinished(r.text, r.result);
        break;
    }
  }
}

// Show sets left_ before calling this, since the first UpdateCountdown below already draws from
// it.
void LocalAdverts::BuildOverlay() {
  Scene& s = SceneManager::persistent();
  GameObject* root = s.CreateObject("AdvertOverlay");
  root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<OverlayGuard>()->service = self_;

  // Catches every tap, so nothing behind the advert can be touched.
  GameObject* backdrop = s.CreateObject("Backdrop", root->transform());
  backdrop->AddComponent<RectTransform>()->Stretch();
  auto* shade = backdrop->AddComponent<Image>();
  shade->color = {0.02f, 0.02f, 0.05f, 1};
  shade->raycastTarget = true;

  Label(Child(s, root, "Title", {0.5f, 0.78f}, {900, 120}), "Advertisement", 80);
  GameObject* screen = Child(s, root, "Video", {0.5f, 0.58f}, {960, 540});
  picture_ = screen->AddComponent<Image>();
  picture_->sprite = "rounded";
  GameObject* play = Child(s, screen, "Play", {0.5f, 0.5f}, {160, 160});
  auto* playIcon = play->AddComponent<Image>();
  playIcon->sprite = "play";
  playIcon->color = {1, 1, 1, 0.85f};
  GameObject* bar = Child(s, root, "Progress", {0.5f, 0.43f}, {960, 18});
  auto* track = bar->AddComponent<Image>();
  track->sprite = "rounded";
  track->color = {1, 1, 1, 0.2f};
  GameObject* fill = s.CreateObject("Fill", bar->transform());
  fill->AddComponent<RectTransform>()->Stretch();
  progress_ = fill->AddComponent<Image>();
  progress_->sprite = "rounded";
  progress_->color = {1.0f, 0.8f, 0.2f, 1};
  progress_->fillMethod = FillMethod::Horizontal;
  countdown_ = Label(Child(s, root, "Countdown", {0.5f, 0.38f}, {900, 100}), "", 56);
  // No countdown value equals -1, so the new label gets its text even if this advert starts at the
  // number last shown.
  shownSeconds_ = -1;
  UpdateCountdown();

  GameObject* close = Child(s, root, "Close", {0.5f, 0.26f}, {360, 130});
  auto* face = close->AddComponent<Image>();
  face->color = {0.3f, 0.3f, 0.36f, 1};
  face->raycastTarget = true;
  auto* button = close->AddComponent<Button>();
  // Captures the shared cell instead of this: the button can outlive the service until
  // OverlayGuard next updates, and a tap in between finds null and does nothing.
  button->AddListener([self = self_] {
    if (*self) (*self)->Close();
  });
  GameObject* label = s.CreateObject("Label", close->transform());
  label->AddComponent<RectTransform>()->Stretch();
  Label(label, "Close", 56);
  overlay_ = root;
}

void LocalAdverts::UpdateCountdown() {
  // With advertSeconds 5 and left_ 3.75, played is 0.25. An advert of no length counts as fully
  // played, which avoids dividing by zero.
  const float played =
      timing_.advertSeconds > 0 ? static_cast<float>(1 - left_ / timing_.advertSeconds) : 1;
  if (Image* bar = progress_.get()) bar->SetFillAmount(played);
  if (Image* screen = picture_.get()) {
    // A slow drift through the colours, so the stand-in reads as moving pictures.
    const float t = static_cast<float>(left_) * 1.3f;
    screen->color = {0.45f + 0.35f * std::sin(t), 0.35f + 0.3f * std::sin(t + 2.1f),
                     0.55f + 0.35f * std::sin(t + 4.2f), 1};
  }
  Text* t = countdown_.get();
  if (!t) return;
  // Rounding up makes 4.2 seconds left read as 5 and keeps the label at 1 until the end. The text
  // is rebuilt when this whole number changes, not every frame.
  const int seconds = static_cast<int>(std::ceil(left_));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  t->text = "Reward in " + std::to_string(seconds) + " s";
}

}  // namespace engine
