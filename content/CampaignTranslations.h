/*
 * Pairs each text or link of one language with its JSON key, so that one Fields walk serves both
 * reading and writing. Nothing here checks that language is present or unique within a campaign.
 */
#pragma once
// One language of a campaign, with its texts and media links. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

struct CampaignTranslations {
    std::optional<std::string> language;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> logo;
    std::optional<std::string> backgroundImage;
    std::optional<std::string> splashScreenImage;
    std::optional<std::string> tutorBonusGameImage;
    std::optional<std::string> backgroundVideo;
    std::optional<std::string> serverTutorialVideo;
    std::optional<std::string> clientTutorialVideo;

    // The strings are the document's keys: renaming a member is harmless, while changing a string
    // changes what is read and stored.
    template <class V> void Fields(V& v) {
        v("language", language);
        v("name", name);
        v("description", description);
        v("logo", logo);
        v("backgroundImage", backgroundImage);
        v("splashScreenImage", splashScreenImage);
        v("tutorBonusGameImage", tutorBonusGameImage);
        v("backgroundVideo", backgroundVideo);
        v("serverTutorialVideo", serverTutorialVideo);
        v("clientTutorialVideo", clientTutorialVideo);
    }
};
