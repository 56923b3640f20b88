/*
 * Carries a campaign from the server's answer to the stored copy: Fields hands each member with
 * its JSON key to a visitor, and the nested element types describe themselves the same way.
 * Reading and writing share this one list.
 */
#pragma once
// One campaign of the campaigns document. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/CampaignTranslations.h"
#include "content/CharacterUpdateData.h"
#include "content/ImageTipsUpdateData.h"
#include "content/QuestionsUpdateData.h"
#include "content/TextTipsUpdateData.h"
#include "content/UIUpdateData.h"
#include "content/VideoTipsUpdateData.h"

struct CampaignData {
    int id = 0;
    std::optional<std::string> name;
    bool adsActive = false;
    std::optional<std::string> voicesBundleLink;
    bool isVoiceChatAvailable = false;
    // FilterCampaigns compares this exactly; a campaign without a value equals no string and is
    // dropped.
    std::optional<std::string> distributionModel;
    // An entry without a value matches no game, and an empty list drops the campaign.
    std::vector<std::optional<std::string>> compatibleGames;
    std::vector<CampaignTranslations> translations;
    std::vector<CharacterUpdateData> characters;
    std::vector<TextTipsUpdateData> textTips;
    std::vector<VideoTipsUpdateData> videoTips;
    std::vector<ImageTipsUpdateData> imageTips;
    std::vector<UIUpdateData> userInterfaceTexts;
    std::vector<QuestionsUpdateData> questions;

    // Not const and passing the members themselves, so a reading visitor can fill them in.
    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("adsActive", adsActive);
        v("voicesBundleLink", voicesBundleLink);
        v("isVoiceChatAvailable", isVoiceChatAvailable);
        v("distributionModel", distributionModel);
        v("compatibleGames", compatibleGames);
        v("translations", translations);
        v("characters", characters);
        v("textTips", textTips);
        v("videoTips", videoTips);
        v("imageTips", imageTips);
        v("userInterfaceTexts", userInterfaceTexts);
        v("questions", questions);
    }
};
