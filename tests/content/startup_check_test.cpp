// The start-up content check: what each stored digest and download status leads to, and how every
// failed request ends.
#include <gtest/gtest.h>

#include "content/AutoUpdateFromApiCtrl.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "tests/content/content_fixture.h"

namespace {

using testsupport::CampaignsDocument;

// Runs the start-up check of the main game scene against a local server and follows its effects on
// stored preferences, the canvas, the error popup, the request count and the room connection. Each
// test seeds the preferences and the server's answer first, because loading the scene sets the
// check going, then steps the main loop until the expected state appears. Requests and digests
// finish outside the test's own steps, so results are polled for rather than read after a fixed
// delay. Two parameter tables cover answered and failed requests; single tests cover the digest
// format, the retry and a start with no content server.
class StartUpCheck : public testsupport::ContentFixture {
protected:
    AutoUpdateFromApiCtrl& Check() { return *engine::FindObjectOfType<AutoUpdateFromApiCtrl>(true); }
    std::string Digest() { return AutoUpdateFromApiCtrl::CalculateMD5FromString(CampaignsDocument()); }
    // Loads the scene and runs the check to its end: the first request answered and acted on.
    void RunCheck() {
        LoadMainGame();
        Advance(2.1);
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return CampaignRequests() >= 1; }));
        // The request count rises when the server is asked, before the answer has been handled, so
        // the loop needs this further stretch to act on it.
        Advance(0.5);
    }
};

TEST_F(StartUpCheck, TheDigestIsMd5InLowerCaseHex) {
    EXPECT_EQ(AutoUpdateFromApiCtrl::CalculateMD5FromString(""), "d41d8cd98f00b204e9800998ecf8427e");
    // A non-ASCII character pins the bytes that are hashed: the same letter in another encoding
    // would give a different digest.
    EXPECT_EQ(AutoUpdateFromApiCtrl::CalculateMD5FromString("é"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

// The first three values are seeded before the scene loads, the last two are expected afterwards.
// digestEqual is read only when digestStored is true.
struct Outcome {
    const char* name;
    bool digestStored;    // a digest is stored before the start
    bool digestEqual;     // ... equal to the server's
    const char* status;   // "DownloadStatus", "" for none
    bool downloads;       // the check starts a download
    const char* logLine;  // logged by the check, "" for none
};

class StartUpOutcomes : public StartUpCheck, public ::testing::WithParamInterface<Outcome> {};

TEST_P(StartUpOutcomes, StoredDigestAndStatusDecide) {
    const Outcome& c = GetParam();
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    // An MD5 digest in hex has 32 characters, so the four of "0123" can't match any document.
    if (c.digestStored) io::Prefs::SetString(AutoUpdateFromApiCtrl::kHashSumPrefs, c.digestEqual ? Digest() : "0123");
    // An empty status leaves the preference unset instead of storing an empty string.
    if (*c.status) io::Prefs::SetString("DownloadStatus", c.status);

    RunCheck();
    // The check itself makes request one; a download asks for the same path again, which makes
    // two.
    if (c.downloads) {
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return CampaignRequests() == 2; }));
    }
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !Shown(Check().autoUpdateCanvasGO); }));
    // The digest is taken on a worker.
    EXPECT_TRUE(testsupport::StepUntil(loop, [&] { return io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs) == Digest(); }))
        << "digest after the check: " << io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs);
    // Compared exactly, and only after the canvas has closed, so a download begun in a case that
    // expects none shows up as a count of 2.
    EXPECT_EQ(CampaignRequests(), c.downloads ? 2u : 1u);
    if (*c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine));
    }
    EXPECT_TRUE(testsupport::StepUntil(loop, [] { return net::Room::Client().IsConnected(); }))
        << "closing the canvas starts the room connection";
}

// With no stored digest nothing is downloaded, even after "Downloading". With an equal digest the
// status decides, and only "Downloading" leads to a download. A different digest downloads despite
// "Successful": "0123" is stored, request one brings a document with another digest, request two
// downloads it, and the new digest replaces "0123".
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpOutcomes,
    ::testing::Values(
        Outcome{"FirstAnswerOnlyStoresItsDigest", false, false, "", false, ""},
        Outcome{"FirstAnswerAfterAnInterruptedDownloadStillOnlyStores", false, false, "Downloading", false, ""},
        Outcome{"UnchangedAndFinished", true, true, "Successful", false, "$$$# Last Download was successful"},
        Outcome{"UnchangedButInterrupted", true, true, "Downloading", true, "$$$# Last Download was failed"},
        Outcome{"UnchangedAfterAResetToDefault", true, true, "", false, ""},
        Outcome{"Changed", true, false, "Successful", true, "$$$# Need to update. AutoUpdate controller"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    int status;  // 0: the server does not listen
};

class StartUpFailures : public StartUpCheck, public ::testing::WithParamInterface<Failure> {};

TEST_P(StartUpFailures, EveryFailedRequestShowsRetryAndStartsTheRoomConnection) {
    // A recognisable old digest lets the test tell a value left alone from one cleared or
    // overwritten by the failure.
    io::Prefs::SetString(AutoUpdateFromApiCtrl::kHashSumPrefs, "0123");
    io::Prefs::SetString("DownloadStatus", "Successful");
    if (GetParam().status)
        http.Serve(testsupport::kCampaignsPath, {GetParam().status, "failed"});
    else
        http.Shut();

    LoadMainGame();
    Advance(2.1);
    // Waits for the popup rather than a request count, since a server that has been shut receives
    // nothing to count.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return Shown(Manager().serverErrorMsgPopup); }));

    EXPECT_FALSE(Shown(Check().autoUpdateCanvasGO));
    EXPECT_TRUE(Shown(Manager().retryFromServerErrorPopupBtn));
    EXPECT_TRUE(Shown(Manager().restartFromServerErrorPopupBtn));
    EXPECT_FALSE(Shown(Manager().closeServerErrorPopupBtn));
    EXPECT_TRUE(log.Contains("!!! Server Error in AutoUpdateFromApiCtrl !!!"));
    EXPECT_EQ(io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs), "0123");
    // The error body "failed" must not end up stored as the campaigns copy.
    EXPECT_FALSE(io::Files::Exists(data / "UpdateData" / "api_json"));
    EXPECT_TRUE(testsupport::StepUntil(loop, [] { return net::Room::Client().IsConnected(); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFailures,
                         ::testing::Values(Failure{"InternalServerError", 500}, Failure{"NotFound", 404},
                                           Failure{"NotListening", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpCheck, RetryRepeatsTheWholeCheckAtOnce) {
    http.Serve(testsupport::kCampaignsPath, {500, "failed"});
    LoadMainGame();
    Advance(2.1);
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return Shown(Manager().serverErrorMsgPopup); }));
    // Replaces the answer on the same path before the retry, so the second request succeeds.
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});

    Check().RecallAutoUpdate();
    // Checked without stepping the loop: the popup must close and the canvas open within the call
    // itself.
    EXPECT_FALSE(Shown(Manager().serverErrorMsgPopup));
    EXPECT_TRUE(Shown(Check().autoUpdateCanvasGO));
    // One failed request plus one retry. No digest was stored before, so the successful answer
    // only stores its own and no download adds a third.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return CampaignRequests() == 2; }));
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !Shown(Check().autoUpdateCanvasGO); }));
    EXPECT_TRUE(testsupport::StepUntil(loop, [&] { return io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs) == Digest(); }));
}

class NoContentServer : public testsupport::MainGameFixture {
protected:
    // Runs after the base fixture's constructor and before the test body loads the scene, so the
    // scene starts with the reset settings and the reloaded preferences.
    NoContentServer() {
        io::BuildSettings::Reset();
        io::Prefs::Reload();
    }
};

TEST_F(NoContentServer, NoCheckNoAlertAndTheBuiltInContentIsPlayable) {
    LoadMainGame();
    // Longer than the 2.1 the other tests advance before waiting for the first request, so a check
    // would have had time to begin.
    Advance(3);
    auto* check = engine::FindObjectOfType<AutoUpdateFromApiCtrl>(true);
    EXPECT_FALSE(check->autoUpdateCanvasGO->activeSelf());
    EXPECT_FALSE(UpdateDataParser::Instance->needToCheckAPIData);
    EXPECT_FALSE(UpdateAPIManager::Instance->apiAlertSignGO->activeSelf());
    // Asks for the key itself, as reading the value could not tell an absent digest from an empty
    // one.
    EXPECT_FALSE(io::Prefs::HasKey(AutoUpdateFromApiCtrl::kHashSumPrefs));
    EXPECT_TRUE(log.Contains("$$$# No need to update"));
}

}  // namespace
