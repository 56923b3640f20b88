/*
 * Retries saved reports in a chain: a delay, a hand-over through a worker, a scan of the folder,
 * then one upload routine per file. The uploads run independently, so a slow one does not hold
 * back the rest. A file that is not accepted stays where it is and is found again by the next
 * scan.
 */
#include "services/PostOfflineDataCtrl.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/rx/Background.h"
#include "room/ServerManager.h"
#include "services/PostDataCtrl.h"
#include "services/report/ReportTimes.h"
#include "services/report/ReportUpload.h"

namespace {
constexpr double kCheckDelaySeconds = 10;
}

void PostOfflineDataCtrl::OnEnable() { disposables.clear(); }

void PostOfflineDataCtrl::Start() {
    dataLocalSavePath = PostDataCtrl::SavedReportFolder();
    StartCoroutine(CheckAfterDelay());
}

void PostOfflineDataCtrl::OnDisable() {
    for (rx::Subscription& subscription : disposables) subscription.Dispose();
    disposables.clear();
}

engine::Routine PostOfflineDataCtrl::CheckAfterDelay() {
    co_await engine::WaitForSeconds(kCheckDelaySeconds);
    CheckOfflineDataStatus();
}

void PostOfflineDataCtrl::CheckOfflineDataStatus() {
    // The inbox, the reference and the folder are captured by value, because the check runs on
    // another thread and must not read this component's members there.
    auto inbox = engine::MainLoop::Current().routines().inbox();
    engine::Ref<PostOfflineDataCtrl> self(this);
    auto check = [inbox, self, folder = dataLocalSavePath]() -> std::string {
        // "SUCCESS" means only that the scan was queued; it says nothing about files found or
        // uploads made.
        if (inbox->Queue(ScanSavedReports(self, folder))) return "SUCCESS";
        engine::Log::Error("CheckOfflineDataStatus error in MultiThreading");
        return "ERROR";
    };
    disposables.push_back(rx::Start<std::string>(check).Subscribe([](const std::string& answer) {
        engine::Log::Info("CheckOfflineDataStatus finished in MultiThreading with result: ", answer, " ",
                          reporting::LocalDateTimeNow());
    }));
}

// Takes its parameters by value so that the coroutine frame owns them; the caller's copies may be
// gone when it resumes.
engine::Routine PostOfflineDataCtrl::ScanSavedReports(engine::Ref<PostOfflineDataCtrl> self, std::string folder) {
    co_await engine::NextFrame();
    if (!io::Files::Exists(folder)) {
        engine::Log::Info("CheckOfflineDataStatus(): dataLocalSaveDir isn't exists ", reporting::LocalDateTimeNow());
        co_return;
    }
    std::vector<std::string> jsonFilesPathListReport;
    bool anyFile = false;
    for (const auto& path : io::Files::List(folder)) {
        std::error_code error;
        // The error_code form returns false on a failed status query instead of throwing, so such
        // an entry is skipped like a subfolder.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        // Set for regular files of whatever name, so the "empty" message appears only when there
        // are none at all.
        anyFile = true;
        // The name, not the whole path: the data folder's own path may hold "Report".
        if (path.filename().string().find("Report") != std::string::npos) jsonFilesPathListReport.push_back(path.string());
    }
    if (!anyFile) {
        engine::Log::Info("Offline data folder is empty ", reporting::LocalDateTimeNow());
        co_return;
    }
    co_await engine::NextFrame();
    // The component is tested before each post, as it may have been destroyed during the waits.
    for (const std::string& path : jsonFilesPathListReport)
        if (self) self->POST(ServerManager::sendLinkReport(), path);
}

void PostOfflineDataCtrl::POST(const std::string& sendLinkReport, const std::string& filePath) {
    const auto json = io::Files::ReadAll(filePath);
    // The file is left in place in this case.
    if (!json || json->empty()) return;
    engine::Log::Info("POST OFFLINE DATA REPORT");
    StartCoroutine(Upload(sendLinkReport, filePath, *json));
}

engine::Routine PostOfflineDataCtrl::Upload(std::string sendLinkReport, std::string filePath, std::string json) {
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    // Held in this routine's own frame, so uploads running side by side do not overwrite each
    // other's request.
    const auto request = http_->PostJson(sendLinkReport, json);
    co_await *request;
    if (reporting::LogUploadAnswer(*request)) io::Files::Delete(filePath);
}
