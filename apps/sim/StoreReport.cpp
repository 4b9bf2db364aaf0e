// prismroll-sim menu: how many transactions the progress store committed in the session (the
// figure the kill-at-commit test walks through) and how many values were recovered from a
// damaged store.

#include <nlohmann/json.hpp>

#include "apps/tools/MenuActions.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"

namespace {

void Report(nlohmann::ordered_json& out) {
  out["commits"] = engine::StoreCommits();
  out["salvaged"] = engine::Prefs::store().salvaged();
}

const bool reported = RegisterMenuReport({nullptr, &Report});

}  // namespace
