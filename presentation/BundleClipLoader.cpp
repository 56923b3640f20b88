/*
 * Reads the bundle file whole, opens it and decodes its entries in number order, all within the
 * start call. A file that can't be found, read or opened ends in the same log line and an empty
 * clip list.
 */
#include "presentation/BundleClipLoader.h"

#include "platform/engine/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"

void BundleClipLoader::Start() {
    const std::filesystem::path path(bundleFilePath);
    const std::optional<std::filesystem::path> file =
        path.is_absolute() ? std::optional(path) : io::DataFolder::Resolve(path);
    const std::optional<std::string> bytes = file ? io::Files::ReadAll(*file) : std::nullopt;
    if (bytes) loadedBundle = media::AssetBundle::Open(*bytes);
    if (!loadedBundle) {
        engine::Log::Info("assetBundle == null");
        return;
    }
    engine::Log::Info("assetBundle is not null");
    for (int i = 1; i <= 6; ++i) {
        const std::string name = std::to_string(i) + ".mp3";
        const std::optional<std::string> clip = loadedBundle->Read(name);
        // Null holds the place of a missing entry, so clip n stays at index n - 1: "3.mp3" is at 2
        // even when "2.mp3" is absent.
        audioClips.push_back(clip ? media::AudioClip::Decode(*clip, name) : nullptr);
    }
}
