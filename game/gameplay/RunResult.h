#pragma once
// How a run ended, as the reports about runs write it. A run that was still going when it was
// left (its time ran out, or the recording stopped) is spelled differently by each report; the
// scripts and recordings that read them rely on the spellings, so each stays as it is.

namespace run_result {

inline constexpr char kWon[] = "won";
inline constexpr char kDied[] = "died";

// Still going when it was left:
inline constexpr char kUnfinishedRecorded[] = "unfinished";  // a session recording's last run
inline constexpr char kUnfinishedRun[] = "time out";         // prismroll-sim run
inline constexpr char kUnfinishedPlay[] = "timeout";         // prismroll-sim play

}  // namespace run_result
