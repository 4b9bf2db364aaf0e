// prismroll-sim menu: how many transactions the progress store committed in the session, the
// figure the kill-at-commit test walks through.

#include <nlohmann/json.hpp>

#include "apps/sim/MenuActions.h"
#include "engine/store/SqliteStore.h"

namespace {

void Report(nlohmann::ordered_json& out) {
  out["commits"] = engine::StoreCommits();
}

const bool reported = RegisterMenuReport({nullptr, &Report});

}  // namespace
