#pragma once
// Loads the six numbered clips ("1.mp3" … "6.mp3") of an asset bundle file into a list when it starts.
// A clip the bundle lacks, or whose bytes are no sound, leaves an empty entry in its place. Nothing reads
// the list yet: no scene places the loader.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/AssetBundle.h"
#include "platform/media/AudioClip.h"

class BundleClipLoader : public engine::Component {
public:
    std::string bundleFilePath;  // scene data; a relative path is taken inside the data folder

    std::optional<media::AssetBundle> loadedBundle;
    std::vector<std::shared_ptr<media::AudioClip>> audioClips;

    void Start() override;
};
