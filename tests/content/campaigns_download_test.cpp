// The campaigns download: the game's campaigns kept, the stored copy and selection replaced, the end
// event raised once; every failure leaving the stored content and the document in memory as they were.
#include <gtest/gtest.h>

#include <vector>

#include "content/AutoUpdateFromApiCtrl.h"
#include "content/CampaignsFilter.h"
#include "content/InterfaceText.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/ui/Focus.h"
#include "room/LobbyManager.h"
#include "tests/content/content_fixture.h"

namespace {

using testsupport::CampaignsDocument;

// Keeps the document's order, which matters because the first campaign becomes the selected one. A
// campaign without a name is listed as an empty string.
std::vector<std::string> Names(const CampaignsUpdateData& document) {
    std::vector<std::string> names;
    for (const auto& c : document.campaigns) names.push_back(c.name.value_or(""));
    return names;
}

// Both comparisons are exact and case-sensitive. "a" and "f" pass; "b" has another model, "c"
// writes the game in lower case, "d" lists no games and "e" writes the model in lower case. One
// matching entry in the games list is enough, as "a" shows.
TEST(CampaignsFilter, KeepsExactlyTheGamesModelAndName) {
    const std::string answer = R"({"campaigns":[
        {"name":"a","distributionModel":"B2B","compatibleGames":["Other","Corvask 10"]},
        {"name":"b","distributionModel":"B2C","compatibleGames":["Corvask 10"]},
        {"name":"c","distributionModel":"B2B","compatibleGames":["corvask 10"]},
        {"name":"d","distributionModel":"B2B"},
        {"name":"e","distributionModel":"b2b","compatibleGames":["Corvask 10"]},
        {"name":"f","distributionModel":"B2B","compatibleGames":["Corvask 10"],"unknownKey":1}]})";
    const auto kept = content::FilterCampaigns(answer, "B2B", "Corvask 10");
    ASSERT_TRUE(kept.error.empty()) << kept.error;
    EXPECT_EQ(Names(*kept.document), (std::vector<std::string>{"a", "f"}));
    // Counts the campaigns in the answer before filtering, so 6 although only 2 are kept.
    EXPECT_EQ(kept.receivedCount, 6u);
    // The JSON is written from the parsed document, so a key that the model does not know is lost
    // even in a campaign that is kept.
    EXPECT_EQ(kept.indentedJson.find("unknownKey"), std::string::npos);
    EXPECT_NE(kept.indentedJson.find("\n  \"campaigns\": ["), std::string::npos) << "written indented";
}

// What counts is a list of objects under "campaigns", with the key's first letter in either case.
// An empty list is still a document, while an absent key, null, an object or a list of numbers is
// an error.
TEST(CampaignsFilter, AnswersThatAreNotACampaignsDocument) {
    const struct {
        const char* answer;
        bool document;
    } cases[] = {
        {R"({"Campaigns":[]})", true}, {R"({"campaigns":[]})", true},  {"<html>Bad gateway</html>", false},
        {R"([])", false},              {R"({})", false},               {R"({"campaigns":null})", false},
        {R"({"campaigns":{}})", false}, {R"({"campaigns":[1]})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(content::FilterCampaigns(c.answer, "B2C", "Quillora").error.empty(), c.document) << c.answer;
}

// Records every end event from construction on, so a test can check how often the event was raised
// as well as what it carried.
class CampaignsDownload : public testsupport::ContentFixture {
protected:
    CampaignsDownload() {
        // The event is static and belongs to no scene, so the handler can be added before the
        // scene is loaded and survives an in-app restart.
        token = UpdateDataParser::onUpdateFinished.Add([this](bool ok, const std::string& text) {
            ends.push_back({ok, text});
        });
    }
    ~CampaignsDownload() override {
        // The handler captures this fixture, and the static event outlives it; left in place, it
        // would write into a destroyed object in the next test.
        UpdateDataParser::onUpdateFinished.Remove(token);
        // Ends a reachability that a test has forced; otherwise later tests would also run without
        // a network.
        device::NetworkReachability::Force(std::nullopt);
    }
    // The scene without its start-up check, so only the download under test asks the server.
    void LoadScene() {
        LoadMainGame();
        engine::Destroy(engine::FindObjectOfType<AutoUpdateFromApiCtrl>(true));
        // Lets the destruction take effect before the test goes on.
        Frame();
    }
    // Starts the download and steps the loop until an end event has come, whether success or
    // failure; false means that none came in time. The list is not emptied here, so a second call
    // in the same test would return at once.
    bool Download() {
        Loader().DownloadCampainsUpdData();
        return testsupport::StepUntil(loop, [&] { return !ends.empty(); });
    }
    std::filesystem::path Root() const { return data / "UpdateData"; }

    // The two values of one end event: whether the download succeeded, and the text passed along.
    struct End {
        bool ok;
        std::string text;
    };
    std::vector<End> ends;
    engine::EventToken token = 0;
};

// The stored selection starts as Meadow and "ro", so the expected Harbour and "en" can only come
// from the download. Of the campaigns served, Forest is not for this game and must be absent from
// both memory and storage.
TEST_F(CampaignsDownload, StoresTheGamesCampaignsAndSelectsTheFirst) {
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    io::Prefs::SetString("SelectedCampaignPrefs", "Meadow");
    io::Prefs::SetString("SelectedLanguagePrefs", "ro");
    LoadScene();

    ASSERT_TRUE(Download());

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].ok);
    // The event carries the whole answer, because the digest is taken from the text as the server
    // sent it; a digest of the filtered copy would differ at the next check.
    EXPECT_EQ(ends[0].text, CampaignsDocument()) << "the answer as received, not the filtered one";
    EXPECT_EQ(Names(*Loader().campaignsUpdateDataObj()), (std::vector<std::string>{"Harbour", "Meadow"}));
    const auto stored = io::Files::ReadAll(Root() / "api_json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("Forest"), std::string::npos);
    EXPECT_EQ(io::Files::ReadAll(Root() / "CampaingsNamesAndIds.json").value_or(""), R"({"Harbour":11,"Meadow":13})");
    EXPECT_EQ(io::Prefs::GetString("SelectedCampaignPrefs"), "Harbour");
    EXPECT_EQ(io::Prefs::GetString("SelectedLanguagePrefs"), "en");
    EXPECT_EQ(io::Prefs::GetString("DownloadStatus"), "Successful");
    // The id follows the first kept campaign: Harbour is 11 in the names file above.
    EXPECT_EQ(Manager().campaignID, 11);
    EXPECT_FALSE(Manager().isDownloadingNow);
    EXPECT_TRUE(Shown(Manager().restartScreen));
}

// The interface texts are reloaded by the download, and the right-to-left display follows the language the
// download selects: Arabic on before, the first campaign's English after.
TEST_F(CampaignsDownload, TheRightToLeftDisplayFollowsTheDownloadedSelection) {
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    io::Prefs::SetString("SelectedLanguagePrefs", "ar");
    LoadScene();
    Advance(8);  // the translators are attached and switched on, 7 s after the start
    ASSERT_TRUE(log.Contains("SetTranslatorsActive: True"));
    // Drops the "True" line from the start, so the log below holds only what the download caused.
    log.Clear();

    ASSERT_TRUE(Download());
    EXPECT_EQ(io::Prefs::GetString("SelectedLanguagePrefs"), "en");
    EXPECT_TRUE(log.Contains("SetTranslatorsActive: False"));
}

// One way for a download to fail. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct Failure {
    const char* name;
    int status;  // 0: the server does not listen
    const char* body;
};

class DownloadFailures : public CampaignsDownload, public ::testing::WithParamInterface<Failure> {};

// Sets up a complete earlier download, lets the new one fail, and then compares files, preferences
// and the document in memory with the state before. All causes have to end the same way, including
// a single end event with an empty text.
TEST_P(DownloadFailures, EndAlikeAndChangeNothing) {
    const Failure& c = GetParam();
    const std::string earlier = R"({"campaigns":[{"id":5,"name":"Kept","questions":[{"id":1}]}]})";
    // Written before the scene loads, so that the start finds and loads it like content from an
    // earlier session.
    io::Files::WriteAll(Root() / "api_json", earlier);
    io::Files::WriteAll(Root() / "Questions/Kept/en/Question.json", "{}");
    io::Prefs::SetString("SelectedCampaignPrefs", "Kept");
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    io::Prefs::SetString("DownloadStatus", "Successful");
    if (c.status)
        http.Serve(testsupport::kCampaignsPath, {c.status, c.body});
    else
        http.Shut();
    LoadScene();
    Advance(1.5);  // the stored copy is loaded

    ASSERT_TRUE(Download());
    // Gives late steps time to run, so that a delayed write or a second end event would be noticed
    // below.
    Advance(0.5);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].ok);
    EXPECT_EQ(ends[0].text, "");
    EXPECT_EQ(Names(*Loader().campaignsUpdateDataObj()), std::vector<std::string>{"Kept"});
    EXPECT_EQ(io::Files::ReadAll(Root() / "api_json").value_or(""), earlier);
    EXPECT_TRUE(io::Files::Exists(Root() / "Questions/Kept/en/Question.json"));
    EXPECT_EQ(io::Prefs::GetString("SelectedCampaignPrefs"), "Kept");
    EXPECT_EQ(io::Prefs::GetString("SelectedLanguagePrefs"), "en");
    // The status has to return to its earlier value. If it stayed at "Downloading", the next start
    // would report an interrupted download although the old content is intact.
    EXPECT_EQ(io::Prefs::GetString("DownloadStatus"), "Successful");
    EXPECT_FALSE(Manager().isDownloadingNow);
    // Both running flags must be cleared on failure too, or later requests would be ignored as
    // duplicates.
    EXPECT_FALSE(Loader().IsDownloadRunning());
    EXPECT_TRUE(Shown(Manager().serverErrorMsgPopup));
    EXPECT_TRUE(Shown(Manager().closeServerErrorPopupBtn));
    EXPECT_FALSE(Shown(Manager().retryFromServerErrorPopupBtn));
    EXPECT_FALSE(Shown(Manager().restartScreen));
    EXPECT_TRUE(log.Contains("!!! Server Error in UpdateDataParser!!!"));
}

// The cases fail at successive stages: the HTTP status or connection, the parsing, the filter for
// this game, and the check of names. In the last one all three campaigns pass the filter, but
// "../evil", the empty name and "a/b" are each refused, which leaves nothing to store.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadFailures,
                         ::testing::Values(Failure{"InternalServerError", 500, "oops"},
                                           Failure{"NotFound", 404, "none"}, Failure{"NotListening", 0, ""},
                                           Failure{"NotJson", 200, "<html>Bad gateway</html>"},
                                           Failure{"NoCampaignList", 200, R"({"campaigns":null})"},
                                           Failure{"NoCampaignOfThisGame", 200,
                                                   R"({"campaigns":[{"name":"x","distributionModel":"B2C","compatibleGames":["Other"]}]})"},
                                           Failure{"OnlyANamelessCampaign", 200,
                                                   R"({"campaigns":[{"distributionModel":"B2C","compatibleGames":["Quillora"]}]})"},
                                           Failure{"OnlyUnsafeNames", 200, R"({"campaigns":[
                                               {"name":"../evil","distributionModel":"B2C","compatibleGames":["Quillora"]},
                                               {"name":"","distributionModel":"B2C","compatibleGames":["Quillora"]},
                                               {"name":"a/b","distributionModel":"B2C","compatibleGames":["Quillora"]}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignsDownload, ThePopupShowsTheErrorAsPlainCappedText) {
    http.Serve(testsupport::kCampaignsPath, {503, "busy"});
    LoadScene();
    ASSERT_TRUE(Download());
    // A reference to the label's text, read before the clock moves on.
    const std::string& shown = Manager().serverErrorMsgTxt->text;
    EXPECT_NE(shown.find("(HTTP/1.1 503 Service Unavailable)"), std::string::npos) << shown;
    EXPECT_EQ(Manager().StatusLabel()->text, "Server Error.");
    // Just past the 3 s after which the status label is emptied.
    Advance(3.1);
    EXPECT_EQ(Manager().StatusLabel()->text, "") << "emptied 3 s later";
    EXPECT_TRUE(Shown(Manager().finishedTextGO));
}

// An unsafe-named first campaign and an unsafe language of the good one are dropped; the good campaign is the
// selection, and its other translation lists lose the dropped language, so they stay paired by position.
TEST_F(CampaignsDownload, UnsafeNamesAreDroppedAndTheGoodCampaignIsSelected) {
    // The unwanted language stands first in three lists: the campaign's, the question's and the
    // category's. Dropping it from only one of them would shift that list against the others.
    http.Serve(testsupport::kCampaignsPath, {200, R"({"campaigns":[
 {"id":7,"name":"../evil","distributionModel":"B2C","compatibleGames":["Quillora"],"translations":[{"language":"en"}],
  "questions":[{"id":1,"translations":[{"language":"en","text":"evil"}],"category":{"id":1,"name":"Sea"}}]},
 {"id":8,"name":"Good","distributionModel":"B2C","compatibleGames":["Quillora"],
  "translations":[{"language":"../x"},{"language":"en"}],
  "questions":[{"id":2,"translations":[{"language":"../x","text":"x"},{"language":"en","text":"good"}],
   "category":{"id":3,"name":"Sea","translations":[{"language":"../x","name":"X"},{"language":"en","name":"Sea-en"}]}}]}
]})"});
    LoadScene();

    ASSERT_TRUE(Download());

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].ok);
    EXPECT_EQ(Names(*Loader().campaignsUpdateDataObj()), std::vector<std::string>{"Good"});
    EXPECT_EQ(Loader().campaignNames, std::vector<std::string>{"Good"});
    EXPECT_EQ(io::Prefs::GetString("SelectedCampaignPrefs"), "Good");
    EXPECT_EQ(io::Prefs::GetString("SelectedLanguagePrefs"), "en");
    // Only the good campaign is listed, and its id 8 becomes the campaign id; the id 7 of the
    // dropped first entry must not be carried over.
    EXPECT_EQ(io::Files::ReadAll(Root() / "CampaingsNamesAndIds.json").value_or(""), R"({"Good":8})");
    EXPECT_EQ(Manager().campaignID, 8);
    EXPECT_EQ(io::Files::ReadAll(Root() / "api_json").value_or("").find("../"), std::string::npos);
    // The English question file must hold the English category name. After the drop, "en" is at
    // position 0 in each list; a category list that still had its first entry would give "X" there
    // instead of "Sea-en".
    const std::string questions = io::Files::ReadAll(Root() / "Questions/Good/en/Question.json").value_or("");
    EXPECT_NE(questions.find("\"Sea-en\""), std::string::npos) << questions;
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "evil"));
    EXPECT_TRUE(log.Contains("Skipping the campaign \"../evil\""));
    EXPECT_TRUE(log.Contains("Skipping the language \"../x\""));
}

// Both ways out of a reset to default content behave alike: after the in-app restart, as after a relaunch, no
// campaign is left to list or select and the missing-content alert shows.
TEST_F(CampaignsDownload, ResetToDefaultThenRestartFindsNoCampaign) {
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    LoadScene();
    ASSERT_TRUE(Download());
    // Read before the reset, to show that the reset leaves it alone.
    const std::string digest = io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs);
    // The download has already shown this screen. It is hidden so that the check after
    // SetToDefault proves that the reset shows it again.
    ui::SetActive(Manager().restartScreen, false);

    Loader().SetToDefault();
    EXPECT_TRUE(Shown(Manager().restartScreen));
    // The files are checked only after a short wait, as their removal need not be finished when
    // the call returns.
    Advance(0.1);
    EXPECT_FALSE(io::Files::Exists(Root() / "api_json"));
    EXPECT_FALSE(io::Files::Exists(Root() / "Questions"));
    EXPECT_FALSE(io::Files::Exists(Root() / "CampaingsNamesAndIds.json"));
    for (const char* key : {"SelectedCampaignPrefs", "SelectedLanguagePrefs", "DownloadStatus"})
        EXPECT_FALSE(io::Prefs::HasKey(key)) << key;
    EXPECT_EQ(io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs), digest) << "the digest stays";
    EXPECT_TRUE(Loader().campaignsUpdateDataObj()->campaigns.empty());
    EXPECT_TRUE(Loader().campaignNames.empty());

    // A reference that becomes empty when the old manager is destroyed. The wait below needs it:
    // Instance alone could still be the old manager, and the checks would then run before the
    // restart.
    const engine::Ref<UpdateAPIManager> before = UpdateAPIManager::Instance;
    Manager().RestartApplication();
    ASSERT_TRUE(RunUntil([&] { return !before && UpdateAPIManager::Instance; }, 10));
    Advance(0.5);
    EXPECT_TRUE(Loader().needToCheckAPIData);
    EXPECT_TRUE(Shown(Manager().apiAlertSignGO));
    EXPECT_EQ(Manager().campaignErrorMsgTxt->text, content::InterfaceText("noCampaignErrorTxt"));
    // Opening the menu with nothing to list must leave the drop-down empty and must not write a
    // selection back into the preferences.
    Manager().ClickOpenContentChangeMenu();
    EXPECT_TRUE(Manager().campaignDropDown->options.empty());
    EXPECT_FALSE(io::Prefs::HasKey("SelectedCampaignPrefs"));
}

// Restart tapped in the frame the restart screen shows: the next start-up check finds the document's digest.
TEST_F(CampaignsDownload, ARestartAtOnceAfterADownloadKeepsItsDigest) {
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    // An outdated digest, so that the equality below shows that the download replaced it.
    io::Prefs::SetString(AutoUpdateFromApiCtrl::kHashSumPrefs, "0123");
    LoadScene();
    ASSERT_TRUE(Download());
    ASSERT_TRUE(Shown(Manager().restartScreen));
    // Checked without stepping another frame: the digest has to be stored by the time the restart
    // screen shows, since the player can tap it at once.
    EXPECT_EQ(io::Prefs::GetString(AutoUpdateFromApiCtrl::kHashSumPrefs),
              AutoUpdateFromApiCtrl::CalculateMD5FromString(CampaignsDocument()));

    Manager().RestartApplication();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Last Download was successful. No need to download again!"); }, 10));
    // The second request is the check after the restart. Its answer has the same digest, so no
    // download follows and the number of end events stays at 1.
    EXPECT_EQ(CampaignRequests(), 2u) << "the download and the next start's check";
    EXPECT_EQ(ends.size(), 1u);
}

// Three requests in a row, two direct and one through the confirmation. The first runs; each of
// the other two logs a line, hence the count of 2, and neither reaches the server.
TEST_F(CampaignsDownload, ASecondRequestWhileOneRunsIsIgnored) {
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    LoadScene();
    Loader().DownloadCampainsUpdData();
    Loader().DownloadCampainsUpdData();
    Loader().DownloadConfirmationInputResult(true);
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !ends.empty(); }));
    // Time for a queued or repeated download to show itself before the requests are counted.
    Advance(1);
    EXPECT_EQ(CampaignRequests(), 1u);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(log.Count("A campaigns download is already running"), 2);
}

// The network goes away while the start-up check's popup is open. The panel has to replace the
// canvas, and since no download was under way, no end event may come.
TEST_F(CampaignsDownload, WithoutNetworkThePanelShowsAndTheStartUpCanvasCloses) {
    // Differs from the digest of the document served, so the check finds new content and opens its
    // popup.
    io::Prefs::SetString(AutoUpdateFromApiCtrl::kHashSumPrefs, "0123");
    http.Serve(testsupport::kCampaignsPath, {200, CampaignsDocument()});
    // Loads the scene directly, because LoadScene would destroy the start-up check that this test
    // needs.
    LoadMainGame();
    auto* check = engine::FindObjectOfType<AutoUpdateFromApiCtrl>(true);
    Advance(2.1);
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return Shown(check->autoUpdatePopupGO); }));
    // Holds until the fixture's destructor lifts it.
    device::NetworkReachability::Force(device::Reachability::NotReachable);
    Advance(0.2);

    EXPECT_TRUE(Shown(LobbyManager::Instance->noInternetPanel));
    EXPECT_FALSE(Shown(check->autoUpdateCanvasGO));
    EXPECT_TRUE(log.Contains("Check Your Internet Connection"));
    // The one request is the check's own; losing the network starts no further one.
    EXPECT_EQ(CampaignRequests(), 1u);
    EXPECT_TRUE(ends.empty());
}

// A status still at "Downloading" when the game starts means that the last download did not reach
// its end. The stored copy and the selection are both in order here, so the error can only come
// from the status.
TEST_F(CampaignsDownload, AnInterruptedDownloadIsReportedAtTheNextStart) {
    io::Files::WriteAll(Root() / "api_json", R"({"campaigns":[{"id":5,"name":"Kept","questions":[{"id":1}]}]})");
    io::Prefs::SetString("SelectedCampaignPrefs", "Kept");
    io::Prefs::SetString("DownloadStatus", "Downloading");
    LoadScene();
    Advance(0.1);
    EXPECT_TRUE(Loader().needToCheckAPIData);
    EXPECT_EQ(Manager().campaignErrorMsgTxt->text,
              "Error: Campaign Data not downloaded properly last time. Download again!");
}

}  // namespace
