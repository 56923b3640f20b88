/*
 * Builds the objects a session report draws on and gives tests the means to fill them with players
 * and question categories. The order matters: preferences are stored before the components exist,
 * one frame lets them start, and only then are campaign names and game times put in. BuildReport
 * works on whatever is there when it is called, so AddPlayer and SetQuestionCategories come first.
 * The two file readers then look at the results in the temporary data folder.
 */
#include "tests/services/report_fixture.h"

#include <ctime>

#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "room/ClientManager.h"

namespace testsupport {

ReportFixture::ReportFixture() {
    io::Prefs::SetString("SelectedCampaignPrefs", "Other");
    io::Prefs::SetString("SelectedLanguagePrefs", "de");
    auto* managers = engine::GameObject::Create("Managers");
    content = managers->AddComponent<UpdateAPIManager>();
    loader = managers->AddComponent<QuizLoader>();
    round = managers->AddComponent<QuizMngr>();
    server = engine::GameObject::Create("ServerManager", managers)->AddComponent<ServerManager>();
    engine::GameObject::Create("ClientManager", managers)->AddComponent<ClientManager>();
    parser = engine::GameObject::Create("CampaignLoader")->AddComponent<UpdateDataParser>();
    Frame();  // the components start: paths computed, the round's own start time taken
    // The path is computed during the frame above, so the file cannot be written sooner.
    io::Files::WriteAll(content->campaignNamesFilePath, R"({"Glimwold":6,"Other":9})");
    parser->campaignNames = {"Glimwold", "Other"};
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    start = QuizMngr::Clock::from_time_t(std::mktime(&local));
    end = start + std::chrono::minutes(7) + std::chrono::seconds(5);
    // Set after the frame, because the start of the round would replace it with the current time.
    round->gameStartTime = start;
    round->gameEndTime = end;
}

ReportFixture::~ReportFixture() {
    // Unloading can still save a report that is being uploaded, so it is done here, while the
    // `data` folder exists.
    loop.scenes().UnloadAll();
    io::BuildSettings::Reset();
}

User& ReportFixture::AddPlayer(const std::string& name, const std::string& email, int quizScore, int totalScore,
                               std::vector<StatisticsAnswer> answers) {
    auto player = std::make_shared<User>();
    player->username = name;
    // The number is the player's place in the list, counted from 1: the first "Ada" becomes Ada_1.
    player->userInternalName = name + "_" + std::to_string(server->AllUsersDataList.size() + 1);
    player->userEmail = email;
    player->quizScore = quizScore;
    player->totalScore = totalScore;
    *player->statsQuestAnsList = std::move(answers);
    server->AllUsersDataList.push_back(player);
    // The server's list shares ownership, so the reference stays valid while the record is in that
    // list.
    return *player;
}

void ReportFixture::SetQuestionCategories(const std::vector<std::string>& names) {
    loader->quiz.questionList.clear();
    for (const std::string& name : names) {
        Question question;
        // The size is read before the question is added, which gives ids 1, 2, 3 and so on.
        question.id = static_cast<int>(loader->quiz.questionList.size()) + 1;
        question.categoryName = name;
        loader->quiz.questionList.push_back(std::move(question));
    }
}

PostDataCtrl* ReportFixture::BuildReport() {
    auto* report = engine::GameObject::Create("PostReportData")->AddComponent<PostDataCtrl>();
    report->CreateUserReports();
    return report;
}

std::string ReportFixture::LocalReport() const { return io::Files::ReadAll(data / "testReport.json").value_or(""); }

std::vector<std::filesystem::path> ReportFixture::SavedReports() const {
    return io::Files::List(data / "TempDataLocalSave");
}

}  // namespace testsupport
