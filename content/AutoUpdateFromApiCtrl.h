#pragma once
// The start-up content check: two seconds after the main scene starts it asks the content server for
// the campaigns document, compares its digest with the one stored after the last download and either
// lets the player go on or starts a new download. Its canvas shows meanwhile; closing the canvas
// starts the lobby's connection to the room service.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/net/http/HttpClient.h"

class AutoUpdateFromApiCtrl : public engine::Component {
public:
    static constexpr const char* kHashSumPrefs = "CurApiJsonHashSum";

    // Scene data.
    engine::Ref<engine::GameObject> autoUpdateCanvasGO, connectingToServerMsgGO, autoUpdatePopupGO;

    void Awake() override;
    void Start() override;

    engine::Routine CheckForUpdate();
    // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string CalculateMD5FromString(const std::string& strToEncrypt);
    // Listener of every download's end: closes the canvas (the download has stored the digest).
    void SaveNewApiJsonHashsum(bool updateSuccesful, const std::string& downloadedApiJson);
    void OpenAutoUpdCanvas();
    // Hides the canvas; the first close also starts the room connection and its watch routine.
    void CloseAutoUpdCanvas();
    void OpenUpdPopup();
    void StartUpdate();
    void RecallAutoUpdate();

private:
    engine::Routine CheckAfterStartDelay();
    engine::Routine DownloadSoon();

    std::unique_ptr<net::HttpClient> http_;
    bool roomConnectionStarted_ = false;
};
