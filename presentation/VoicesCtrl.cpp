/*
 * Plays voice-over clips in response to answer states, drawing each at random from the lists of
 * the current VoicesHolder. Startup subscribes to answers, content updates and language changes,
 * then waits for the bundle download before loading from local storage. The methods for the single
 * occasions share PlayFromLists, which picks the list, plays a clip and raises the started event,
 * then the finished event once the clip's length has passed.
 */
#include "presentation/VoicesCtrl.h"

#include <random>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Wait.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Prefs.h"
#include "quiz/PlayerAnswersOngoingStatistics.h"

engine::Ref<VoicesCtrl> VoicesCtrl::Instance;
engine::Event<VoicesCtrl::PlayVoiceStarted> VoicesCtrl::onPlayVoiceStarted;
engine::Event<VoicesCtrl::PlayVoiceFinished> VoicesCtrl::onPlayVoiceFinished;

void VoicesCtrl::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance);
    voicesBundlesStorageFolderPath = io::DataFolder::Path().string() + "/VoicesStorage/";
    // A draw function that is already set is kept. The generator sits behind a shared pointer, so
    // copies of the lambda advance one sequence; both bounds are inclusive.
    if (!drawNumber)
        drawNumber = [generator = std::make_shared<std::mt19937>(std::random_device{}())](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(*generator);
        };
}

void VoicesCtrl::Start() { StartCoroutine(StartUp()); }

engine::Routine VoicesCtrl::StartUp() {
    // Subscribing comes before the wait below, so events raised while the download runs are
    // already heard.
    PlayerAnswersOngoingStatistics::onAnswerStateChanged.Listen(
        *this, [this](AnswersStatOngoingStates state, int inRow) { OnAnswerStateChanged(state, inRow); });
    UpdateDataParser::onUpdateFinished.Listen(
        *this, [this](bool succeeded, const std::string& json) { VoicesDownloadDemandAfterCampaignUpdate(succeeded, json); });
    UpdateAPIManager::onLangChanged.Listen(*this, [this](std::string lang) { UpdateVoicesOnLangChanged(lang); });
    engine::Log::Info("VOICE voicesBundlesStorageFolderPath: ", voicesBundlesStorageFolderPath);
    engine::Log::Info("VOICE GetDefaultVoicesBundleFolderPath(): ", GetDefaultVoicesBundleFolderPath());
    co_await DownloadVoicesBundle(io::Prefs::GetString("SelectedLanguagePrefs"));
    LoadAssedBundleFromLocalStorage();
}

void VoicesCtrl::OnAnswerStateChanged(AnswersStatOngoingStates newState, int numAnswersInRow) {
    auto say = [](const char* text) { engine::Log::Error(text); };
    switch (newState) {
        case AnswersStatOngoingStates::CORRECT:
            say("VOICE. Playvoice(): CORRECT");
            PlayCorrectAnswerVoice();
            break;
        case AnswersStatOngoingStates::WRONG:
            say("VOICE. Playvoice(): WRONG");
            PlayWrongAnswerVoice();
            break;
        case AnswersStatOngoingStates::SCORRED_OK:
            say("VOICE. Playvoice(): SCORRED_OK");
            PlayScorredOkayVoice();
            break;
        case AnswersStatOngoingStates::SCORRED_PERFECT:
            // A run under three stays silent and a run of exactly three gets the perfect voice.
            // From four on, a draw of 50 to 100 (51 chances in 100) gives the okay voice and 1 to
            // 49 the perfect one.
            if (numAnswersInRow < 3) break;
            if (numAnswersInRow > 3 && drawNumber(1, 100) >= 50) {
                say("VOICE. Playvoice(): SCORRED_PERFECT ===== SCORRED_OK");
                PlayScorredOkayVoice();
            } else {
                say("VOICE. Playvoice(): SCORRED_PERFECT ===== PERFECT");
                PlayScorredPerfectVoice();
            }
            break;
        case AnswersStatOngoingStates::SCORRED_BADLY:
            say("VOICE. Playvoice(): SCORRED_BADLY");
            PlayScorredBadlyVoice();
            break;
        case AnswersStatOngoingStates::CORRECT_AFTER_SEVERAL_WRONG:
            say("VOICE. Playvoice(): CORRECT_AFTER_SEVERAL_WRONG");
            PlayCorrectAnswerAfterSeveralWrongVoice();
            break;
        default: break;
    }
}

void VoicesCtrl::PlayCorrectAnswerVoice() { PlayFromLists(&VoiceClipLists::correctAnswerVoices, nullptr); }
void VoicesCtrl::PlayWrongAnswerVoice() { PlayFromLists(&VoiceClipLists::wrongAnswerVoices, nullptr); }
void VoicesCtrl::PlayScorredPerfectVoice() {
    PlayFromLists(&VoiceClipLists::scorredPerfectVoices, &VoiceClipLists::correctAnswerVoices);
}
void VoicesCtrl::PlayScorredOkayVoice() {
    PlayFromLists(&VoiceClipLists::scorredOkayVoices, &VoiceClipLists::correctAnswerVoices);
}
void VoicesCtrl::PlayScorredBadlyVoice() {
    PlayFromLists(&VoiceClipLists::scorredBadlyVoices, &VoiceClipLists::wrongAnswerVoices);
}
void VoicesCtrl::PlayCorrectAnswerAfterSeveralWrongVoice() {
    PlayFromLists(&VoiceClipLists::correctAnswerAfterSeveralWrongVoices, &VoiceClipLists::correctAnswerVoices);
}
void VoicesCtrl::PlayStartGameVoice() { PlayFromLists(&VoiceClipLists::startGameVoices, nullptr); }

// The lists come as member pointers, resolved against the holder that is current at the moment of
// play. Without a holder nothing plays and neither event is raised. If no clip is found the length
// is 0, but the started event is still raised and the finish still scheduled, which keeps
// listeners that count the pair in balance.
void VoicesCtrl::PlayFromLists(const VoiceClipList VoiceClipLists::*own, const VoiceClipList VoiceClipLists::*fallback) {
    const VoicesHolder* holder = VoicesHolder::Instance.get();
    if (!holder) return;
    const VoiceClipList* list = &(holder->*own);
    if (list->empty() && fallback) list = &(holder->*fallback);
    const float length = PlayVoice(list);
    onPlayVoiceStarted.Raise(length);
    StartCoroutine(RaiseFinishedAfter(length));
}

// The finish is timed by the clip's length, not read from the audio source, so overlapping clips
// each raise their own.
engine::Routine VoicesCtrl::RaiseFinishedAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    onPlayVoiceFinished.Raise();
}

// Returns the drawn clip's length in seconds, or 0 for an empty list or an empty entry. Without an
// audio source the length is still returned, so the events keep their timing though nothing
// sounds.
float VoicesCtrl::PlayVoice(const VoiceClipList* voicesList) {
    if (!voicesList || voicesList->empty()) return 0;
    // The draw includes both ends: five clips give 0 to 4. The check for an empty list must come
    // first, or the upper bound would be -1.
    const int last = static_cast<int>(voicesList->size()) - 1;
    const auto& clip = (*voicesList)[static_cast<size_t>(drawNumber(0, last))];
    if (!clip) return 0;
    if (audioSource) {
        audioSource->clip = clip;
        audioSource->PlayOneShot(clip);
    }
    return clip->length;
}
