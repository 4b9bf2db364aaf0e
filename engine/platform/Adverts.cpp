/*
 * Keeps a service's listener list and each listener's back pointer in step, so either side can be
 * destroyed first. Reports fan out to the registered listeners through one shared helper, and the
 * recording service stores calls without sending a report in response.
 */
#include "engine/platform/Adverts.h"

#include <algorithm>

namespace engine {

AdvertListener::~AdvertListener() {
  if (service_) service_->RemoveListener(this);
}

AdvertService::~AdvertService() {
  for (AdvertListener* l : listeners_) l->service_ = nullptr;
}

void AdvertService::AddListener(AdvertListener* listener) {
  if (!listener || listener->service_ == this) return;
  // Leaving the old service first keeps its list from holding a listener that no longer points
  // back to it.
  if (listener->service_) listener->service_->RemoveListener(listener);
  listener->service_ = this;
  listeners_.push_back(listener);
}

void AdvertService::RemoveListener(AdvertListener* listener) {
  if (!listener || listener->service_ != this) return;
  listener->service_ = nullptr;
  std::erase(listeners_, listener);
}

// Walks a copy, since a change to listeners_ would invalidate its iterators, and looks each
// pointer up again before using it. A listener added during a report is not in the copy and first
// hears the next one.
template <class Fn>
void AdvertService::Each(Fn&& fn) {
  // A report may unregister (or destroy) listeners: only those still registered hear it.
  const std::vector<AdvertListener*> now = listeners_;
  for (AdvertListener* l : now)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(*l);
}

void AdvertService::ReportReady(std::string_view p) {
  Each([p](AdvertListener& l) { l.OnAdvertReady(p); });
}
void AdvertService::ReportError(std::string_view m) {
  Each([m](AdvertListener& l) { l.OnAdvertError(m); });
}
void AdvertService::ReportStarted(std::string_view p) {
  Each([p](AdvertListener& l) { l.OnAdvertStarted(p); });
}
void AdvertService::ReportFinished(std::string_view p, ShowResult r) {
  Each([p, r](AdvertListener& l) { l.OnAdvertFinished(p, r); });
}

void RecordingAdverts::Initialize(std::string_view gameId, bool testMode) {
  if (initializations.size() < kKept) initializations.push_back({std::string(gameId), testMode});
  if (initializes) initialized_ = true;
}

bool RecordingAdverts::IsReady(std::string_view placementId) const {
  if (readinessQueries.size() < kKept) readinessQueries.emplace_back(placementId);
  return initialized_ && ready;
}

void RecordingAdverts::Show(std::string_view placementId) {
  shows.emplace_back(placementId);
}

}  // namespace engine
