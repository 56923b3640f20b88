/*
 * Turns a played game into one JSON report and sees that it is either uploaded or kept on disk.
 * CreateUserReports has to run before POST, which sends whatever `report` holds and then empties
 * it. The JSON text stays in requestJson_ after that, because both AwaitAnswer, on a failed
 * upload, and OnDestroy, on an unfinished one, write it to a file.
 */
#include "services/PostDataCtrl.h"

#include "content/ContentSelection.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "quiz/QuestionCategories.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "room/ClientManager.h"
#include "room/ServerManager.h"
#include "services/report/ReportStatistics.h"
#include "services/report/ReportTimes.h"
#include "services/report/ReportUpload.h"

// The folder name brings its own slash at both ends, so it joins the data path directly and file
// names can be appended to the result.
std::string PostDataCtrl::SavedReportFolder() { return io::DataFolder::Path().string() + tempDataLocalSaveFolderName; }

void PostDataCtrl::Start() {
    dataLocalSavePath = SavedReportFolder();
    io::Files::CreateDirectories(dataLocalSavePath);
}

void PostDataCtrl::OnDestroy() {
    // Leaving the scene or quitting ends the upload; the report waits in the saved-report folder instead.
    if (request && !request->isDone()) SaveReportLocally(requestJson_);
}

void PostDataCtrl::CreateUserReports() {
    engine::Log::Info("Inside CreateUserReport");
    UpdateDataParser* parser = UpdateDataParser::Instance.get();
    if (!parser || !io::Prefs::HasKey(content::kSelectedCampaignPrefs)) {
        engine::Log::Info("The report wasn't generated because number of the downloaded campaigns is zero. Need to "
                          "download even one campaign");
        return;
    }
    engine::Log::Info("CreateUserReports. Num of campaignNames: ", parser->campaignNames.size());

    QuizMngr* round = QuizMngr::Instance.get();
    // Without a quiz manager both times are the clock's epoch, so the span passed on below is
    // zero.
    const QuizMngr::Clock::time_point start = round ? round->gameStartTime : QuizMngr::Clock::time_point{};
    const QuizMngr::Clock::time_point end = round ? round->gameEndTime : QuizMngr::Clock::time_point{};
    const std::string language = content::SelectedLanguage().empty() ? "en" : content::SelectedLanguage();
    GeneralStatReport built;
    built.reportLanguage = language;
    built.date = reporting::DayMonthYear(reporting::LocalTime(QuizMngr::Clock::now()));
    built.startTime = reporting::TwelveHourClock(reporting::LocalTime(start));
    built.campaign = content::SelectedCampaign();
    built.campaignID = parser->GetCampaignIDByName(*built.campaign);
    built.language = language;
    built.teamName = "";
    built.gameName = reportGameName;
    engine::Log::Info("report.campaignID: ", built.campaignID);

    // Names in order of first appearance in the question list, which becomes the key order of the
    // per-category maps. Without a loader those maps stay empty.
    const std::vector<std::string> categories =
        QuizLoader::Instance ? CategoryNamesFirstSeen(QuizLoader::Instance->quiz.questionList)
                             : std::vector<std::string>{};
    // Without a server manager the report keeps only its head fields. The last argument asks for a
    // leaderboard only when a client manager exists.
    if (ServerManager::Instance)
        reporting::FillStatistics(built, ServerManager::Instance->AllUsersDataList, categories,
                                  reporting::MinutesSeconds(end - start), static_cast<bool>(ClientManager::Instance));

    // Assigned only when complete; the early return above leaves an earlier report as it was.
    report = std::move(built);
    generalUserRepData = io::ToJson(*report, true);
    engine::Log::Info("generalUserRepData:\n", generalUserRepData);
    if (const auto path = io::DataFolder::Resolve("testReport.json")) io::Files::WriteAll(*path, generalUserRepData);
}

void PostDataCtrl::POST(const std::string& sendLinkReport) {
    if (!report) return;
    engine::Log::Info("POSTING REPORT");
    // Serialized before the reset below, since this text is then the remaining copy for a local
    // save.
    requestJson_ = io::ToJson(*report, true);  // invalid UTF-8 in players' texts is written as U+FFFD
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    request = http_->PostJson(sendLinkReport, requestJson_);
    engine::Log::Info("Report : ", requestJson_);
    // Makes a second POST return at once until a new report is built.
    report.reset();
    StartCoroutine(AwaitAnswer());
}

engine::Routine PostDataCtrl::AwaitAnswer() {
    co_await *request;
    if (!reporting::LogUploadAnswer(*request)) SaveReportLocally(requestJson_);
}

void PostDataCtrl::SaveReportLocally(const std::string& json) {
    // The member is empty until Start has run, so the path is then worked out afresh.
    const std::string folder = dataLocalSavePath.empty() ? SavedReportFolder() : dataLocalSavePath;
    const std::string name = folder + "Report_" + reporting::SavedReportStamp(reporting::LocalTime(QuizMngr::Clock::now()));
    // A second report saved within the same second must not replace the first.
    std::string path = name;
    // Tries the plain name, then the name with "_1", "_2" and so on until one is free. The suffix
    // keeps "Report" in the name, which the later scan looks for.
    for (int copy = 1; io::Files::Exists(path); ++copy) path = name + "_" + std::to_string(copy);
    if (io::Files::WriteAll(path, json)) engine::Log::Info("REPORT WAS SAVED TO THE LOCAL STORAGE:\n", path);
}
