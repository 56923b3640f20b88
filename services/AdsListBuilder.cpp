/*
 * Flattens a campaigns document into one list of adverts. BuildAdsList runs AddTips once per kind
 * of tip for each campaign, with a lambda that copies the link or text of that kind and decides
 * whether the advert is kept. Absent optional fields become empty strings. All adverts are new
 * objects, so show counts and loaded pictures start over with each list.
 */
#include "services/AdsListBuilder.h"

#include <functional>

namespace {

// Tips are counted within their own kind, so the first text, video and image tips of campaign 0
// can all give "0-0-0". The id is unique only together with the type.
std::string AdId(size_t campaign, size_t tip, size_t translation) {
    return std::to_string(campaign) + "-" + std::to_string(tip) + "-" + std::to_string(translation);
}

// Adds one advert per translation of every tip for which `fill` accepts the translation.
template <class Tip, class Translation>
void AddTips(AdsDataContainer& out, const CampaignData& campaign, size_t i, const std::vector<Tip>& tips,
             AdType type, const std::function<bool(const Translation&, AdsData&)>& fill) {
    for (size_t j = 0; j < tips.size(); ++j)
        for (size_t k = 0; k < tips[j].translations.size(); ++k) {
            const Translation& translation = tips[j].translations[k];
            auto ad = std::make_shared<AdsData>();
            ad->id = AdId(i, j, k);
            ad->campaignName = campaign.name.value_or("");
            ad->language = translation.language.value_or("");
            ad->type = type;
            // A refused translation still uses up its position: if translation 0 has no text, the
            // first advert kept is "0-0-1".
            if (fill(translation, *ad)) out.adsList.push_back(std::move(ad));
        }
}

}  // namespace

const char* ToString(AdType type) {
    switch (type) {
        case AdType::VIDEO_AD: return "VIDEO_AD";
        case AdType::IMAGE_AD: return "IMAGE_AD";
        // Leaves the switch for the final return, which also answers for a value outside the enum.
        case AdType::TEXT_AD: break;
    }
    return "TEXT_AD";
}

AdsDataContainer BuildAdsList(const CampaignsUpdateData& document) {
    AdsDataContainer out;
    for (size_t i = 0; i < document.campaigns.size(); ++i) {
        const CampaignData& campaign = document.campaigns[i];
        // The template arguments are spelled out because Translation cannot be deduced from a
        // lambda through std::function.
        AddTips<TextTipsUpdateData, TextTipsTranslations>(
            out, campaign, i, campaign.textTips, AdType::TEXT_AD, [](const TextTipsTranslations& t, AdsData& ad) {
                ad.adText = t.text.value_or("");
                return !ad.adText.empty();
            });
        AddTips<VideoTipsUpdateData, VideoTipsTranslations>(
            out, campaign, i, campaign.videoTips, AdType::VIDEO_AD, [](const VideoTipsTranslations& t, AdsData& ad) {
                ad.videoAdLink = t.video.value_or("");
                return !ad.videoAdLink.empty();
            });
        AddTips<ImageTipsUpdateData, ImageTipsTranslations>(
            out, campaign, i, campaign.imageTips, AdType::IMAGE_AD, [](const ImageTipsTranslations& t, AdsData& ad) {
                ad.imgAdLink = t.image.value_or("");
                // Kept even without a link; the loader then skips the fetch and still reports the
                // advert ready.
                return true;
            });
    }
    return out;
}
