/*
 * Writes analytics calls as JSON lines to a log file, and lets tests decide when the recorded
 * callbacks run. In the local service Init only queues its completion; Tick settles the outcome
 * and then runs the queue. ActivateApp and LogAppEvent each build one object and pass its text to
 * WriteLine, which opens the file at the first line.
 */
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Services.h"

namespace engine {

LocalAnalytics::LocalAnalytics(std::filesystem::path logFile, std::string appId, const Clock* clock)
    : path_(std::move(logFile)), appId_(std::move(appId)), clock_(clock) {}

LocalAnalytics::~LocalAnalytics() {
  if (file_) std::fclose(file_);
}

void LocalAnalytics::Init(std::function<void()> onInitComplete,
                          std::function<void(bool)> onGameShown) {
  // An empty callback is queued too, since Tick updates initialized_ only when the queue has an
  // entry.
  pendingCompletions_.push_back(std::move(onInitComplete));
  if (onGameShown) onGameShown_ = std::move(onGameShown);
}

void LocalAnalytics::Tick(double /*realSeconds*/) {
  if (pendingCompletions_.empty()) return;
  // Set before the callbacks run, so they already see the outcome through IsInitialized.
  initialized_ = !appId_.empty();
  // A callback may initialise again; that one completes on the next tick.
  std::vector<std::function<void()>> now;
  // Swapping first keeps a push_back from inside a callback from invalidating the loop's
  // iterators.
  now.swap(pendingCompletions_);
  for (auto& done : now)
    if (done) done();
}

void LocalAnalytics::ActivateApp() {
  nlohmann::ordered_json line;
  line["time"] = FormatRoundTrip((clock_ ? *clock_ : Services::clock()).Now());
  line["type"] = "activate";
  WriteLine(JsonText(line));
}

void LocalAnalytics::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                 const AnalyticsParameters& parameters) {
  nlohmann::ordered_json line;
  line["time"] = FormatRoundTrip((clock_ ? *clock_ : Services::clock()).Now());
  line["type"] = "event";
  line["name"] = std::string(name);
  if (valueToSum) line["valueToSum"] = *valueToSum;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Visiting keeps the stored type, so an int32_t 22 is written as 22, not 22.0. A repeated key
  // overwrites the earlier value.
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](auto v) { params[p.key] = v; }, p.value);
  line["parameters"] = std::move(params);
  // Event names come from the game's code, but keep a broken string from breaking the log.
  WriteLine(JsonText(line));
}

void LocalAnalytics::WriteLine(const std::string& line) {
  if (path_.empty()) return;  // no data directory: already reported with the store
  if (!file_ && !openFailed_) {
    // "e": not inherited by programs the game starts (the URL opener).
    file_ = std::fopen(path_.c_str(), "ae");
    if (!file_) {
      // Remembered so that a failed open is reported once and not retried for every event.
      openFailed_ = true;
      std::fprintf(stderr, "%s: cannot write the analytics log %s; events are dropped\n",
                   Identity().name.c_str(), path_.c_str());
    }
  }
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void RecordingAnalytics::Init(std::function<void()> onInitComplete,
                              std::function<void(bool)> onGameShown) {
  ++initCalls;
  onInitComplete_ = std::move(onInitComplete);
  onGameShown_ = std::move(onGameShown);
}

void RecordingAnalytics::CompleteInit(bool success) {
  initialized_ = success;
  // Calls a copy, because the callback may call Init and replace onInitComplete_ while it runs.
  if (auto done = onInitComplete_) done();
}

void RecordingAnalytics::ShowGame(bool shown) {
  if (auto cb = onGameShown_) cb(shown);
}

}  // namespace engine
