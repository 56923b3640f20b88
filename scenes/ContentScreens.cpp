#include "scenes/ContentScreens.h"

#include <string>
#include <vector>

#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "platform/media/Texture.h"
#include "platform/ui/Dropdown.h"
#include "scenes/GameScreens.h"
#include "scenes/Palette.h"
#include "scenes/RegistrationScreens.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

// An identifier and the path (under the main canvas) of the label showing it; no path: the entry has
// no label yet and is only looked up.
struct TextEntry {
    const char* identifier;
    const char* labelPath;
};

const std::vector<TextEntry>& TextEntries() {
    static const std::vector<TextEntry> entries = {
        {"readPrivacyTxt", "RegistrationCanvas/CreateJoinRoom/Consent/Text"},
        {"campaignLoadedTxt", nullptr},
        {"downloadingUpdatesText", nullptr},
        {"downldUITxt", nullptr},
        {"downldCharacterTxt", nullptr},
        {"downldTipsTxt", nullptr},
        {"downldQuestionsTxt", nullptr},
        {"downldUIImagesTxt", nullptr},
        {"downldFinishedTxt", nullptr},
        {"downloadCompletePopupTxt", nullptr},
        {"setDefaultDataPopupTxt", nullptr},
        {"updateFailedTxt", nullptr},
        {"downloadAgainTxt", nullptr},
        {"managerRewardEmail", "ContentView/RewardEmail"},
        {"waitingForServerResponse", nullptr},
    };
    return entries;
}

ui::Dropdown* AddDropdown(engine::GameObject& object) {
    AddImage(object, kWhite);
    auto* dropdown = object.AddComponent<ui::Dropdown>();
    dropdown->captionText = Label("Caption", &object, "", 40, kInk);
    dropdown->captionText->raycastTarget = false;
    return dropdown;
}

// The image's plain colour as a one-texel picture under a white tint: it looks the same, and a
// stored picture that replaces the sprite shows in its own colours.
ui::Image* Replaceable(ui::Image* image) {
    auto texture = std::make_shared<media::Texture>(1, 1);
    texture->SetPixel(0, 0, image->color.ToColor32());
    image->sprite = media::Sprite::Create(texture, {0, 0, 1, 1});
    image->color = kWhite;
    return image;
}

void BuildTable(engine::GameObject& canvas, UITextHolder& table) {
    for (const auto& entry : TextEntries()) {
        UITextField field{entry.identifier, {}};
        if (entry.labelPath)
            if (auto* object = canvas.FindChild(entry.labelPath))
                field.textComponent.push_back(object->GetComponent<ui::Text>());
        table.allText.push_back(std::move(field));
    }
}

}  // namespace

const std::vector<std::string>& InterfaceTextIdentifiers() {
    static const std::vector<std::string> identifiers = [] {
        std::vector<std::string> all;
        for (const auto& entry : TextEntries()) all.push_back(entry.identifier);
        return all;
    }();
    return identifiers;
}

engine::GameObject* BuildContentScreens(engine::GameObject& canvas, UpdateAPIManager& manager, UITextHolder& table,
                                        const RegistrationScreens& entry, const GameScreens& game) {
    auto* view = Hidden(Fill("ContentView", &canvas));
    AddImage(*view, kNight);
    AddLabel(*Box("Title", view, 0, 300, 1080, 120), "Campaign and language", 64, kGold);
    AddLabel(*Box("CampaignCaption", view, 90, 480, 900, 60), "Campaign", 36, kWhite, ui::TextAnchor::MiddleLeft);
    manager.campaignDropDown = AddDropdown(*Box("CampaignDropdown", view, 90, 550, 900, 100));
    AddLabel(*Box("LanguageCaption", view, 90, 800, 900, 60), "Language", 36, kWhite, ui::TextAnchor::MiddleLeft);
    manager.languageDropDown = AddDropdown(*Box("LanguageDropdown", view, 90, 870, 900, 100));
    Hidden(Box("RewardEmail", view, 0, 0, 10, 10))->AddComponent<ui::Text>();
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    auto* close = AddButton(*Box("Close", view, 240, 1500, 600, 140), kGold, "Close", 56, kInk);
    close->onClick.Add([view = engine::Ref<engine::GameObject>(view)] {
        if (view) view->SetActive(false);
    });

    auto* open = AddButton(*Box("Campaign", entry.registrationCanvas, 170, 40, 200, 80), kInk, "Campaign", 32, kWhite);
    open->onClick.Add([managerRef, view = engine::Ref<engine::GameObject>(view)] {
        if (!managerRef || !view) return;
        managerRef->FillDropDownValues();
        view->SetActive(true);
    });

    auto* line = Hidden(Box("CampaignLoaded", view, 0, 1100, 1080, 80));
    manager.campaignSelectionMsgTxt = AddLabel(*line, "", 34, kGold);

    // The campaign's own pictures replace these; a logo and a tutorial picture take their native size.
    manager.logos.push_back(AddImage(*Box("Logo", entry.registrationCanvas, 30, 140, 0, 0), kWhite));
    manager.allBackgroundImages.push_back(Replaceable(entry.registrationCanvas->GetComponent<ui::Image>()));
    manager.splashScreenBackground = Replaceable(entry.splashCanvas->GetComponent<ui::Image>());
    manager.tutorGameImageBackground = AddImage(*Box("TutorialPicture", game.bonusPanel, 30, 120, 0, 0), kWhite);

    BuildTable(canvas, table);
    return view;
}

}  // namespace scenes
