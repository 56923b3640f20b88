#pragma once
// Builds the session report on the room master, writes it to the local file "/testReport.json" and posts it to
// the content server. One component per report, on its own object "PostReportData", made by the master endpoint,
// which calls CreateUserReports and then POST. A report whose upload fails, or is still running when the
// component goes, is saved into the saved-report folder for PostOfflineDataCtrl to post later.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/http/HttpClient.h"
#include "services/report/GeneralStatReport.h"

class PostDataCtrl : public engine::Component {
public:
    static constexpr const char* tempDataLocalSaveFolderName = "/TempDataLocalSave/";
    // The saved-report folder: persistent data folder + tempDataLocalSaveFolderName.
    static std::string SavedReportFolder();

    std::optional<GeneralStatReport> report;  // built by CreateUserReports, cleared by POST
    std::string generalUserRepData;           // the last report built, as indented JSON
    std::string reportGameName = "Quillora";
    std::string dataLocalSavePath;            // set at start

    void Start() override;
    void OnDestroy() override;

    // Builds `report` from the master's progress list, question file, game times and stored selection; logs the
    // refusal and builds nothing without a campaign parser or a stored campaign.
    void CreateUserReports();
    // Posts `report` as JSON to `sendLinkReport` and clears it; nothing is sent when there is none.
    void POST(const std::string& sendLinkReport);

private:
    engine::Routine AwaitAnswer();
    // Writes the report's JSON text to the saved-report folder as "Report_" + d_m_yyyy_h_m_s.
    void SaveReportLocally(const std::string& json);

    std::unique_ptr<net::HttpClient> http_;
    std::shared_ptr<net::HttpRequest> request;  // the upload of the report
    std::string requestJson_;                   // its body
};
