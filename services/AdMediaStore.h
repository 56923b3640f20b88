#pragma once
// The advert store: pictures and videos of adverts fetched into <data folder>/Ads/<campaign>/<language>/.
// Campaign and language names pass the shared safe-name check before they become folders. Files are written
// through a temp file and a rename, and a fetch of a file that is already under way is waited for, not
// started twice.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/media/Texture.h"

namespace net {
class HttpClient;
}

class AdMediaStore {
public:
    AdMediaStore();
    ~AdMediaStore();

    // <data folder>/Ads/
    static std::filesystem::path Root();
    // The folder of one campaign and language, created; nullopt (logged) for a name that is not safe.
    static std::optional<std::filesystem::path> FolderFor(const std::string& campaign, const std::string& language);
    // Deletes the whole store.
    static void Clear();

    // Fetches `link` as a picture into folder/<fileName>.png (links naming a .png, .jpg, .jpeg or .tga only).
    engine::Routine FetchPicture(std::string link, std::string fileName, std::filesystem::path folder);
    // Fetches `link` into folder/<fileName>.mp4.
    engine::Routine FetchVideo(std::string link, std::string fileName, std::filesystem::path folder);
    // The picture in `path` (PNG or JPEG); nullptr when there is no such file or it does not decode.
    static std::shared_ptr<media::Texture> LoadPicture(const std::filesystem::path& path);

private:
    // Sets `mine` when this caller fetches `path`; otherwise returns once another caller's fetch of it ended.
    engine::Routine JoinFetch(const std::filesystem::path& path, bool& mine);
    void EndFetch(const std::filesystem::path& path);
    bool IsRunning(uint64_t ticket) const;
    net::HttpClient& Http();

    std::unique_ptr<net::HttpClient> http_;
    std::map<std::filesystem::path, uint64_t> running_;  // each fetch under way, by its file
    uint64_t nextTicket_ = 0;
};
