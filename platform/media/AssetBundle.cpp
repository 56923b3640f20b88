/*
 * Opens a zip archive from a private copy of its bytes and hands out entries by name. Open checks
 * the entry count and the stated sizes before a bundle exists, and unpacks nothing. Read later
 * unpacks one entry and holds it to the size recorded by Open. Copies of a bundle share one open
 * archive, which closes with the last of them.
 */
#include "platform/media/AssetBundle.h"

#include <zip.h>

#include "platform/engine/Log.h"

namespace media {

// libzip reads straight from `bytes` without copying, so they must stay unchanged and outlive
// `zip`. The destructor body runs before the members are destroyed, which gives the right order.
struct AssetBundle::Archive {
    std::string bytes;
    zip_t* zip = nullptr;
    std::vector<zip_uint64_t> sizes;  // unpacked size per entry, as the directory states it
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

std::optional<AssetBundle> AssetBundle::Open(std::string_view bytes, AssetBundleLimits limits) {
    // libzip takes no bytes at all for an empty archive; a bundle is never empty.
    if (bytes.empty()) {
        engine::Log::Warning("Bundle: no bytes");
        return std::nullopt;
    }
    auto archive = std::make_shared<Archive>();
    // Copied into its final place on the heap first, because libzip keeps this address.
    archive->bytes.assign(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source) archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive->zip) {
        engine::Log::Warning("Bundle: not a readable archive: ", zip_error_strerror(&error));
        // Only a successful open takes over the source; after a failure it is still ours to free.
        // The message above is read before zip_error_fini releases it.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    if (count < 0 || static_cast<size_t>(count) > limits.maxEntries) {
        engine::Log::Warning("Bundle: ", count, " entries, more than the ", limits.maxEntries, " allowed");
        return std::nullopt;
    }
    AssetBundle bundle;
    size_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive->zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
            !(stat.valid & ZIP_STAT_NAME)) {
            engine::Log::Warning("Bundle: entry ", i, " cannot be read");
            return std::nullopt;
        }
        // Subtracting avoids overflow, and `total` never exceeds the limit. With a limit of 100
        // and 70 used, an entry of 30 passes and one of 31 is refused.
        if (stat.size > limits.maxUnpackedBytes - total) {
            engine::Log::Warning("Bundle: unpacks to more than the ", limits.maxUnpackedBytes, " bytes allowed");
            return std::nullopt;
        }
        total += static_cast<size_t>(stat.size);
        bundle.names_.emplace_back(stat.name);
        // One size per entry in archive order, since Read looks it up by libzip's index.
        archive->sizes.push_back(stat.size);
    }
    bundle.archive_ = std::move(archive);
    return bundle;
}

std::optional<std::string> AssetBundle::Read(std::string_view entryName) const {
    const std::string name(entryName);
    const zip_int64_t index = zip_name_locate(archive_->zip, name.c_str(), ZIP_FL_ENC_GUESS);
    if (index < 0) return std::nullopt;
    const zip_uint64_t size = archive_->sizes[static_cast<size_t>(index)];
    zip_file_t* file = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        engine::Log::Warning("Bundle: entry ", name, " cannot be opened");
        return std::nullopt;
    }
    // Reads at most the stated size plus one byte, so an entry that unpacks to more than its directory
    // says is caught instead of growing without bound.
    std::string bytes(static_cast<size_t>(size) + 1, '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    // For a stated size of 10 the buffer holds 11: reading 9 or 11 bytes means damage, and only 10
    // passes.
    if (got < 0 || static_cast<zip_uint64_t>(got) != size) {
        engine::Log::Warning("Bundle: entry ", name, " is damaged");
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

}  // namespace media
