#pragma once
// An asset bundle: a zip archive read in memory through libzip. Nothing is ever written to disk by
// entry name; entries are only read into memory, whole, and only within the bounds below.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

struct AssetBundleLimits {
    size_t maxEntries = 256;
    size_t maxUnpackedBytes = 32u << 20;  // every entry together
};

class AssetBundle {
public:
    // The archive in `bytes` (copied); nullopt with a log line for bytes that are no zip archive, or an
    // archive over the limits.
    static std::optional<AssetBundle> Open(std::string_view bytes, AssetBundleLimits limits = {});

    // Entry names in archive order.
    const std::vector<std::string>& EntryNames() const { return names_; }
    // One entry's bytes; nullopt when there is no such entry or it cannot be read (logged).
    std::optional<std::string> Read(std::string_view entryName) const;

private:
    struct Archive;
    std::shared_ptr<Archive> archive_;
    std::vector<std::string> names_;
};

}  // namespace media
