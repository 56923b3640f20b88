#pragma once
// In-house adverts made from a campaign's text, image and video tips: one advert per tip translation.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Texture.h"

enum class AdType { VIDEO_AD = 0, IMAGE_AD = 1, TEXT_AD = 2 };

const char* ToString(AdType type);

struct AdsData {
    // Campaign, tip and translation positions, "-" between them, so "1-12-0" and "11-2-0" stay apart.
    std::string id;
    std::string campaignName;
    std::string language;
    AdType type = AdType::TEXT_AD;
    std::string videoAdLink;
    std::string imgAdLink;
    std::string adText;
    int impressionsNum = 0;              // shows since the list was built
    std::string videoPath;               // video adverts: the local file, set by the load
    std::shared_ptr<media::Texture> imgAd;  // image adverts: the picture, kept once loaded
};

// Adverts are shared: a load or a show keeps working on its advert while the list is rebuilt.
struct AdsDataContainer {
    std::vector<std::shared_ptr<AdsData>> adsList;
};
