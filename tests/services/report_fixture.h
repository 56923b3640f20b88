#pragma once
// The room master's side of a finished session, for the session report: the content manager and campaign loader
// with the stored campaign "Other" (number 9 in the campaign-names file) and language "de", the question loader,
// the question round with its game times, and both room endpoints with an empty progress list.
#include <chrono>
#include <string>
#include <vector>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "room/ServerManager.h"
#include "services/PostDataCtrl.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace testsupport {

class ReportFixture : public EngineFixture {
protected:
    ReportFixture();
    ~ReportFixture() override;

    // Appends a player's progress record.
    User& AddPlayer(const std::string& name, const std::string& email, int quizScore, int totalScore,
                    std::vector<StatisticsAnswer> answers);
    // The question file's questions, with these category names in this order (ids from 1).
    void SetQuestionCategories(const std::vector<std::string>& names);
    // A report object made as the master endpoint makes it, with its report built.
    PostDataCtrl* BuildReport();
    // The local report file, empty when there is none.
    std::string LocalReport() const;
    // The files of the saved-report folder.
    std::vector<std::filesystem::path> SavedReports() const;

    io::TempDataFolder data;
    UpdateAPIManager* content = nullptr;
    UpdateDataParser* parser = nullptr;
    QuizLoader* loader = nullptr;
    QuizMngr* round = nullptr;
    ServerManager* server = nullptr;
    // 5 March 2024, 14:05:00 local time, and 7 min 5 s later.
    QuizMngr::Clock::time_point start, end;
};

}  // namespace testsupport
