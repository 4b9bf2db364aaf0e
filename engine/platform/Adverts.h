#pragma once
// Rewarded video adverts, as the game uses the advertising service: is it initialised, register
// a listener, initialise with the game identifier and test mode, is a placement ready, show a
// placement; reports of ready, error, started and finished (with a result) come back to the
// listeners on the frame loop. The service never touches the game's clock: freezing the game
// while a video plays is the listener's business.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

class AdvertService;

// Unregisters itself when destroyed, so a service never reports to a dead listener.
class AdvertListener {
 public:
  virtual void OnAdvertReady(std::string_view /*placementId*/) {}
  virtual void OnAdvertError(std::string_view /*message*/) {}
  virtual void OnAdvertStarted(std::string_view /*placementId*/) {}
  virtual void OnAdvertFinished(std::string_view /*placementId*/, ShowResult /*result*/) {}

 protected:
  AdvertListener() = default;
  virtual ~AdvertListener();
  AdvertListener(const AdvertListener&) = delete;
  AdvertListener& operator=(const AdvertListener&) = delete;

 private:
  friend class AdvertService;
  AdvertService* service_ = nullptr;
};

class AdvertService {
 public:
  virtual ~AdvertService();

  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsReady(std::string_view placementId) const = 0;
  virtual void Show(std::string_view placementId) = 0;

  // A listener is registered at most once, with one service at a time.
  void AddListener(AdvertListener* listener);
  void RemoveListener(AdvertListener* listener);
  size_t listenerCount() const { return listeners_.size(); }

 protected:
  // Deliver a report to every listener registered now; a listener may unregister meanwhile.
  void ReportReady(std::string_view placementId);
  void ReportError(std::string_view message);
  void ReportStarted(std::string_view placementId);
  void ReportFinished(std::string_view placementId, ShowResult result);

 private:
  template <class Fn>
  void Each(Fn&& fn);
  std::vector<AdvertListener*> listeners_;
};

// For tests: remembers the calls (the first kKept of each kind), and reports exactly when the
// test says so.
class RecordingAdverts final : public AdvertService {
 public:
  static constexpr size_t kKept = 1024;
  struct Init {
    std::string gameId;
    bool testMode;
  };
  std::vector<Init> initializations;
  mutable std::vector<std::string> readinessQueries;
  std::vector<std::string> shows;
  bool ready = true;        // what IsReady answers
  bool initializes = true;  // whether Initialize makes IsInitialized true

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsReady(std::string_view placementId) const override;
  void Show(std::string_view placementId) override;

  void Ready(std::string_view placementId = "rewardedVideo") { ReportReady(placementId); }
  void Error(std::string_view message) { ReportError(message); }
  void Started(std::string_view placementId = "rewardedVideo") { ReportStarted(placementId); }
  void Finished(ShowResult result, std::string_view placementId = "rewardedVideo") {
    ReportFinished(placementId, result);
  }

 private:
  bool initialized_ = false;
};

}  // namespace engine
