/*
 * Builds a hidden full-screen view with the campaign and language dropdowns, the
 * registration-canvas button that opens it, and the picture slots a campaign can replace, handing
 * the controls to the UpdateAPIManager as they are made. The builder reads the registration
 * canvas, the splash canvas and the bonus panel, so those screens must be built first.
 * BindCaptions is a separate pass that links the scene's marked labels to the interface-text
 * table, and it sees just the labels that exist when it runs.
 */
#include "scenes/ContentScreens.h"

#include <algorithm>

#include "content/InterfaceText.h"
#include "content/UITextCaption.h"
#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/media/Texture.h"
#include "platform/ui/Dropdown.h"
#include "scenes/GameScreens.h"
#include "scenes/Palette.h"
#include "scenes/RegistrationScreens.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

// The caption lies over the white image, so it gives up raycasts and a tap lands on the image
// below it.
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
    // The texel is read from image->color before the tint turns white; the other way round the
    // original colour would be lost.
    auto texture = std::make_shared<media::Texture>(1, 1);
    texture->SetPixel(0, 0, image->color.ToColor32());
    image->sprite = media::Sprite::Create(texture, {0, 0, 1, 1});
    image->color = kWhite;
    return image;
}

}  // namespace

void BindCaptions(UITextHolder& table) {
    // Clearing first lets a repeated call rebuild the table instead of doubling its entries.
    table.allText.clear();
    for (const auto& identifier : content::InterfaceTextIdentifiers()) table.allText.push_back({identifier, {}});
    for (auto* caption : engine::MainLoop::Current().FindObjectsOfType<UITextCaption>(true)) {
        // Captions of other loaded scenes are skipped, so the table refers to labels of its own
        // scene.
        if (caption->gameObject().scene() != table.gameObject().scene()) continue;
        const auto entry = std::find_if(table.allText.begin(), table.allText.end(),
                                        [&](const UITextField& field) { return field.uiTextIdentifiers == caption->identifier; });
        // An unknown identifier is logged and left unbound, and the loop goes on with the
        // remaining captions.
        if (entry == table.allText.end())
            engine::Log::Error("Caption without an entry of the interface-text table: ", caption->identifier);
        else
            entry->textComponent.emplace_back(caption->GetComponent<ui::Text>());
    }
}

engine::GameObject* BuildContentScreens(engine::GameObject& canvas, UpdateAPIManager& manager,
                                        const RegistrationScreens& entry, const GameScreens& game) {
    auto* view = Hidden(Fill("ContentView", &canvas));
    AddImage(*view, kNight);
    AddLabel(*Box("Title", view, 0, 300, 1080, 120), Caption{"contentViewTitleTxt"}, 64, kGold);
    AddLabel(*Box("CampaignCaption", view, 90, 480, 900, 60), Caption{"campaignCaptionTxt"}, 36, kWhite, ui::TextAnchor::MiddleLeft);
    manager.campaignDropDown = AddDropdown(*Box("CampaignDropdown", view, 90, 550, 900, 100));
    AddLabel(*Box("LanguageCaption", view, 90, 800, 900, 60), Caption{"languageCaptionTxt"}, 36, kWhite, ui::TextAnchor::MiddleLeft);
    manager.languageDropDown = AddDropdown(*Box("LanguageDropdown", view, 90, 870, 900, 100));
    AddLabel(*Hidden(Box("RewardEmail", view, 0, 0, 10, 10)), Caption{"managerRewardEmail"}, 14, kInk);
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    auto* close = AddButton(*Box("Close", view, 240, 1500, 600, 140), kGold, Caption{"closeBtnTxt"}, 56, kInk);
    close->onClick.Add([view = engine::Ref<engine::GameObject>(view)] {
        if (view) view->SetActive(false);
    });

    auto* open = AddButton(*Box("Campaign", entry.registrationCanvas, 170, 40, 200, 80), kInk, Caption{"campaignCaptionTxt"}, 32,
                           kWhite);
    // The lists are filled on each opening and before the view shows, so it does not appear with
    // old entries.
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
    // The box is 0 by 0, so the picture takes no room until something sizes it.
    manager.tutorGameImageBackground = AddImage(*Box("TutorialPicture", game.bonusPanel, 30, 120, 0, 0), kWhite);
    return view;
}

}  // namespace scenes
