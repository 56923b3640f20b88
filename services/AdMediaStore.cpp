/*
 * Fetches advert pictures and videos into the store's folders and reads pictures back. A fetch
 * first goes through JoinFetch, which lets one caller per target file download while later callers
 * for that file wait on its ticket. The downloading caller releases the file with EndFetch at the
 * end. The fetch routines return no result, so callers learn the outcome from the file on disk.
 */
#include "services/AdMediaStore.h"

#include <span>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/SafeName.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/http/HttpClient.h"

namespace {

// Looks for the ending anywhere in the link, so "a.png?w=200" counts. The match is case-sensitive:
// "a.PNG" does not.
bool NamesAPicture(const std::string& link) {
    for (const char* ending : {".png", ".jpg", ".jpeg", ".tga"})
        if (link.find(ending) != std::string::npos) return true;
    return false;
}

}  // namespace

// Defined here, where HttpClient is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
AdMediaStore::AdMediaStore() = default;
AdMediaStore::~AdMediaStore() = default;

std::filesystem::path AdMediaStore::Root() { return io::DataFolder::Path() / "Ads"; }

// Both names become path segments, so they are checked before the join: a segment such as ".."
// would lead out of the store. A folder that cannot be created also gives nullopt.
std::optional<std::filesystem::path> AdMediaStore::FolderFor(const std::string& campaign, const std::string& language) {
    if (!io::IsSafeName(campaign) || !io::IsSafeName(language)) {
        engine::Log::Warning("Adverts: no store folder for campaign ", io::QuotedForLog(campaign), " language ",
                             io::QuotedForLog(language));
        return std::nullopt;
    }
    const auto folder = Root() / campaign / language;
    if (!io::Files::CreateDirectories(folder)) return std::nullopt;
    return folder;
}

void AdMediaStore::Clear() { io::Files::Delete(Root()); }

net::HttpClient& AdMediaStore::Http() {
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    return *http_;
}

// Nothing suspends between the lookup and the insert, so two callers on the loop cannot both claim
// a path. `path` and `mine` are references into the awaiting caller's frame, which must stay alive
// until this returns.
engine::Routine AdMediaStore::JoinFetch(const std::filesystem::path& path, bool& mine) {
    const auto found = running_.find(path);
    mine = found == running_.end();
    if (mine) {
        running_[path] = nextTicket_++;
        co_return;
    }
    // The wait holds only plain values: the ticket of the fetch it waits for.
    const uint64_t ticket = found->second;
    // Waiting on the ticket, not the path, matters when the file is fetched again: if ticket 3
    // ends and ticket 4 starts for the same path, waiters for 3 still go on.
    co_await engine::WaitWhile([this, ticket] { return IsRunning(ticket); });
}

bool AdMediaStore::IsRunning(uint64_t ticket) const {
    for (const auto& [path, running] : running_)
        if (running == ticket) return true;
    return false;
}

// Whoever got `mine` must reach this, or waiters would never wake and later fetches of the file
// would join a finished one.
void AdMediaStore::EndFetch(const std::filesystem::path& path) { running_.erase(path); }

engine::Routine AdMediaStore::FetchPicture(std::string link, std::string fileName, std::filesystem::path folder) {
    if (link.empty()) co_return;
    const auto path = folder / (fileName + ".png");
    bool mine = false;
    co_await JoinFetch(path, mine);
    if (!mine) co_return;
    auto request = Http().GetTexture(link);
    co_await *request;
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning("DownloadImage error: ", request->error(), "\tfilename : ", fileName,
                             "\tPath : ", folder.string(), "\tLink : ", link);
    } else if (NamesAPicture(link) && request->texture()) {
        // The folder is looked at after the download because Clear may have deleted it during the
        // wait.
        if (!io::Files::Exists(folder)) {
            io::Files::CreateDirectories(folder);
            engine::Log::Info("Created a new folder to save ads: ", folder.string());
        }
        // The decoded texture is encoded anew, so the .png file holds PNG data even when the link
        // named a JPEG or TGA.
        const std::vector<uint8_t> png = media::EncodePng(*request->texture());
        io::Files::WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    request->Dispose();
    EndFetch(path);
}

engine::Routine AdMediaStore::FetchVideo(std::string link, std::string fileName, std::filesystem::path folder) {
    if (link.empty()) {
        engine::Log::Warning("Video file downloadlink is null or empty");
        co_return;
    }
    const auto path = folder / (fileName + ".mp4");
    bool mine = false;
    co_await JoinFetch(path, mine);
    if (!mine) co_return;
    io::Files::CreateDirectories(folder);
    // The fallback limit is 64 << 20 = 67108864 bytes.
    const auto maxBytes = static_cast<size_t>(io::BuildSettings::GetInt("http.maxBodyBytes", 64 << 20));
    auto request = Http().GetToFile(link, path, maxBytes);
    co_await *request;
    if (request->isNetworkError() || request->isHttpError())
        engine::Log::Warning("DownloadVideo error: ", request->error());
    else if (!io::Files::Exists(path))
        engine::Log::Warning("Can't write a new file");
    request->Dispose();
    EndFetch(path);
}

std::shared_ptr<media::Texture> AdMediaStore::LoadPicture(const std::filesystem::path& path) {
    const auto bytes = io::Files::ReadAll(path);
    if (!bytes) return nullptr;
    return media::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                              path.filename().string());
}
