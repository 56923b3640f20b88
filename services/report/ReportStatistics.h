#pragma once
// The statistics of a session report, computed from the master's progress list. Every step logs its counts.
#include <memory>
#include <string>
#include <vector>

#include "quiz/User.h"
#include "services/report/GeneralStatReport.h"

namespace reporting {

// Correct of asked in percent, rounded to a whole number with halves to the even neighbour, computed in single
// precision (23 of 40 gives 58, 1 of 8 gives 12); 0 when nothing was asked.
float SuccessRate(int correct, int asked);

// Fills the statistics of `report` from the progress list (null records skipped): totals overall and per category,
// the three best players by quiz score, the leaderboard by total score when `withLeaderboard`, the play time
// `gameSpan`, the number of players and one record per player who gave an e-mail address. Each leaderboard row
// carries its own player's name and e-mail address, and a player's place is the row of that player's own record.
void FillStatistics(GeneralStatReport& report, const std::vector<std::shared_ptr<User>>& progressList,
                    const std::vector<std::string>& categories, const std::string& gameSpan, bool withLeaderboard);

}  // namespace reporting
