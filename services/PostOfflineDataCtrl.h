#pragma once
// Looks into the saved-report folder once, 10 s after start, and posts the reports saved there (files whose name
// holds "Report"), deleting each only when the server has taken it with a 2xx answer. The check starts on a
// worker thread, which only hands the scan routine to the main loop; everything else runs on the main loop.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/http/HttpClient.h"
#include "platform/rx/Subscription.h"

class PostOfflineDataCtrl : public engine::Component {
public:
    std::string dataLocalSavePath;            // persistent data folder + "/TempDataLocalSave/", set at start
    std::vector<rx::Subscription> disposables;  // a new group when enabled, disposed of when disabled

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void CheckOfflineDataStatus();
    // Posts one saved report to `sendLinkReport`; nothing happens for an empty or unreadable file.
    void POST(const std::string& sendLinkReport, const std::string& filePath);

private:
    engine::Routine CheckAfterDelay();
    // Owned by no component, so it runs to its end; it posts through `self` while that still lives.
    static engine::Routine ScanSavedReports(engine::Ref<PostOfflineDataCtrl> self, std::string folder);
    engine::Routine Upload(std::string sendLinkReport, std::string filePath, std::string json);

    std::unique_ptr<net::HttpClient> http_;
};
