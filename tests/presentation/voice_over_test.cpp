// The voice-over: clip choice per answer-streak state, and the bundle store downloading from a local
// server (a bundle the test builds, a 404, a junk or cut-off answer, a slow older answer).
#include <gtest/gtest.h>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "presentation/VoicesCtrl.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestArchives.h"

namespace {

using State = AnswersStatOngoingStates;

class VoiceOverTest : public testsupport::EngineFixture {
protected:
    // A test may override the bundle size cap. The reset in the destructor also runs after a
    // failed test, so the override does not reach the next one.
    ~VoiceOverTest() override { io::BuildSettings::Reset(); }

    // The voice-over in a scene whose selected campaign links its bundles to `link`.
    VoicesCtrl& Build(const std::string& link) {
        auto document = std::make_shared<CampaignsUpdateData>();
        document->campaigns.emplace_back();
        document->campaigns.back().name = "Spring";
        document->campaigns.back().voicesBundleLink = link;
        auto* parser = engine::GameObject::Create("CampaignLoader")->AddComponent<UpdateDataParser>();
        parser->SetCampaignsUpdateData(document);
        // The campaign is chosen by name, so this must equal the name given to the document's
        // campaign above; otherwise the bundle link would not be found.
        io::Prefs::SetString("SelectedCampaignPrefs", "Spring");
        auto* object = engine::GameObject::Create("Sound");
        source = object->AddComponent<media::AudioSource>();
        voices = object->AddComponent<VoicesCtrl>();
        voices->audioSource = source;
        // Replaces the random draw. A draw up to 100 is the percentage and returns `percent`;
        // another draw picks a clip and returns its lowest number, so the first clip of a list
        // plays.
        voices->drawNumber = [this](int low, int high) { return high == 100 ? percent : low; };
        // Records the length sent with each start event. This also shows a start without a clip,
        // which arrives with length 0 and leaves no record on the audio source.
        started = VoicesCtrl::onPlayVoiceStarted.Add([this](float length) { lengths.push_back(length); });
        Frame();
        return *voices;
    }
    void TearDown() override { VoicesCtrl::onPlayVoiceStarted.Remove(started); }

    std::filesystem::path Stored(const std::string& lang) const { return data / "VoicesStorage" / lang / "voices"; }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    void Store(const std::string& lang, const std::string& bytes) const { ASSERT_TRUE(io::Files::WriteAll(Stored(lang), bytes)); }
    // The first clip of the holder in use, by its list; empty without a holder.
    static std::string HolderClip() {
        // Reads through the static Instance, so it names a clip of whichever bundle was loaded
        // last.
        const VoicesHolder* holder = VoicesHolder::Instance.get();
        return holder && !holder->correctAnswerVoices.empty() ? holder->correctAnswerVoices[0]->name : std::string();
    }
    // Runs the start-up: its 5 s wait, the downloads, and the load that ends it.
    void RunStartUp() {
        // Just past the 5-second wait, so the download step has been reached.
        Advance(5.1);
        // The server answers in its own time, so this steps the loop until the requests have
        // arrived. The test must set expectedRequests first: at its default of 0 the wait ends at
        // once. A failed assertion here only leaves this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() >= expectedRequests; }));
        Advance(1.5);
        // A holder appears only when a bundle has been loaded, so its Instance marks the end of
        // the start-up.
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return VoicesHolder::Instance != nullptr; }));
        Advance(0.2);
    }

    io::TempDataFolder data;
    testsupport::LocalHttpServer http;
    size_t expectedRequests = 0;
    media::AudioSource* source = nullptr;
    VoicesCtrl* voices = nullptr;
    int percent = 1;
    std::vector<float> lengths;
    engine::EventToken started = 0;
};

// A holder whose every list holds one clip named after it, but for the lists in `empty`.
void MakeHolder(const std::vector<VoiceClipList VoiceClipLists::*>& empty = {}) {
    auto* holder = engine::GameObject::Create("VoicesHolder")->AddComponent<VoicesHolder>();
    // Pairs of a member pointer and a clip name let one loop fill the lists and skip the ones the
    // caller wants empty. The name reappears in the audio source's history, for example as
    // "oneshot:correct".
    const std::pair<VoiceClipList VoiceClipLists::*, const char*> lists[] = {
        {&VoiceClipLists::correctAnswerVoices, "correct"},
        {&VoiceClipLists::wrongAnswerVoices, "wrong"},
        {&VoiceClipLists::scorredPerfectVoices, "perfect"},
        {&VoiceClipLists::scorredOkayVoices, "okay"},
        {&VoiceClipLists::scorredBadlyVoices, "badly"},
        {&VoiceClipLists::correctAnswerAfterSeveralWrongVoices, "comeback"},
        {&VoiceClipLists::startGameVoices, "start"},
    };
    // Every clip lasts 1.5 seconds, the length the tests expect in the start event.
    for (const auto& [list, name] : lists)
        if (std::find(empty.begin(), empty.end(), list) == empty.end())
            (holder->*list).push_back(std::make_shared<media::AudioClip>(media::AudioClip{name, 1.5f}));
}

TEST_F(VoiceOverTest, EachStreakStatePlaysItsClip) {
    Build("");
    MakeHolder();
    // The draw matters only from four in a row on: 49 still gives "perfect", 50 gives "okay". With
    // two in a row SCORRED_PERFECT plays nothing, and with three the draw of 100 does not prevent
    // "perfect". The last row is a number that has no clip and must be ignored.
    struct Case {
        State state;
        int inRow;
        int percent;
        const char* plays;  // nullptr: nothing, no event
    } cases[] = {
        {State::CORRECT, 1, 1, "correct"},
        {State::WRONG, 1, 1, "wrong"},
        {State::SCORRED_OK, 2, 1, "okay"},
        {State::SCORRED_PERFECT, 2, 1, nullptr},
        {State::SCORRED_PERFECT, 3, 100, "perfect"},  // three in a row: always perfect
        {State::SCORRED_PERFECT, 4, 49, "perfect"},
        {State::SCORRED_PERFECT, 4, 50, "okay"},  // 50 to 100: 51 of the 100 draws
        {State::SCORRED_PERFECT, 7, 100, "okay"},
        {State::SCORRED_BADLY, 3, 1, "badly"},
        {State::CORRECT_AFTER_SEVERAL_WRONG, 1, 1, "comeback"},
        {static_cast<State>(9), 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        // The source keeps its records from case to case, so each case compares with the count
        // before its own call.
        const size_t before = source->Records().size();
        lengths.clear();
        percent = c.percent;
        voices->OnAnswerStateChanged(c.state, c.inRow);
        const auto row = ::testing::Message() << "state " << static_cast<int>(c.state) << ", " << c.inRow
                                              << " in a row, draw " << c.percent;
        // A state without a clip must raise no event either. This differs from a state whose list
        // is empty, where the events still come with length 0.
        if (!c.plays) {
            EXPECT_EQ(source->Records().size(), before) << row;
            EXPECT_TRUE(lengths.empty()) << row;
            continue;
        }
        ASSERT_EQ(source->Records().size(), before + 1) << row;
        EXPECT_EQ(source->History().back(), std::string("oneshot:") + c.plays) << row;
        EXPECT_EQ(lengths, std::vector<float>{1.5f}) << row;
    }
}

TEST_F(VoiceOverTest, EmptyListsFallBackOrPlayNothingWithLengthZero) {
    Build("");
    // Each row empties one list and calls the method that plays from it. "badly" falls back on
    // "wrong"; "perfect", "okay" and "comeback" fall back on "correct". The wrong-answer and
    // start-game lists have nothing to fall back on.
    struct Case {
        VoiceClipList VoiceClipLists::*empty;
        void (VoicesCtrl::*play)();
        const char* plays;
    } cases[] = {
        {&VoiceClipLists::scorredBadlyVoices, &VoicesCtrl::PlayScorredBadlyVoice, "wrong"},
        {&VoiceClipLists::scorredPerfectVoices, &VoicesCtrl::PlayScorredPerfectVoice, "correct"},
        {&VoiceClipLists::scorredOkayVoices, &VoicesCtrl::PlayScorredOkayVoice, "correct"},
        {&VoiceClipLists::correctAnswerAfterSeveralWrongVoices, &VoicesCtrl::PlayCorrectAnswerAfterSeveralWrongVoice,
         "correct"},
        {&VoiceClipLists::wrongAnswerVoices, &VoicesCtrl::PlayWrongAnswerVoice, nullptr},
        {&VoiceClipLists::startGameVoices, &VoicesCtrl::PlayStartGameVoice, nullptr},
    };
    int finished = 0;
    const auto token = VoicesCtrl::onPlayVoiceFinished.Add([&] { ++finished; });
    for (const Case& c : cases) {
        // The holder of the previous case goes first, and the frame lets that take effect before a
        // new one is made, so Instance refers to the holder with the right list empty.
        if (VoicesHolder::Instance) engine::Destroy(&VoicesHolder::Instance->gameObject());
        Frame();
        MakeHolder({c.empty});
        lengths.clear();
        finished = 0;
        const size_t before = source->Records().size();
        (voices->*c.play)();
        // Longer than the 1.5-second clip, so the finish event is due by now in both kinds of
        // case.
        Advance(1.6);
        if (c.plays) {
            EXPECT_EQ(source->History().back(), std::string("oneshot:") + c.plays);
            EXPECT_EQ(lengths, std::vector<float>{1.5f});
        } else {
            EXPECT_EQ(source->Records().size(), before);
            EXPECT_EQ(lengths, std::vector<float>{0});  // the events are still raised
        }
        // Exactly one finish must follow each start, with or without a clip, so that listeners
        // waiting for the end are not left hanging.
        EXPECT_EQ(finished, 1);
    }
    // The handler refers to the local counter, so it must leave the static event before this
    // function returns.
    VoicesCtrl::onPlayVoiceFinished.Remove(token);
}

TEST_F(VoiceOverTest, ADownloadedBundleIsCheckedStoredAndLoaded) {
    // The address is made of the campaign's link, the language and "voices"; the link already ends
    // in a slash.
    http.Serve("/bundles/ru/voices", {200, testsupport::MakeVoicesBundle(0.3), "application/octet-stream"});
    io::Prefs::SetString("SelectedLanguagePrefs", "ru");
    // This mark is what makes the start-up download at all, and it has to be stored before Build
    // runs the first frame.
    io::Prefs::SetInt("NeedToDownloadVoices", 1);
    Build(http.Url("/bundles/"));
    expectedRequests = 1;
    ASSERT_NO_FATAL_FAILURE(RunStartUp());
    EXPECT_TRUE(io::Files::Exists(Stored("ru")));
    // The temporary file beside the bundle must be gone once the bundle is in place.
    EXPECT_FALSE(io::Files::Exists(data / "VoicesStorage" / "ru" / "voices.tmp"));
    // After a success the stored language names the bundle in use and the download mark is
    // removed, so the next start has nothing to fetch.
    EXPECT_EQ(io::Prefs::GetString("CurVoicesBundleLang"), "ru");
    EXPECT_FALSE(io::Prefs::HasKey("NeedToDownloadVoices"));
    EXPECT_EQ(HolderClip(), "correctAnswerVoices.wav");
    // The clip lasts as long as the served bundle was built with, which proves that the holder
    // came from the download.
    EXPECT_NEAR(VoicesHolder::Instance->correctAnswerVoices[0]->length, 0.3, 0.01);
    EXPECT_TRUE(log.Contains("VOICE voicesBundleURL: " + http.Url("/bundles/ru/voices")));
    // No English bundle is stored here either, yet the one successful download must not lead to a
    // request for it.
    EXPECT_EQ(http.RequestCount(), 1u);
}

TEST_F(VoiceOverTest, AFailedOrUnusableDownloadLeavesTheStoredBundleAlone) {
    const std::string bundle = testsupport::MakeVoicesBundle(0.3);
    // Differs from the served bundle in two ways, its clip length and its empty start-game list,
    // so the checks below can tell which of the two was loaded.
    const std::string stored = testsupport::MakeVoicesBundle(0.2, {"startGameVoices"});
    struct Case {
        const char* what;
        testsupport::LocalHttpServer::Answer answer;
        // 0 leaves the size cap at its setting. Only the last case overrides it, with 1000 bytes,
        // to refuse a bundle that is otherwise good.
        int maxBundleBytes;
    } cases[] = {
        {"404", {404, "no such bundle"}, 0},
        {"junk 200", {200, "<html>a sign-in page</html>"}, 0},
        {"cut off", {200, bundle.substr(0, bundle.size() * 2 / 3)}, 0},
        {"not a voice-over bundle", {200, testsupport::MakeZip({{"readme.txt", "hello"}})}, 0},
        {"over the size cap", {200, bundle}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a server of its own, so its request count starts at zero and the answer of
        // the previous case is gone.
        testsupport::LocalHttpServer server;
        server.Serve("/v/ru/voices", c.answer);
        // Clears what the previous case left in the preferences and settings before this case
        // writes its own.
        io::Prefs::DeleteAll();
        io::BuildSettings::Reset();
        if (c.maxBundleBytes) io::BuildSettings::Override("voices.maxBundleBytes", std::to_string(c.maxBundleBytes));
        Store("ru", stored);
        Store("en", stored);
        io::Prefs::SetString("SelectedLanguagePrefs", "ru");
        io::Prefs::SetString("CurVoicesBundleLang", "ru");
        io::Prefs::SetInt("NeedToDownloadVoices", 1);
        Build(server.Url("/v/"));
        Advance(5.1);
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return server.RequestCount() >= 1; }));
        Advance(1.5);
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return VoicesHolder::Instance != nullptr; }));
        // Compares the whole file, so a partly overwritten bundle would fail even if it still
        // loaded.
        EXPECT_EQ(io::Files::ReadAll(Stored("ru")), stored);
        EXPECT_TRUE(io::Prefs::HasKey("NeedToDownloadVoices"));  // tried again at the next start
        EXPECT_EQ(io::Prefs::GetString("CurVoicesBundleLang"), "ru");
        EXPECT_TRUE(VoicesHolder::Instance->startGameVoices.empty());  // the stored bundle's holder
        EXPECT_EQ(server.RequestCount(), 1u);  // "en" is stored: no second request
        // Build creates the scene anew for each case, so the old voice-over, parser and holder are
        // destroyed first. Without this the wait for a holder would be met at once by the old one.
        engine::Destroy(&voices->gameObject());
        engine::Destroy(&UpdateDataParser::Instance->gameObject());
        engine::Destroy(&VoicesHolder::Instance->gameObject());
        Frame();
    }
}

TEST_F(VoiceOverTest, AMissingLanguageFallsBackOnTheEnglishBundleFromTheSameLink) {
    http.Serve("/v/ru/voices", {404, "missing"});
    http.Serve("/v/en/voices", {200, testsupport::MakeVoicesBundle(0.3)});
    io::Prefs::SetString("SelectedLanguagePrefs", "ru");
    io::Prefs::SetInt("NeedToDownloadVoices", 1);
    Build(http.Url("/v/"));
    // The failed Russian request and the English one after it. With 1 the wait could end before
    // the fallback was sent.
    expectedRequests = 2;
    ASSERT_NO_FATAL_FAILURE(RunStartUp());
    EXPECT_EQ(http.Requests()[1].path, "/v/en/voices");
    EXPECT_TRUE(io::Files::Exists(Stored("en")));
    // The stored language follows the bundle that was installed, not the one the player selected.
    EXPECT_EQ(io::Prefs::GetString("CurVoicesBundleLang"), "en");
    EXPECT_TRUE(log.Contains("VOICE Voices asset bundle download error: HTTP/1.1 404"));
    EXPECT_EQ(HolderClip(), "correctAnswerVoices.wav");
}

TEST_F(VoiceOverTest, ASlowerOlderDownloadDoesNotInstallTheWrongLanguage) {
    testsupport::LocalHttpServer::Answer slow{200, testsupport::MakeVoicesBundle(0.3)};
    // The server holds this answer back until it is shut, which lets the test decide that the
    // older download finishes last.
    slow.held = true;
    http.Serve("/v/ru/voices", slow);
    // The clip lengths, 0.4 seconds for German and 0.3 for Russian, show at the end which bundle
    // was loaded.
    http.Serve("/v/de/voices", {200, testsupport::MakeVoicesBundle(0.4)});
    io::Prefs::SetString("SelectedLanguagePrefs", "ru");
    io::Prefs::SetInt("NeedToDownloadVoices", 1);
    Build(http.Url("/v/"));
    Advance(5.1);
    // The Russian request must have reached the server before the language changes; otherwise no
    // older download would be under way.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() >= 1; }));
    // The player picks German while the Russian bundle is still on its way.
    io::Prefs::SetString("SelectedLanguagePrefs", "de");
    voices->UpdateVoicesOnLangChanged("de");
    Advance(5.1);
    // Waits until the German bundle is on disk, so the Russian answer released next could
    // overwrite its effects if it were accepted.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return io::Files::Exists(Stored("de")); }));
    http.Shut();  // the Russian answer arrives last
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return log.Contains("VOICE dropped the ru bundle"); }));
    Advance(1.5);
    // The late bundle is not even stored under its own language, and the stored language and the
    // loaded holder stay German.
    EXPECT_FALSE(io::Files::Exists(Stored("ru")));
    EXPECT_EQ(io::Prefs::GetString("CurVoicesBundleLang"), "de");
    ASSERT_TRUE(VoicesHolder::Instance);
    EXPECT_NEAR(VoicesHolder::Instance->correctAnswerVoices[0]->length, 0.4, 0.01);
}

TEST_F(VoiceOverTest, BadLinksAndLanguagesSendNoRequestAndTheStoredBundleStillLoads) {
    // Three links that give no usable address, then two languages that are no plain folder name.
    // The second of these begins with a real language, so looking only at the start of the name
    // would not be enough.
    struct Case {
        std::string link;
        std::string lang;
        const char* logged;
    } cases[] = {
        {"http://[::1", "ru", "VOICE voicesBundleLink is not a valid address"},
        {"not a link at all", "ru", "VOICE voicesBundleLink is not a valid address"},
        {"", "ru", "VOICE voicesBundleURL: "},
        {http.Url("/v/"), "../../etc", "is not a safe name: no download"},
        {http.Url("/v/"), "ru/../../x", "is not a safe name: no download"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link + " " + c.lang);
        io::Prefs::DeleteAll();
        // The English bundle is the fallback: none of the selected languages has a stored bundle,
        // so a loaded holder with 0.2-second clips can only come from here.
        Store("en", testsupport::MakeVoicesBundle(0.2));
        io::Prefs::SetString("SelectedLanguagePrefs", c.lang);
        io::Prefs::SetInt("NeedToDownloadVoices", 1);
        Build(c.link);
        // Covers the 5-second wait and the load after it. There is no request to wait for, so
        // advancing the time is enough.
        Advance(6.5);
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_TRUE(VoicesHolder::Instance);
        EXPECT_NEAR(VoicesHolder::Instance->correctAnswerVoices[0]->length, 0.2, 0.01);
        // Nothing was downloaded, so the mark stays and the next start may try again.
        EXPECT_TRUE(io::Prefs::HasKey("NeedToDownloadVoices"));
        engine::Destroy(&voices->gameObject());
        engine::Destroy(&UpdateDataParser::Instance->gameObject());
        engine::Destroy(&VoicesHolder::Instance->gameObject());
        Frame();
    }
    // Checked after the loop because this server belongs to the fixture and counts across the
    // cases.
    EXPECT_EQ(http.RequestCount(), 0u);
}

TEST_F(VoiceOverTest, CampaignDownloadsAndLanguageChangesDecideWhatIsFetched) {
    Store("ru", testsupport::MakeVoicesBundle(0.2));
    Store("de", testsupport::MakeVoicesBundle(0.4));
    io::Prefs::SetString("CurVoicesBundleLang", "ru");
    Build(http.Url("/v/"));

    // The event is raised by hand in place of a real campaign download; its first argument tells
    // whether the download succeeded.
    UpdateDataParser::onUpdateFinished.Raise(false, "{}");
    EXPECT_TRUE(io::Files::Exists(Stored("ru")));  // a failed campaign download keeps it
    EXPECT_FALSE(io::Prefs::HasKey("NeedToDownloadVoices"));
    UpdateDataParser::onUpdateFinished.Raise(true, "{}");
    // A new campaign may bring other voices, so the bundle of the current language is removed and
    // marked for download. The German bundle stays and is used below.
    EXPECT_FALSE(io::Files::Exists(Stored("ru")));
    EXPECT_EQ(io::Prefs::GetInt("NeedToDownloadVoices"), 1);

    // Removes the mark set by the campaign update, so that a mark seen later can only come from a
    // language change.
    io::Prefs::DeleteKey("NeedToDownloadVoices");
    // The check after the next call is for a missing message, so older messages must not be left
    // in the log.
    log.Clear();
    voices->UpdateVoicesOnLangChanged("ru");  // the current language: nothing
    EXPECT_FALSE(log.Contains("VOICE newLang != CurVoicesBundleLang"));
    UpdateAPIManager::onLangChanged.Raise("de");  // the player's pick, stored: loaded at once
    // Far less than the 5-second wait of the start-up: a bundle already on disk is loaded without
    // it.
    Advance(0.2);
    ASSERT_TRUE(VoicesHolder::Instance);
    EXPECT_NEAR(VoicesHolder::Instance->correctAnswerVoices[0]->length, 0.4, 0.01);
    EXPECT_FALSE(io::Prefs::HasKey("NeedToDownloadVoices"));
    voices->UpdateVoicesOnLangChanged("../de");  // no folder name: ignored
    // The refused name must leave the stored language as it was, because the bundle's path is
    // built from that language.
    EXPECT_EQ(io::Prefs::GetString("CurVoicesBundleLang"), "de");
    EXPECT_TRUE(log.Contains("is not a safe name: ignored"));
    voices->UpdateVoicesOnLangChanged("fr");  // not stored: a download is wanted
    // The new language is stored even though its bundle is not there yet; the mark then asks for
    // the download.
    EXPECT_EQ(io::Prefs::GetString("CurVoicesBundleLang"), "fr");
    EXPECT_EQ(io::Prefs::GetInt("NeedToDownloadVoices"), 1);
    EXPECT_TRUE(log.Contains("Try to download it"));
}

TEST_F(VoiceOverTest, BundleFoldersFollowTheStoredLanguage) {
    Build("");
    const std::string storage = (data.Path() / "VoicesStorage").string() + "/";
    // The storage path ends in a slash and the language folder is empty, so two slashes meet:
    // "VoicesStorage//voices".
    EXPECT_EQ(voices->GetCurVoicesBundleFilePath(), storage + "/voices");  // no language stored yet
    EXPECT_EQ(voices->GetDefaultVoicesBundleFilePath(), storage + "en/voices");
    io::Prefs::SetString("CurVoicesBundleLang", "ru");
    EXPECT_EQ(voices->GetCurVoicesBundleFolderPath(), storage + "ru/");
    io::Prefs::SetString("CurVoicesBundleLang", "../..");
    // A stored language that would climb out of the storage folder gives an empty path instead of
    // one outside it.
    EXPECT_EQ(voices->GetCurVoicesBundleFilePath(), "");
}

}  // namespace
