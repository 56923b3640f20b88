/*
 * Control runs from CheckForUpdate, at start-up or on a retry, to one of two ends:
 * CloseAutoUpdCanvas when nothing is to be fetched or the request failed, or OpenUpdPopup, which
 * starts the download by itself. A running download comes back through
 * UpdateDataParser::onUpdateFinished, which closes the canvas. The room connection hangs on that
 * close, so a path that leaves the canvas open also holds back the lobby.
 */
#include "content/AutoUpdateFromApiCtrl.h"

#include "content/ContentServer.h"
#include "content/DownloadStatus.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Md5.h"
#include "platform/io/Prefs.h"
#include "platform/rx/Background.h"
#include "platform/ui/Focus.h"
#include "room/LobbyManager.h"

namespace {

// Disposes the request when the routine's frame goes, so the early error return and the normal end
// need no release of their own.
struct RequestRelease {
    std::shared_ptr<net::HttpRequest> request;
    ~RequestRelease() {
        if (request) request->Dispose();
    }
};

}  // namespace

// Listens before Start can lead to a download, so no finish is missed. The close happens for a
// failed download as well as a successful one.
void AutoUpdateFromApiCtrl::Awake() {
    UpdateDataParser::onUpdateFinished.Listen(*this, [this](bool succeeded, const std::string& document) {
        SaveNewApiJsonHashsum(succeeded, document);
    });
}

void AutoUpdateFromApiCtrl::Start() { StartCoroutine(CheckAfterStartDelay()); }

engine::Routine AutoUpdateFromApiCtrl::CheckAfterStartDelay() {
    co_await engine::WaitForSeconds(2);
    co_await CheckForUpdate();
}

std::string AutoUpdateFromApiCtrl::CalculateMD5FromString(const std::string& strToEncrypt) {
    std::string digest = io::Md5Hex(strToEncrypt);
    // Pads on the left: a digest of 30 digits gets two zeros in front, so stored and new digests
    // compare at equal length.
    if (digest.size() < 32) digest.insert(0, 32 - digest.size(), '0');
    return digest;
}

engine::Routine AutoUpdateFromApiCtrl::CheckForUpdate() {
    OpenAutoUpdCanvas();
    UpdateDataParser* loader = UpdateDataParser::Instance.get();
    // Closing here, instead of just returning, still starts the room connection when there is
    // nothing to ask.
    if (!UpdateAPIManager::Instance || !loader || !content::HasContentServer()) {
        engine::Log::Info("$$$# No need to update");
        CloseAutoUpdCanvas();
        co_return;
    }
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    RequestRelease release{http_->Get(loader->ApiDownloadLink())};
    const auto request = release.request;
    co_await *request;

    // Every failed request ends alike: the popup offers retry and restart, the room connection starts.
    if (request->isNetworkError() || request->isHttpError()) {
        const std::string error = request->error().empty() ? "Request failed" : request->error();
        engine::Log::Error(error);
        engine::Log::Error("!!! Server Error in AutoUpdateFromApiCtrl !!!");
        CloseAutoUpdCanvas();
        // Instance is looked up again because the manager may have gone while the request was
        // awaited.
        if (UpdateAPIManager::Instance)
            UpdateAPIManager::Instance->ResetUIOnServerFailure(error, ServerErrorOnScreen::AutoUpdate);
        co_return;
    }
    // A large document's digest would stall a frame: a worker takes it.
    auto digested = std::make_shared<std::string>();
    // The result sits behind a shared pointer copied into the lambda, so the worker has a live
    // string to write even if this routine's frame ends first.
    const engine::Wait hashed = rx::WaitForBackground([request, digested] { *digested = CalculateMD5FromString(request->text()); });
    co_await hashed;
    const std::string digest = *digested;
    const std::string status = io::Prefs::GetString(content::kDownloadStatus);
    if (!io::Prefs::HasKey(kHashSumPrefs)) {
        // The first answer on this device only gives the digest to compare with from now on.
        io::Prefs::SetString(kHashSumPrefs, digest);
        CloseAutoUpdCanvas();
    } else if (const std::string stored = io::Prefs::GetString(kHashSumPrefs); stored != digest && !digest.empty()) {
        // The new digest is not stored here: until the download stores it, each later check finds
        // the same mismatch and downloads again.
        engine::Log::Info("$$$# Need to update. AutoUpdate controller");
        OpenUpdPopup();
    } else if (status == content::kSuccessful) {
        engine::Log::Info("$$$# Last Download was successful. No need to download again!");
        CloseAutoUpdCanvas();
    } else if (status == content::kDownloading) {
        // The digest matches, but a status still at downloading is taken as a download that never
        // finished, so it is repeated though the document is unchanged.
        engine::Log::Info("$$$# Last Download was failed. Download again!");
        OpenUpdPopup();
    } else {
        // Any other status, including none stored, counts as up to date once the digests match.
        CloseAutoUpdCanvas();
    }
}

// The download stores the new document's digest itself, before it offers the restart screen: a routine
// started here would be stopped by a restart tapped at once, and the next start would download again.
void AutoUpdateFromApiCtrl::SaveNewApiJsonHashsum(bool, const std::string&) { CloseAutoUpdCanvas(); }

void AutoUpdateFromApiCtrl::OpenAutoUpdCanvas() {
    ui::SetActive(autoUpdateCanvasGO, true);
    ui::SetActive(connectingToServerMsgGO, true);
    ui::SetActive(autoUpdatePopupGO, false);
}

// The flag is set only when a LobbyManager exists: a close without one connects nothing and leaves
// the start to a later close. After that, further closes only hide the canvas.
void AutoUpdateFromApiCtrl::CloseAutoUpdCanvas() {
    ui::SetActive(autoUpdateCanvasGO, false);
    ui::SetActive(autoUpdatePopupGO, false);
    ui::SetActive(connectingToServerMsgGO, false);
    if (roomConnectionStarted_ || !LobbyManager::Instance) return;
    roomConnectionStarted_ = true;
    LobbyManager::Instance->ConnectToMasterServer();
    StartCoroutine(LobbyManager::Instance->ConnectToMasterIfNotConnected());
}

// Relies on the canvas being open already, since it only swaps the message for the popup.
void AutoUpdateFromApiCtrl::OpenUpdPopup() {
    ui::SetActive(autoUpdatePopupGO, true);
    ui::SetActive(connectingToServerMsgGO, false);
    StartCoroutine(DownloadSoon());
    if (LobbyManager::Instance) LobbyManager::Instance->ShowHideRegFillDataPopup(false);
}

void AutoUpdateFromApiCtrl::StartUpdate() { StartCoroutine(DownloadSoon()); }

engine::Routine AutoUpdateFromApiCtrl::DownloadSoon() {
    co_await engine::WaitForSeconds(0.1);
    // The loader is fetched after the wait, as it may have gone meanwhile. While a download runs,
    // the canvas stays open until the finish event closes it.
    UpdateDataParser* loader = UpdateDataParser::Instance.get();
    if (loader) loader->DownloadCampainsUpdData();
    // No download could start (no network): nothing would end this canvas, so it closes now.
    if (!loader || !loader->IsDownloadRunning()) CloseAutoUpdCanvas();
}

// Clears the old error before checking again. If the failed check's close already started the room
// connection, this retry does not start a second one.
void AutoUpdateFromApiCtrl::RecallAutoUpdate() {
    if (UpdateAPIManager::Instance) {
        if (UpdateAPIManager::Instance->serverErrorMsgTxt) UpdateAPIManager::Instance->serverErrorMsgTxt->text.clear();
        UpdateAPIManager::Instance->HideServerErrorPopup();
    }
    StartCoroutine(CheckForUpdate());
}
