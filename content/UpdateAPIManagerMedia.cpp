// Media downloads: pictures stored as PNG, videos streamed to their files, one request at a time.
#include <atomic>
#include <optional>

#include "content/CharacterCode.h"
#include "content/ContentSelection.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "platform/media/ImageCodec.h"
#include "platform/rx/Background.h"

namespace {

// 536,870,912 bytes. The product is computed as int, so four times this value would overflow.
constexpr int kDefaultMaxVideoBytes = 512 * 1024 * 1024;

// A picture is stored only when its link names one of these formats somewhere.
bool HasPictureMarker(const std::string& link) {
    // The search is case-sensitive and covers the whole link: "a.png?v=2" passes, "a.PNG" does
    // not.
    for (const char* marker : {".png", ".jpg", ".jpeg", ".tga"})
        if (link.find(marker) != std::string::npos) return true;
    return false;
}

// "Logo.png" gives "Logo". A name without a dot comes back whole, because find then returns npos
// and substr takes everything.
std::string UpToFirstDot(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

// True when the folder is there afterwards, whether it existed or was created now; callers start
// no write on false.
bool MakeFolder(const std::string& folder) {
    if (io::Files::Exists(folder)) return true;
    engine::Log::Info("Folder Not Found : ", folder);
    return io::Files::CreateDirectories(folder);
}

// The end of every request: the frame ends around letting go of it.
engine::Routine FinishRequest(std::shared_ptr<net::HttpRequest> request) {
    // Runs after failed requests as well as successful ones. The shared pointer is taken by value,
    // so the request stays alive across the waits until Dispose has run.
    co_await engine::WaitForEndOfFrame();
    request->Abort();
    co_await engine::WaitForEndOfFrame();
    request->Dispose();
    co_await engine::WaitForEndOfFrame();
}

enum class PictureOutcome { Stored, Undecodable, Unwritable };

}  // namespace

// Stores the picture as PNG whatever its source format, under the folder and name given. Failures
// are logged and not passed on, so a caller's loop goes on to its next file.
engine::Routine UpdateAPIManager::DownloadImage(std::string downloadlink, std::string fileName,
                                                std::string saveLocalFolderPath) {
    if (downloadlink.empty()) co_return;
    const auto request = Http().Get(downloadlink);
    co_await *request;
    const auto logError = [&](const std::string& error) {
        engine::Log::Error("DownloadImage error: ", error, "\tfilename : ", fileName, "\tPath : ", saveLocalFolderPath,
                           "\tLink : ", downloadlink);
    };
    // Decode, encode and write leave the main loop (a large picture would stall frames) and run while
    // the request is let go of; the routine ends once both are done.
    std::optional<engine::Wait> stored;
    // Shared with the background job and atomic, since both sides touch it. It starts as Stored
    // and the job changes it only on failure.
    auto outcome = std::make_shared<std::atomic<PictureOutcome>>(PictureOutcome::Stored);
    if (request->isNetworkError() || request->isHttpError()) {
        logError(request->error());
    } else if (HasPictureMarker(downloadlink) && MakeFolder(saveLocalFolderPath)) {
        // The job captures values and not the request, which is disposed of below while the job
        // may still be running.
        stored = rx::WaitForBackground([body = request->body(), path = saveLocalFolderPath + fileName + ".png", outcome] {
            const auto picture = media::DecodeImage(body, path);
            if (!picture)
                outcome->store(PictureOutcome::Undecodable);
            else if (const auto png = media::EncodePng(*picture);
                     png.empty() || !io::Files::WriteAtomically(path, {reinterpret_cast<const char*>(png.data()), png.size()}))
                outcome->store(PictureOutcome::Unwritable);
        });
    }
    co_await FinishRequest(request);
    // No background job was started, so there is nothing to wait for; a failed request has already
    // been logged.
    if (!stored) co_return;
    // The outcome may be read only after this wait; before it, Stored could simply be the initial
    // value.
    co_await std::move(*stored);
    if (outcome->load() == PictureOutcome::Undecodable) logError("the picture could not be decoded");
    if (outcome->load() == PictureOutcome::Unwritable) logError("the picture could not be written");
}

engine::Routine UpdateAPIManager::DownloadVideo(std::string downloadlink, std::string fileName,
                                                std::string saveLocalFolderPath) {
    if (downloadlink.empty() || downloadlink.find("tutorVidServerSide.mp4") != std::string::npos) {
        engine::Log::Info("tutorVidServerSide.mp4 was skipped on the client side");
        co_return;
    }
    // A configured zero or negative cap falls back to the default. Cast to size_t, -1 would become
    // the largest possible size and lift the limit.
    const int cap = io::BuildSettings::GetInt("content.maxVideoBytes", kDefaultMaxVideoBytes);
    // The folder must exist before the request starts, because the response goes straight to the
    // file and not through memory. If it cannot be made, no request is sent.
    const auto request = MakeFolder(saveLocalFolderPath)
                             ? Http().GetToFile(downloadlink, saveLocalFolderPath + fileName + ".mp4",
                                                static_cast<size_t>(cap > 0 ? cap : kDefaultMaxVideoBytes))
                             : nullptr;
    if (!request) {
        engine::Log::Error("Can't write a new file");
        co_return;
    }
    co_await *request;
    if (request->isNetworkError() || request->isHttpError()) engine::Log::Error("DownloadVideo error: ", request->error());
    co_await FinishRequest(request);
}

engine::Routine UpdateAPIManager::DownloadCharacterImages(std::shared_ptr<CampaignsUpdateData> document) {
    // With the paths still empty, the folders below would be built from "/" instead of the content
    // root.
    EnsureFilesPath();
    if (document)
        for (const auto& campaign : document->campaigns) {
            // The name becomes a folder in the path and is dereferenced on the next line, so the
            // check has to come first.
            if (!content::IsUsableName(campaign.name, "campaign")) continue;
            const std::string folder = characterImagesPath + "/" + *campaign.name;
            for (const auto& character : campaign.characters) {
                if (!character.image || character.image->empty()) continue;
                io::Files::CreateDirectories(folder);
                if (!character.code || character.code->empty()) break;
                const auto code = content::CharacterCode(character);
                if (!code) continue;
                // Files are numbered from the code minus one: code 3 is stored as "2.png". Code
                // that reads these pictures has to apply the same shift.
                co_await DownloadImage(*character.image, std::to_string(*code - 1), folder + "/");
            }
        }
    // Reached even without a document, so the caller always waits at least one frame.
    co_await engine::NextFrame();
}

engine::Routine UpdateAPIManager::DownloadUIImagesVideos(std::shared_ptr<CampaignsUpdateData> document) {
    EnsureFilesPath();
    if (!document) co_return;
    for (const auto& campaign : document->campaigns) {
        if (!content::IsUsableName(campaign.name, "campaign")) continue;
        engine::Log::Info("Downloading Common Images");
        const std::string campaignFolder = campaignsCommonMediaFolderPath + "/" + *campaign.name;
        io::Files::CreateDirectories(campaignFolder);
        for (const auto& translation : campaign.translations) {
            // Each language has its own folder inside the campaign's, so the fixed file names
            // below do not collide between languages.
            if (!content::IsUsableName(translation.language, "language")) continue;
            const std::string folder = campaignFolder + "/" + *translation.language + "/";
            io::Files::CreateDirectories(folder);
            // The downloads are awaited in turn, so one request runs at a time. A missing link
            // becomes "", on which DownloadImage returns at once. The extension is cut here
            // because the download adds its own: "Logo.png" becomes "Logo" and is stored as
            // "Logo.png".
            co_await DownloadImage(translation.logo.value_or(""), UpToFirstDot(logoSpriteName), folder);
            co_await DownloadImage(translation.backgroundImage.value_or(""), UpToFirstDot(bgSpriteName), folder);
            co_await DownloadImage(translation.splashScreenImage.value_or(""), UpToFirstDot(splashSpriteName), folder);
            co_await DownloadImage(translation.tutorBonusGameImage.value_or(""), UpToFirstDot(tutorialSpriteName), folder);
            co_await DownloadVideo(translation.backgroundVideo.value_or(""), UpToFirstDot(bgVideoBonusGame), folder);
            if (translation.clientTutorialVideo && !translation.clientTutorialVideo->empty())
                co_await DownloadVideo(*translation.clientTutorialVideo, "ClientTutorialVideoPath", folder);
        }
    }
}

engine::Routine UpdateAPIManager::DownloadVideoTips(std::shared_ptr<CampaignsUpdateData> document) {
    EnsureFilesPath();
    if (!document) co_return;
    for (const auto& campaign : document->campaigns) {
        if (!content::IsUsableName(campaign.name, "campaign")) continue;
        for (const auto& tip : campaign.videoTips) {
            // The tip's name becomes the file name, so a tip without a usable one is skipped in
            // every language.
            if (!tip.name || tip.name->empty() || !content::IsUsableName(tip.name, "video tip")) continue;
            for (const auto& translation : tip.translations) {
                if (!content::IsUsableName(translation.language, "language")) continue;
                // A tip "intro" in language "en" is stored as "en/intro.mp4" under the campaign's
                // folder. DownloadVideo creates that folder itself, and only when there is a video
                // to fetch.
                co_await DownloadVideo(translation.video.value_or(""), *tip.name,
                                       videoTipsPath + "/" + *campaign.name + "/" + *translation.language + "/");
            }
        }
    }
}
