// Sound and video in the main scene as a player meets them: the quiz music and its button, a spoken
// clip after an answer that the session waits out, and a question's video in the question screen.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "presentation/SFXManager.h"
#include "presentation/VoicesHolder.h"
#include "quiz/AnswerButton.h"
#include "quiz/GameMngr.h"
#include "quiz/QuizMngr.h"
#include "tests/support/GeneralQuestion.h"
#include "tests/support/MainGameFixture.h"
#include "tests/support/TestVideo.h"

namespace {

// Three questions of the campaign "Clips", each with the same video in the data folder.
void WriteCampaign(const std::filesystem::path& data) {
    const auto video = data / "UpdateData" / "QuestionsVideos" / "q0.mkv";
    std::filesystem::create_directories(video.parent_path());
    // A fatal assertion needs a function returning void, and on failure it leaves this helper
    // only, not the test that called it.
    ASSERT_TRUE(testsupport::EncodeTestVideo(video, {.frames = 30}));
    Quiz quiz;
    for (int i = 0; i < 3; ++i) {
        // Ids run from 700 to 702, and the document below refers to the first of them.
        Question q = testsupport::GeneralQuestion(700 + i, i);
        q.videoPath = video.string();
        quiz.questionList.push_back(q);
    }
    // The folder names "Clips" and "en" must equal the two preferences set at the end, as those
    // select the campaign and the language.
    io::Files::WriteAll(data / "UpdateData/Questions/Clips/en/Question.json", io::ToJson(quiz, true));
    io::Files::WriteAll(data / "UpdateData/api_json", R"({"campaigns":[{"id":4,"name":"Clips","distributionModel":"B2C",
        "compatibleGames":["Quillora"], "translations":[{"language":"en","name":"Clips"}],
        "characters":[{"name":"General","code":"1","translations":[{"language":"en","name":"General"}]}],
        "questions":[{"id":700,"category":{"id":9,"name":"General"}}]}]})");
    io::Prefs::SetString("SelectedCampaignPrefs", "Clips");
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
}

class MediaScene : public testsupport::MainGameFixture {
protected:
    static QuizMngr& Round() { return *QuizMngr::Instance; }
    // True once an answer can be clicked: the question canvas is up, the first button takes clicks
    // and no answer has been pressed for this question. The answer list must not be empty, because
    // front() is called before any check.
    static bool Answerable() {
        auto* first = Round().answerBtnList.front().get();
        auto* click = first ? first->GetComponent<ui::Button>() : nullptr;
        return Round().quizCanvas->activeSelf() && click && click->enabled() && !Round().answerBtnPressed;
    }
    // Looks for the exact text "Right" instead of a fixed position, and gives null when no button
    // carries it.
    static engine::GameObject* RightAnswer() {
        for (auto& ref : Round().answerBtnList)
            if (AnswerButton::AnswerOf(*ref) == "Right") return ref.get();
        return nullptr;
    }
    // The path must name an active object with an audio source, since neither lookup is checked
    // before it is dereferenced.
    static media::AudioSource& Source(const char* name) {
        return *engine::GameObject::Find(std::string("Managers/Sound/") + name)->GetComponent<media::AudioSource>();
    }
};

TEST_F(MediaScene, MusicPlaysAndItsInGameButtonShowsInARoom) {
    LoadMainGame();
    Advance(0.1);
    const media::AudioSource& music = Source("Music");
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->name, "QuizBG");
    EXPECT_TRUE(music.clip->samples);  // our own sound, decoded
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.mute);  // the first start switches the music on
    // The parent's active state is what the test follows. It is reached through the manager's
    // reference because Find would skip it while it is hidden.
    auto* inGameButton = SFXManager::Instance->bgMusicChangeBtn_Ingame->gameObject().parent();
    EXPECT_FALSE(inGameButton->activeSelf());
    RegisterAndStart("Listener");
    EXPECT_TRUE(inGameButton->activeSelf());
}

TEST_F(MediaScene, AnAnswerIsCommentedAndTheNextQuestionWaitsForTheClip) {
    WriteCampaign(data.Path());
    LoadMainGame();
    RegisterAndStart("Speaker");
    // Waited for before answering, since the spoken comment checked below comes from these voices.
    ASSERT_TRUE(RunUntil([] { return VoicesHolder::Instance != nullptr; }, 10)) << "the built-in voices never loaded";
    ASSERT_TRUE(RunUntil([] { return Answerable(); }, 30));

    // The question shows its video instead of its picture, and the video plays.
    auto* view = engine::GameObject::Find("MainCanvas/QuizCanvases/QuestionScreen/QuestionImageHolder/QuestionVideo");
    ASSERT_TRUE(view && view->activeInHierarchy());
    const auto* player = view->GetComponent<media::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    // A frame number above zero shows that the video has advanced, not merely been started.
    EXPECT_GT(player->frame(), 0);
    // The image draws the player's own texture, so new frames reach the screen without a change of
    // sprite.
    EXPECT_EQ(view->GetComponent<ui::Image>()->sprite->texture, player->texture());
    // On screen the middle of the view brightens as the frames do (whatever covers the screen).
    auto drawnGrey = [&] {
        const auto shot = render::DrawOffscreen();
        const engine::Vec2 middle = ui::WorldRect(*view).center();
        // Canvas heights count from the bottom and picture rows from the top, so y is flipped: in
        // a picture 960 high, y 300 is row 660. A failed draw gives a default colour.
        return shot ? shot->GetPixel(static_cast<int>(middle.x), shot->height - static_cast<int>(middle.y)) : media::Color32{};
    };
    const media::Color32 before = drawnGrey();
    Advance(0.5);
    const media::Color32 after = drawnGrey();
    // Asks for a rise of more than 5 levels, so that a tiny difference in colour does not pass for
    // a moving video. Red stands for the grey level, and the next two checks hold green and blue
    // within 3 of it.
    EXPECT_GT(int{after.r}, int{before.r} + 5);
    EXPECT_NEAR(after.g, after.r, 3);
    EXPECT_NEAR(after.b, after.r, 3);

    // Copied before the click, so that the later checks can tell whether the next question has
    // been asked.
    const int asked = Round().numOfAskedQuestions;
    ASSERT_TRUE(ui::EventSystem::Instance->Click(*RightAnswer()));
    Advance(0.1);
    const media::AudioSource& voices = Source("Voices");
    ASSERT_FALSE(voices.Records().empty());
    const auto clip = voices.clip;
    ASSERT_TRUE(clip);
    EXPECT_NE(clip->name.find("correct"), std::string::npos) << clip->name;
    // The round must hold the length of the very clip being played, as the wait before the next
    // question is built from it.
    EXPECT_FLOAT_EQ(GameMngr::Instance->lenghtOfVoiceClip, clip->length);
    EXPECT_GT(clip->length, 0.3f);
    EXPECT_EQ(Source("Effects").History().back(), "oneshot:CorrectAns");
    // The answer's aftermath: half a second, then the clip's length.
    Advance(0.4 + clip->length - 0.1);
    // So far 0.1 + 0.4 + length - 0.1 seconds have passed since the click, a tenth short of the
    // half second plus the clip. For a clip of 1.2 s that is 1.6 of 1.7 s, so the count must still
    // be unchanged. The next line then allows one more second for it to rise.
    EXPECT_EQ(Round().numOfAskedQuestions, asked);
    ASSERT_TRUE(RunUntil([&] { return Round().numOfAskedQuestions > asked; }, 1));
}

TEST_F(MediaScene, TheTutorialButtonPlaysTheStoredTutorialVideoToItsEnd) {
    WriteCampaign(data.Path());
    // The folders carry the campaign and language that WriteCampaign selected.
    const auto tutorial = data / "UpdateData/CampaignsCommonMedia/Clips/en/ClientTutorialVideoPath.mp4";
    std::filesystem::create_directories(tutorial.parent_path());
    // Ten frames keep the video short enough to end within the waits below.
    ASSERT_TRUE(testsupport::EncodeTestVideo(tutorial, {.frames = 10}));
    LoadMainGame();
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("MainCanvas/RegistrationCanvas/TutorialButton"); }, 10));
    ASSERT_TRUE(ui::EventSystem::Instance->Click(*engine::GameObject::Find("MainCanvas/RegistrationCanvas/TutorialButton")));
    Frame();
    auto* view = engine::GameObject::Find("MainCanvas/TutorialPanel/GameTutorial");
    ASSERT_TRUE(view);
    const auto* player = view->GetComponent<media::VideoPlayer>();
    EXPECT_EQ(player->url(), tutorial.string());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->isMuted());
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("MainCanvas/TutorialPanel/TutorialControls"); }, 1));
    // Nothing is clicked here: the panel has to go away by itself when the video ends.
    ASSERT_TRUE(RunUntil([] { return !engine::GameObject::Find("MainCanvas/TutorialPanel"); }, 2)) << "never closed";
    // The player is still read after the panel has gone from view, so the panel must be hidden and
    // not destroyed. Its position is back at the start.
    EXPECT_EQ(player->frame(), 0);
}

}  // namespace
