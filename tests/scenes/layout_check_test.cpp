// The main scene's screens checked on a 9:16 phone, a 3:4 tablet and a landscape window: no control that
// a click reaches overlaps another, leaves the screen or lies over a label, from the registration form to
// the end of the session, with the chat open and over every popup; the screens over the lobby and the
// game keep their text readable in every shape. Every popup has a way out.
// Set LAYOUT_SHOTS to a folder to keep a picture of every state and shape checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/media/ImageCodec.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "presentation/ArabicText.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/QuizMngr.h"
#include "tests/support/ArabicCampaign.h"
#include "tests/support/GeneralQuestion.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MainGameFixture.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
// The smallest text, in pixels, of the screens that arrange themselves for every shape.
constexpr float kReadable = 16;
constexpr Shape kShapes[] = {{"9x16", 540, 960}, {"3x4", 720, 960}, {"landscape", 960, 540}, {"4x3", 1024, 768}, {"21x9", 1260, 540}};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    return all;
}

class LayoutCheck : public testsupport::MainGameFixture {
protected:
    ~LayoutCheck() override { testsupport::ShowOnScreen(1080, 1920); }

    // The faults of what is shown now in every shape, text smaller than `minimumTextPixels` among them; the
    // shape is left portrait 9:16.
    std::vector<std::string> FaultsInEveryShape(const std::string& state, float minimumTextPixels = 0) {
        std::vector<std::string> faults;
        for (const Shape& shape : kShapes) {
            testsupport::ShowOnScreen(shape.width, shape.height);
            Frame();
            Frame();
            Keep(state, shape);
            auto found = testsupport::LayoutFaults();
            if (minimumTextPixels > 0)
                for (auto& small : testsupport::SmallTexts(minimumTextPixels)) found.push_back(std::move(small));
            for (const auto& fault : found) faults.push_back(state + " in " + shape.name + ": " + fault);
        }
        testsupport::ShowOnScreen(kShapes[0].width, kShapes[0].height);
        Frame();
        return faults;
    }
    void Keep(const std::string& state, const Shape& shape) {
        const char* folder = std::getenv("LAYOUT_SHOTS");
        if (!folder) return;
        const auto picture = render::DrawOffscreen(shape.width, shape.height);
        if (!picture) return;
        const auto png = media::EncodePng(*picture);
        io::Files::WriteAll(std::filesystem::path(folder) / (state + "-" + shape.name + ".png"),
                            {reinterpret_cast<const char*>(png.data()), png.size()});
    }
    void ExpectClean(const std::string& state, float minimumTextPixels = 0) {
        const auto faults = FaultsInEveryShape(state, minimumTextPixels);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
    // Plays a game from the form to the end of the session and checks every screen and state on the way,
    // naming each state after `prefix`.
    void CheckEveryScreenOfAGame(const std::string& prefix) {
        ASSERT_TRUE(RunUntil([&] { return Shown("MainCanvas/RegistrationCanvas/CreateJoinRoom/PlayerForm/Name"); }, 15));
        ExpectClean(prefix + "form", kReadable);
        for (int tap = 0; tap < 5; ++tap) {
            ASSERT_TRUE(Click("MainCanvas/RegistrationCanvas/SettingsTap"));
            Advance(0.1);
        }
        Advance(1);  // the sub-menu slides in
        ExpectClean(prefix + "settings");
        ASSERT_TRUE(Click("MainCanvas/SubMenu/Update"));
        Advance(1);  // the sub-menu slides out
        ExpectClean(prefix + "update view", kReadable);
        ASSERT_TRUE(Click("MainCanvas/SettingsMenu/Close"));
        ASSERT_TRUE(Click("MainCanvas/RegistrationCanvas/Campaign"));
        ExpectClean(prefix + "content view", kReadable);
        ASSERT_TRUE(Click("MainCanvas/ContentView/Close"));
        Advance(1);
        // The consent texts and the two tutorials, each opened from the form and closed again.
        const struct {
            const char* state;
            const char* open;
            const char* close;
        } views[] = {
            {"terms of use", "RegistrationCanvas/CreateJoinRoom/Consent/Links/Terms", "ConsentCanvas/TermsOfUse/Close"},
            {"privacy policy", "RegistrationCanvas/CreateJoinRoom/Consent/Links/Privacy", "ConsentCanvas/PrivacyPolicy/Close"},
            {"tutorial", "RegistrationCanvas/TutorialButton", "TutorialPanel/TutorialControls/Close"},
            {"round tutorial", "RegistrationCanvas/RoundTutorialButton", "TutorialPanel/RoundTutorial/Close"},
        };
        for (const auto& view : views) {
            ASSERT_TRUE(Click(std::string("MainCanvas/") + view.open)) << view.state;
            Advance(1);  // a tutorial's controls show after half a second
            ExpectClean(prefix + view.state, kReadable);
            ASSERT_TRUE(Click(std::string("MainCanvas/") + view.close)) << view.state;
            Frame();
        }
        RegisterAndStart("Ada", [&] { ExpectClean(prefix + "room", kReadable); });
        // The built-in content has no voice chat: its login entry does not stay up over the game.
        EXPECT_FALSE(Shown("MainCanvas/VoiceChat/VoiceLogin"));
        ASSERT_TRUE(RunUntil([] { return GameUIMngr::Instance->gameRulesTutoriaGO->activeSelf(); }, 10));
        Advance(1);  // it has popped up
        ExpectClean(prefix + "rules");
        ASSERT_TRUE(RunUntil([] { return QuizMngr::Instance->quizCanvas->activeSelf(); }, 30));
        Advance(3);  // the answers are typed
        ExpectClean(prefix + "question");
        ASSERT_TRUE(Click("MainCanvas/ChatCanvas/OpenChat"));
        ExpectClean(prefix + "question with the chat", kReadable);
        ASSERT_TRUE(Click("MainCanvas/ChatCanvas/CloseChat"));

        // Every question answered with its first answer, then the wheel's form, three spins and the end.
        auto* bonus = GameMngr::Instance->BonusGameGO.get();
        ASSERT_TRUE(RunUntil([&] {
            if (bonus->activeSelf()) return true;
            auto& round = *QuizMngr::Instance;
            auto* first = round.answerBtnList.front().get();
            auto* button = first ? first->GetComponent<ui::Button>() : nullptr;
            if (round.quizCanvas->activeSelf() && button && button->IsInteractable() && !round.answerBtnPressed)
                ui::EventSystem::Instance->Click(*first);
            return false;
        }, 900));
        Advance(1);
        ExpectClean(prefix + "wheel form", kReadable);
        auto& events = *ui::EventSystem::Instance;
        for (const char* field : {"PlayerForm/Name", "PlayerForm/Email", "PlayerForm/Mobile"}) {
            ASSERT_TRUE(events.Click(*bonus->FindChild(field))) << field;
            events.TextInput(std::string(field) == "PlayerForm/Email" ? "ada@example.org" : "Ada");
        }
        Frame();
        ASSERT_TRUE(events.Click(*bonus->FindChild("PlayerForm/Start")));
        auto* spin = bonus->FindChild("Turn")->GetComponent<ui::Button>();
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(RunUntil([&] { return spin->interactable; }, 15)) << "spin " << i;
            if (i == 0) ExpectClean(prefix + "wheel", kReadable);
            ASSERT_TRUE(events.Click(spin->gameObject()));
        }
        ASSERT_TRUE(RunUntil([] { return GameUIMngr::Instance->endSessionUIGO->activeSelf(); }, 20));
        Advance(3);
        ExpectClean(prefix + "end of the session", kReadable);
    }
    bool Click(const std::string& path) {
        auto* target = engine::GameObject::Find(path);
        return target && ui::EventSystem::Instance->Click(*target);
    }
    bool Shown(const std::string& path) {
        auto* object = engine::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
};

TEST_F(LayoutCheck, EveryScreenOfAGameHoldsInEveryShape) {
    LoadMainGame();
    CheckEveryScreenOfAGame("");
}

// Arabic captions are longer or shorter than the English ones and start at the right.
TEST_F(LayoutCheck, EveryScreenOfAnArabicGameHoldsInEveryShape) {
    testsupport::WriteArabicCampaign(data / "UpdateData");
    testsupport::WriteArabicInterfaceTexts(data / "UpdateData", testsupport::ArabicInterfaceTexts());
    LoadMainGame();
    // The captions are shown right to left once their copies show.
    const std::string play = "MainCanvas/RegistrationCanvas/CreateJoinRoom/Play/Caption";
    ASSERT_TRUE(RunUntil([&] { return Shown(play + "/Caption" + arabic::kCopyMark); }, 15));
    CheckEveryScreenOfAGame("arabic ");
}

// A campaign of the content tree, with a few questions of category "General", selected.
void WriteCampaign(const std::filesystem::path& root, const std::string& name, bool voiceChat) {
    Quiz quiz;
    for (int i = 0; i < 3; ++i) {
        Question q = testsupport::GeneralQuestion(700 + i, i);
        q.answers = {{"Right " + std::to_string(i), true}, {"Wrong " + std::to_string(i), false}};
        quiz.questionList.push_back(q);
    }
    io::Files::WriteAll(root / "Questions" / name / "en/Question.json", io::ToJson(quiz, true));
    io::Files::WriteAll(root / "api_json", R"({"campaigns":[{"id":4,"name":")" + name + R"(","distributionModel":"B2C",
        "compatibleGames":["Quillora"],"isVoiceChatAvailable":)" + (voiceChat ? "true" : "false") + R"(,
        "translations":[{"language":"en","name":")" + name + R"(","description":"Talk"}],
        "characters":[{"name":"General","code":"1","translations":[{"language":"en","name":"General"}]}],
        "questions":[{"id":700,"category":{"id":9,"name":"General"}}]}]})");
    io::Prefs::SetString("SelectedCampaignPrefs", name);
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
}

TEST_F(LayoutCheck, TheVoiceChatsPanelsHoldInTheRoomAndDuringPlay) {
    WriteCampaign(data / "UpdateData", "Talk", true);
    LoadMainGame();
    // The saved-form offer is decided half a second after the form shows: a player is not quicker.
    ASSERT_TRUE(RunUntil([&] { return Shown("MainCanvas/RegistrationCanvas/CreateJoinRoom/PlayerForm/Name"); }, 15));
    Advance(1);
    const std::string menu = "MainCanvas/VoiceChat/ChatMenu/";
    RegisterAndStart("Ada", [&] {
        ASSERT_TRUE(RunUntil([&] { return Shown(menu + "VoiceButton"); }, 10)) << "no voice login";
        ASSERT_TRUE(Click(menu + "VoiceButton"));
        ExpectClean("room with voice chat");
        ASSERT_TRUE(Click(menu + "TextChatButton"));
        EXPECT_FALSE(Shown(menu + "VoicePanel")) << "two chat panels open at once";
        ExpectClean("room with voice text chat");
        ASSERT_TRUE(Click(menu + "VoiceButton"));
    });
    ASSERT_TRUE(RunUntil([] { return QuizMngr::Instance->quizCanvas->activeSelf(); }, 30));
    Advance(3);
    ExpectClean("question with voice chat");
    ASSERT_TRUE(Click("MainCanvas/ChatCanvas/OpenChat"));
    EXPECT_FALSE(Shown(menu + "VoicePanel")) << "two chat panels open at once";
}

// The question screen's parts that the category's name must stay clear of: every other label's lines and
// every picture, each with its rectangle in canvas units.
void CollectShownParts(const engine::GameObject& object, const engine::GameObject& category,
                       std::vector<std::pair<std::string, engine::Rect>>& parts) {
    if (!object.activeSelf() || &object == &category) return;  // the name's right-to-left copy lies under it
    if (auto* label = object.GetComponent<ui::Text>(); label && label->isActiveAndEnabled() && !label->text.empty() &&
                                                       label->color.a > 0)
        parts.emplace_back(object.Path(), testsupport::InkRect(*label));
    else if (auto* image = object.GetComponent<ui::Image>(); image && image->isActiveAndEnabled() && image->color.a > 0)
        parts.emplace_back(object.Path(), ui::WorldRect(object));
    for (const auto& child : object.children()) CollectShownParts(*child, category, parts);
}

// The question's category is named under its picture, a built-in tile (which carries no name of its own) or a
// campaign's stored picture, and the name overlaps nothing and stays on the screen in every shape.
class CategoryName : public LayoutCheck, public ::testing::WithParamInterface<bool> {};

TEST_P(CategoryName, ShowsUnderTheQuestionsPictureInEveryShape) {
    const bool downloaded = GetParam();
    constexpr media::Color32 kStoredColour{250, 120, 0, 255};
    if (downloaded) {
        WriteCampaign(data / "UpdateData", "Shapes", false);
        media::Texture stored(320, 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x) stored.SetPixel(x, y, kStoredColour);
        const auto png = media::EncodePng(stored);
        io::Files::WriteAll(data / "UpdateData/CharactersImgs/Shapes/0.png", {reinterpret_cast<const char*>(png.data()), png.size()});
    }
    LoadMainGame();
    RegisterAndStart("Ada");
    ASSERT_TRUE(RunUntil([] { return QuizMngr::Instance->quizCanvas->activeSelf(); }, 30));
    Advance(3);
    QuizMngr& round = *QuizMngr::Instance;
    const Question& question = round.allQuiz->questionList.at(static_cast<size_t>(round.randPickedQuestionNum));
    ASSERT_FALSE(question.categoryName.empty());
    EXPECT_EQ(round.questionCategoryTxt->text, question.categoryName);
    const media::Texture& picture = *round.questionImage->sprite->texture;
    if (downloaded) {
        EXPECT_EQ(question.categoryName, "General");
        EXPECT_EQ(picture.GetPixel(160, 160), kStoredColour) << "the stored picture is shown";
    } else {
        // The band under the symbol, where a name would be, is the tile's plain colour.
        for (int x = 60; x < 260; x += 10) EXPECT_EQ(picture.GetPixel(x, 290), picture.GetPixel(160, 290)) << x;
    }

    ExpectClean(downloaded ? "question with a stored picture" : "question with a built-in picture");
    const engine::GameObject& category = round.questionCategoryTxt->gameObject();
    const auto* canvas = engine::GameObject::Find("MainCanvas")->GetComponent<ui::Canvas>();
    for (const Shape& shape : kShapes) {
        testsupport::ShowOnScreen(shape.width, shape.height);
        Frame();
        Frame();
        const engine::Rect name = testsupport::InkRect(*round.questionCategoryTxt);
        const engine::Rect screen = canvas->CanvasRect();
        EXPECT_TRUE(name.width > 0 && screen.Contains({name.x, name.y}) && screen.Contains({name.xMax(), name.yMax()}))
            << shape.name << ": the name leaves the screen";
        std::vector<std::pair<std::string, engine::Rect>> parts;
        CollectShownParts(*round.quizCanvas->parent(), category, parts);
        for (const auto& [path, rect] : parts) {
            const float w = std::min(name.xMax(), rect.xMax()) - std::max(name.x, rect.x);
            const float h = std::min(name.yMax(), rect.yMax()) - std::max(name.y, rect.y);
            EXPECT_FALSE(w > 0 && h > 0) << shape.name << ": the category's name overlaps " << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, CategoryName, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Stored" : "BuiltIn"; });

// How a popup of the main canvas lets the player out: a button that closes it, one that moves on (a
// restart, a start), or nothing to press because it closes itself when its wait ends.
struct WayOut {
    const char* popup;
    const char* button;  // under the popup; empty: it closes itself
    bool closes;         // the button hides the popup
};
constexpr WayOut kWaysOut[] = {
    {"DownloadConfirmation", "Box/No", true}, {"RestartScreen", "Box/Restart", false},
    {"ServerError", "Box/Close", true},       {"NoInternet", "Box/Ok", true},
    {"RoomFull", "Box/Ok", true},             {"ConnectionLost", "Box/Ok", true},
    {"Disconnected", "Box/Restart", false},   {"SavedForm", "Box/No", true},
    {"AskStartGame", "Box/Start", false},     {"HeadsetNote", "Box/Ok", true},
    {"WaitingForConnection", "", false},      {"Connecting", "", false},  // until the service answers
    {"DataMissing", "", false},               {"JoinFailed", "", false},  // 2 s
};

TEST_F(LayoutCheck, EveryPopupHoldsInEveryShapeAndHasAWayOut) {
    LoadMainGame();
    ASSERT_TRUE(RunUntil([&] { return Shown("MainCanvas/RegistrationCanvas/CreateJoinRoom/PlayerForm/Name"); }, 15));
    auto* canvas = engine::GameObject::Find("MainCanvas");
    // Frames run inside the walk and a child destroyed meanwhile leaves the canvas's list: the walk holds
    // handles, so it skips no popup after that child.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (const auto& child : canvas->children()) children.emplace_back(child.get());
    for (const auto& child : children) {
        engine::GameObject* popup = child.get();
        if (!popup || !popup->FindChild("Box")) continue;  // a child destroyed on its own timer reads as empty
        const auto way = std::find_if(std::begin(kWaysOut), std::end(kWaysOut),
                                      [&](const WayOut& w) { return popup->name == w.popup; });
        if (way == std::end(kWaysOut)) {
            ADD_FAILURE() << popup->name << " has no known way out";
            continue;
        }
        if (!*way->button) continue;
        if (popup->name == "ServerError")  // as a failed download started from the menu shows it
            UpdateAPIManager::Instance->ResetUIOnServerFailure("test", ServerErrorOnScreen::ManualUpdate);
        else
            popup->SetActive(true);
        ExpectClean(popup->name);
        engine::GameObject* button = popup->FindChild(way->button);
        ASSERT_NE(button, nullptr) << popup->name;
        const auto live = testsupport::ReachableControls();
        const auto control = std::find_if(live.begin(), live.end(), [&](const auto& c) { return c.object == button; });
        ASSERT_NE(control, live.end()) << popup->name << "'s " << way->button << " takes no click";
        if (!way->closes) {
            popup->SetActive(false);
            continue;
        }
        // A real pointer's click at the button's centre.
        EXPECT_EQ(ui::EventSystem::Instance->PointerClick(control->rect.center()), button) << popup->name;
        Frame();
        EXPECT_FALSE(popup->activeSelf()) << popup->name << " stays after " << way->button;
    }
}

TEST_F(LayoutCheck, TheNoInternetPanelShowsItsMessageAgainAfterItsOk) {
    LoadMainGame();
    auto* panel = engine::GameObject::Find("MainCanvas")->FindChild("NoInternet");
    for (int showing = 0; showing < 2; ++showing) {
        panel->SetActive(true);
        Advance(1);
        EXPECT_EQ(panel->FindChild("Box/Text")->rect.localScale.x, 1) << "showing " << showing;
        ASSERT_TRUE(Click("MainCanvas/NoInternet/Box/Ok"));
        EXPECT_FALSE(panel->activeSelf());
    }
}

}  // namespace
