#pragma once
// The voice-over: keeps one bundle of spoken clips per language under the data folder, downloads the
// selected language's bundle from the selected campaign's link, and plays a clip for every
// answer-streak state. A downloaded bundle replaces the stored one only once it has been checked; a
// download whose language is no longer selected is dropped.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioSource.h"
#include "platform/net/http/HttpClient.h"
#include "quiz/AnswersStatOngoingStates.h"
#include "presentation/VoicesHolder.h"

class VoicesCtrl : public engine::Component {
public:
    using PlayVoiceStarted = void(float clipLength);
    using PlayVoiceFinished = void();

    static engine::Ref<VoicesCtrl> Instance;  // a later one replaces it
    static engine::Event<PlayVoiceStarted> onPlayVoiceStarted;
    static engine::Event<PlayVoiceFinished> onPlayVoiceFinished;

    engine::Ref<media::AudioSource> audioSource;  // scene data
    // Draws a whole number from `low` to `high`, both included (clip choice and the 51-of-100 draw).
    std::function<int(int low, int high)> drawNumber;

    void Awake() override;
    void Start() override;

    void OnAnswerStateChanged(AnswersStatOngoingStates newState, int numAnswersInRow);
    void VoicesDownloadDemandAfterCampaignUpdate(bool updateSuccesful, const std::string& resultCampaignJson);
    void UpdateVoicesOnLangChanged(const std::string& newLang);

    void PlayCorrectAnswerVoice();
    void PlayWrongAnswerVoice();
    void PlayScorredPerfectVoice();
    void PlayScorredOkayVoice();
    void PlayScorredBadlyVoice();
    void PlayCorrectAnswerAfterSeveralWrongVoice();
    void PlayStartGameVoice();
    float PlayVoice(const VoiceClipList* voicesList);

    engine::Routine DownloadVoicesBundle(std::string lang);
    void LoadAssedBundleFromLocalStorage();
    std::string GetDownloadVoicesStorageURL() const;

    // Where the bundles live; empty for a stored language that is not a safe folder name.
    std::string GetCurVoicesBundleFolderPath() const;
    std::string GetDefaultVoicesBundleFolderPath() const;
    std::string GetCurVoicesBundleFilePath() const;
    std::string GetDefaultVoicesBundleFilePath() const;

private:
    engine::Routine StartUp();
    engine::Routine _LoadAssedBundleFromLocalStorage(std::string bundleFilePath);
    // Checks and stores a downloaded bundle for `lang`, then loads it; false (logged) when refused.
    bool InstallBundle(const std::vector<uint8_t>& body, const std::string& lang, const char* failureText);
    // The bundle of `lang` downloaded from `address` when that language is still the one selected.
    engine::Routine FetchBundle(std::string address, std::string lang, const char* errorText, const char* failureText,
                                bool& failed);
    net::HttpClient& Http();
    // Plays a random clip of the first non-empty list and raises the started and finished events.
    void PlayFromLists(const VoiceClipList VoiceClipLists::*own, const VoiceClipList VoiceClipLists::*fallback);
    engine::Routine RaiseFinishedAfter(float seconds);

    std::string voicesBundlesStorageFolderPath;
    std::string voicesBundleFileName = "voices";
    std::unique_ptr<net::HttpClient> http_;
};
