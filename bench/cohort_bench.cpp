// The cohort simulator as a designer waits for it: simulated player-weeks per minute of one
// core, and what --jobs buys over one job, each beside a floor timed in the same iteration (a
// 10-minute run of one level through prismroll-sim run, one process on one core).
//
//   build/release/bench/cohort_bench --benchmark_filter='BM_CohortJobs/4'

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// The last line a command printed, read as JSON (null when it printed none).
nlohmann::json LastLine(const std::string& command) {
  std::string last;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), line.size(), p)) last = line.data();
    pclose(p);
  }
  return nlohmann::json::parse(last, nullptr, false);
}

double Floor() {
  // Out of reach of the goal and reviving on a full wallet: the whole 10 minutes ride.
  const nlohmann::json r =
      LastLine(std::string(PRISMROLL_SIM) +
               " run --level-number 22 --speed 10 --colors 0,2,4 --seconds 600 --seed 7 --autopilot"
               " --skill 0.9 --required 1000000000 --revive lives --lives 9999");
  return r.is_object() ? r["wall_seconds"].get<double>() : 0;
}

nlohmann::json Week(int players, int jobs, const fs::path& out) {
  fs::remove_all(out);
  return LastLine(std::string(PRISMROLL_SIM) + " cohort --days 7 --seed 1 --players " +
                  std::to_string(players) + " --jobs " + std::to_string(jobs) + " --out '" +
                  out.string() + "'");
}

// Two players a job: a week at --jobs 1, then at --jobs J.
void BM_CohortJobs(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const int players = 2 * jobs;
  const fs::path out =
      fs::temp_directory_path() / ("prismroll-cohort-bench-" + std::to_string(getpid()));
  double weeksPerCoreMinute = 0, speedup = 0, inFloors = 0;
  for (auto _ : state) {
    const double floor = Floor();
    const nlohmann::json one = Week(players, 1, out);
    const nlohmann::json many = Week(players, jobs, out);
    if (!one.is_object() || !many.is_object() || floor <= 0) {
      state.SkipWithError("prismroll-sim failed");
      break;
    }
    const double cpuPerWeek = one["cpu_seconds"].get<double>() / players;
    weeksPerCoreMinute = one["player_weeks_per_core_minute"];
    speedup = one["wall_seconds"].get<double>() / many["wall_seconds"].get<double>();
    inFloors = cpuPerWeek / floor;
    state.SetIterationTime(many["wall_seconds"].get<double>());
  }
  fs::remove_all(out);
  state.counters["player_weeks_per_core_minute"] = weeksPerCoreMinute;
  state.counters["jobs_speedup"] = speedup;
  state.counters["player_week_in_floors"] = inFloors;
}
BENCHMARK(BM_CohortJobs)
    ->Arg(2)
    ->Arg(4)
    ->Arg(15)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
