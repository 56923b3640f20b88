// The main scene on SDL's disk driver with its music switched off: every event that has a sound is heard in
// the mixed samples, and nothing is heard before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "chat/ChatManager.h"
#include "chat/VoiceChatManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "quiz/FortuneWheelManager.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "tests/support/DiskAudioDevices.h"
#include "tests/support/DiskAudioFiles.h"
#include "tests/support/MainGameFixture.h"

namespace {

class EventSounds : public testsupport::MainGameFixture {
protected:
    // The loudest sample (0..1 of full scale) of the next `seconds` the device is given.
    double PeakOfNext(double seconds) {
        const auto samples = testsupport::AwaitOutputSamples(audio.outputFile, std::filesystem::file_size(audio.outputFile),
                                                             seconds);
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return samples.empty() ? -1 : peak / 32768.0;
    }

    // Waits (up to 5 s) until a tenth of a second passes in silence; false when it never does.
    bool AwaitSilence() {
        for (int i = 0; i < 50; ++i)
            if (PeakOfNext(0.1) < 0.003) return true;
        return false;
    }

    testsupport::DiskAudioDevices audio{"event-sounds"};
};

TEST_F(EventSounds, EveryEventIsHeard) {
    ASSERT_TRUE(audio.mixerOpen);
    io::Prefs::SetInt("PlayedFirstTime", 1);
    io::Prefs::SetInt("CanPlayBG", 0);  // the music is muted: only the events are heard
    LoadMainGame();
    Advance(1);
    struct Case {
        const char* event;
        std::function<void()> cause;
    } cases[] = {
        {"button click", [] { GameUIMngr::Instance->PlayBtnSound(); }},
        {"score notification", [] { GameUIMngr::Instance->ShowAddedScoreText("0", "10"); }},
        {"end-of-session fanfare",
         [this] {
             GameUIMngr::Instance->StartCoroutine(GameUIMngr::Instance->ShowSessionEndPanel({}));
             Advance(0.55);  // it plays half a second in
         }},
        {"room chat message", [] { ChatManager::Instance->ShowNewMsgNotification(); }},
        {"voice chat message", [] { VoiceChatManager::Instance->ShowNewMsgNotification(); }},
        {"spin of the bonus wheel",
         [] {
             GameMngr::Instance->BonusGameGO->SetActive(true);
             auto* wheel = GameMngr::Instance->BonusGameGO->GetComponent<FortuneWheelManager>();
             wheel->TurnButton->interactable = true;  // as once the wheel-player form is sent
             wheel->TurnWheel();
         }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AwaitSilence()) << "before the " << c.event;
        c.cause();
        Frame();
        EXPECT_GT(PeakOfNext(0.3), 0.05) << c.event;
    }
}

}  // namespace
