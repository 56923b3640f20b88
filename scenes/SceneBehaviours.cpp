#include "scenes/SceneBehaviours.h"

#include "platform/net/room/RoomView.h"
#include "platform/rx/Observable.h"
#include "platform/ui/RichText.h"
#include "presentation/ArabicAutoUpdateTextTMP.h"
#include "presentation/ArabicMultilineText.h"
#include "presentation/ArabicText.h"
#include "presentation/ButtonState.h"
#include "presentation/DragnMove.h"
#include "presentation/SyncImageObject.h"
#include "presentation/TextColorsHolder.h"
#include "presentation/TextColorsHolder1.h"
#include "presentation/UITextToTextPro.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

ui::Text* LabelAt(engine::GameObject& root, const char* path) {
    engine::GameObject* object = root.FindChild(path);
    return object ? object->GetComponent<ui::Text>() : nullptr;
}

}  // namespace

engine::GameObject* AddHostPointer(engine::GameObject& playersList) {
    auto* pointer = Box("HostPointer", &playersList, 860, -10, 215, 130);
    auto* image = AddImage(*pointer, kRed, Artwork::Disc());
    Label("Caption", pointer, Caption{"hostPointerTxt"}, 44, kWhite);
    auto* view = pointer->AddComponent<net::RoomView>();
    view->viewId = kHostPointerView;
    view->observedComponents.emplace_back(pointer->AddComponent<SyncImageObject>());
    pointer->AddComponent<DragnMove>();
    engine::Ref<net::RoomView> owner(view);
    engine::Ref<ui::Image> target(image);
    rx::EveryUpdate()
        .Subscribe([owner, target](int64_t) {
            if (owner && target) target->raycastTarget = owner->IsMine();
        })
        .AddTo(*view);
    return pointer;
}

namespace {

// The end-of-session panel's columns in their colours: places gold, names and scores white; and the voice
// chat's line template, whose markup colours the rest.
void AddPanelPalette(const GameScreens& screens, engine::GameObject& canvas) {
    auto* holder = screens.endSessionPanel->AddComponent<TextColorsHolder>();
    const struct {
        const char* type;
        media::Color color;
        engine::GameObject* column;
    } groups[] = {{"ranks", kGold, screens.ranksColumn}, {"names", kWhite, screens.namesColumn},
                  {"scores", kWhite, screens.scoresColumn}};
    for (const auto& g : groups) {
        TextColorListDetail group{g.type, g.color, {}};
        for (ui::Text* label : g.column->GetComponentsInChildren<ui::Text>(true)) group.textFields.emplace_back(label);
        holder->textFieldsList.push_back(std::move(group));
    }
    TMPColorListDetail lines{"voice chat lines", kWhite, {}};
    if (engine::GameObject* line = canvas.FindChild("VoiceChat/ChatMenu/TextChatPanel/MessageLine"))
        lines.TMPTxtFields.emplace_back(line->GetComponent<ui::RichText>());
    holder->TMPTextFieldsList.push_back(std::move(lines));
}

// The registration view's palette: captions white, titles and the countdown gold, the e-mail error red,
// captions on gold buttons ink, the form's hints grey.
void AddRegistrationPalette(engine::GameObject& registration) {
    auto* holder = registration.AddComponent<TextColorsHolder1>();
    const auto add = [&](std::vector<engine::Ref<ui::Text>>& list, const char* path) {
        if (ui::Text* label = LabelAt(registration, path)) list.emplace_back(label);
    };
    holder->color1 = kWhite;
    for (const char* path : {"CreateJoinRoom/Consent/Text", "PlayersList/WaitCaption"}) add(holder->textsColor1, path);
    holder->color2 = kGold;
    for (const char* path : {"Title", "PlayersList/WaitSeconds"}) add(holder->textsColor2, path);
    holder->color3 = kRed;
    add(holder->textsColor3, "CreateJoinRoom/PlayerForm/InvalidEmail");
    holder->color4 = kInk;
    for (const char* path : {"CreateJoinRoom/Play/Caption", "PlayersList/Start/Caption"}) add(holder->textsColor4, path);
    holder->colorInputTextPlaceholders = {0.5f, 0.5f, 0.55f, 1};
    for (const char* field : {"Name", "Email", "Division"})
        add(holder->inputTextPlaceholders, (std::string("CreateJoinRoom/PlayerForm/") + field + "/Placeholder").c_str());
}

// The room's countdown drawn by a rich-text label that mirrors it.
void AddCountdownMirror(engine::GameObject& registration, ArabicTranslatorCtrl& rightToLeft) {
    ui::Text* source = LabelAt(registration, "PlayersList/WaitSeconds");
    if (!source) return;
    auto* mirror = Fill("TextPro", &source->gameObject());
    auto* rich = mirror->AddComponent<ui::RichText>();
    arabic::FollowFont(*rich, *source);
    rich->alignment = source->alignment;
    rich->color = source->color;
    mirror->AddComponent<UITextToTextPro>();
    // The mirror draws alone; the controller's rich-text path serves it, not the hidden source's.
    rightToLeft.exceptionTextsArr.emplace_back(&source->gameObject());
}

// A translator the scene places, with its copy shown in every language: it is the label that draws.
template <class Translator>
void PlaceTranslator(ui::Text* source, ArabicTranslatorCtrl& rightToLeft) {
    if (!source) return;
    rightToLeft.exceptionTextsArr.emplace_back(&source->gameObject());
    if (ui::Text* copy = ArabicTranslatorCtrl::AttachTranslator<Translator>(*source, false)) {
        copy->gameObject().SetActive(true);
        rightToLeft.exceptionTextsArr.emplace_back(&copy->gameObject());
    }
}

}  // namespace

void AddSceneBehaviours(const GameScreens& screens, const RegistrationScreens& entry, ArabicTranslatorCtrl& rightToLeft) {
    engine::GameObject& registration = *entry.registrationCanvas;
    engine::GameObject& canvas = *registration.parent();
    if (engine::GameObject* players = registration.FindChild("PlayersList")) {
        AddHostPointer(*players);
        if (engine::GameObject* start = players->FindChild("Start")) start->AddComponent<ButtonState>();
        // A one-line title: its copy reads the same as the source in a left-to-right language.
        PlaceTranslator<ArabicAutoUpdateTextTMP>(LabelAt(*players, "Title"), rightToLeft);
    }
    AddPanelPalette(screens, canvas);
    AddRegistrationPalette(registration);
    AddCountdownMirror(registration, rightToLeft);
    // The rules are shaped while their panel is hidden; every paragraph stays on one line, so the copy reads
    // as the source in a left-to-right language too.
    if (ui::Text* rules = LabelAt(*screens.rulesPanel, "RulesBox/Rules")) {
        rules->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
        rules->resizeTextForBestFit = true;
        rules->resizeTextMinSize = 24;
        rules->resizeTextMaxSize = rules->fontSize;
        PlaceTranslator<ArabicMultilineText>(rules, rightToLeft);
    }
}

}  // namespace scenes
