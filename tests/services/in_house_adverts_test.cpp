// In-house adverts: the list made from a campaign's tips, the order of the shows, the refusals of ShowAd, the
// advert store and the canvas while an advert is on screen.
#include <gtest/gtest.h>

#include <set>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/Canvas.h"
#include "scenes/AdvertCanvas.h"
#include "services/AdMediaStore.h"
#include "services/AdsListBuilder.h"
#include "services/InternalAdsCtrl.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestVideo.h"

namespace {

// Fills the whole picture with one value, since the tests look at its size and not at its content.
// The encoded bytes are copied into a std::string, the form in which a served response takes its
// body.
std::string PngOf(int width, int height) {
    media::Texture picture(width, height);
    for (auto& texel : picture.pixels) texel = 200;
    const auto png = media::EncodePng(picture);
    return {png.begin(), png.end()};
}

// "Alpha" (adverts on; in "en" three text tips, an empty text tip, a video tip, an empty video link, a picture
// tip and one without a link), "Beta" (adverts off, one text tip) and "../Gamma" (adverts on, a picture tip).
std::string CampaignsCopy(const std::string& media) {
    // The raw literal is closed and reopened around each use of media, so the base goes into the
    // link as it stands and each file name brings its own slash. With a base ending in /media the
    // video link ends in /media/clip.mkv, the path under which ServeVideo puts the file.
    return R"({"campaigns":[
 {"id":1,"name":"Alpha","adsActive":true,
  "textTips":[{"translations":[{"language":"en","text":"A"},{"language":"ro","text":"A-ro"}]},
              {"translations":[{"language":"en","text":"B"}]},
              {"translations":[{"language":"en","text":"C"}]},
              {"translations":[{"language":"en","text":""}]}],
  "videoTips":[{"name":"v","translations":[{"language":"en","video":")" + media + R"(/clip.mkv"}]},
               {"name":"w","translations":[{"language":"en","video":""}]}],
  "imageTips":[{"name":"i","translations":[{"language":"en","image":")" + media + R"(/poster.png"}]},
               {"name":"j","translations":[{"language":"en","image":""}]}]},
 {"id":2,"name":"Beta","adsActive":false,"textTips":[{"translations":[{"language":"en","text":"Beta says"}]}]},
 {"id":3,"name":"../Gamma","adsActive":true,
  "imageTips":[{"name":"g","translations":[{"language":"en","image":")" + media + R"(/poster.png"}]}]}
]})";
}

// The body of the constructor needs the temporary data folder and the server, which as members are
// made before it runs. Members go in reverse order, so the server ends before the data folder
// does.
class InHouseAdverts : public testsupport::EngineFixture {
protected:
    InHouseAdverts() {
        io::Prefs::Reload();
        io::Prefs::SetString("SelectedCampaignPrefs", "Alpha");
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
        http.Serve("/media/poster.png", {200, PngOf(40, 20), "image/png"});
        // A leftover of an earlier run, put there before the components exist, so the list test
        // can check that the start removes its folder.
        io::Files::WriteAll(data / "Ads" / "Old" / "en" / "adimg0.png", "left from the last run");
        {
            // The inner block bounds the life of this object: the managers and the canvas are put
            // together, and the canvas has been connected to ads, before it is destroyed and the
            // first Frame runs.
            engine::MainLoop::AwakeDeferral building;
            auto* scene = engine::GameObject::Create("Managers");
            manager = scene->AddComponent<UpdateAPIManager>();
            parser = scene->AddComponent<UpdateDataParser>();
            ads = scene->AddComponent<InternalAdsCtrl>();
            auto* canvas = engine::GameObject::Create("MainCanvas");
            canvas->AddComponent<ui::Canvas>();
            scenes::BuildAdvertCanvas(*canvas, *ads);
        }
        Frame();
    }
    // Stores the campaigns copy and loads it as the campaign loader does after a download.
    void StoreCampaigns() {
        // The file must be written first, because the parser call below takes no document and has
        // to find the stored one.
        ASSERT_TRUE(io::Files::WriteAll(manager->allApiFilePath, CampaignsCopy(http.Url("/media"))));
        parser->ReadDataFromDownloadedCampaignData();
    }
    // Steps until an advert is ready (downloads take real time).
    void UntilReady() { ASSERT_TRUE(testsupport::StepUntil(loop, [this] { return ads->IsAdsReady(); })); }
    // Serves a test video of 20 frames as the video tip's file.
    void ServeVideo() {
        io::TempDir folder("advert-video");
        ASSERT_TRUE(io::Files::CreateDirectories(folder.Path()));
        ASSERT_TRUE(testsupport::EncodeTestVideo(folder / "clip.mkv", {}));
        // The body is read into memory here, so the served video does not depend on the folder,
        // which is local to this method.
        http.Serve("/media/clip.mkv", {200, io::Files::ReadAll(folder / "clip.mkv").value_or(""), "video/x-matroska"});
    }
    // Builds the list (11 s after the start) and waits for the first load.
    void BuildList() {
        // An ASSERT inside a helper leaves only that helper. Wrapping the call makes a failure end
        // this method too, and the tests wrap BuildList for the same reason.
        ASSERT_NO_FATAL_FAILURE(StoreCampaigns());
        Advance(11.1);
        ASSERT_NO_FATAL_FAILURE(UntilReady());
    }
    // A null reference counts as hidden: a missing element fails an expected show without being
    // dereferenced, but it satisfies an expected hide.
    bool Shows(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    bool Shows(engine::Component* component) const { return component && component->gameObject().activeSelf(); }

    io::TempDataFolder data;
    testsupport::LocalHttpServer http;
    UpdateAPIManager* manager = nullptr;
    UpdateDataParser* parser = nullptr;
    InternalAdsCtrl* ads = nullptr;
};

// Compares the whole list as strings of campaign, language, type and id, so a wrong order, an
// extra advert and a missing one all fail the same comparison.
TEST_F(InHouseAdverts, ListTakesTipsInCampaignOrderAndSkipsEmptyTextsAndVideoLinks) {
    ASSERT_NO_FATAL_FAILURE(ServeVideo());
    ASSERT_NO_FATAL_FAILURE(BuildList());
    std::vector<std::string> made;
    for (const auto& ad : ads->adsList().adsList)
        made.push_back(ad->campaignName + " " + ad->language + " " + ToString(ad->type) + " " + ad->id);
    // An id is made of the positions of campaign, tip and translation, each from 0: the Romanian
    // "A-ro" is 0-0-1. Tips are counted per type, so 0-0-0 stands once each for text, video and
    // image. The empty text 0-3-0 and the empty video link 0-1-0 are left out, while the image tip
    // without a link stays as 0-1-0. Beta is listed although its adverts are off, since that
    // setting is applied in ShowAd.
    const std::vector<std::string> expected = {
        "Alpha en TEXT_AD 0-0-0",  "Alpha ro TEXT_AD 0-0-1",  "Alpha en TEXT_AD 0-1-0", "Alpha en TEXT_AD 0-2-0",
        "Alpha en VIDEO_AD 0-0-0", "Alpha en IMAGE_AD 0-0-0", "Alpha en IMAGE_AD 0-1-0", "Beta en TEXT_AD 1-0-0",
        "../Gamma en IMAGE_AD 2-0-0"};
    EXPECT_EQ(made, expected);
    EXPECT_FALSE(io::Files::Exists(data / "Ads" / "Old")) << "the store is wiped at every start";
}

// With Alpha and "en" selected there are six candidates: three texts, one video and two images.
// Each is shown once in list order; then all are level at one show and the seventh turn goes back
// to "A". The Romanian translation and the other campaigns never take a turn.
TEST_F(InHouseAdverts, ShowsTakeTheLeastShownCandidateInListOrderAndPauseTheQuizFor15Seconds) {
    ASSERT_NO_FATAL_FAILURE(ServeVideo());
    ASSERT_NO_FATAL_FAILURE(BuildList());
    int showed = 0, closed = 0;
    const auto showedToken = InternalAdsCtrl::onAdShowed.Add([&](AdType) { ++showed; });
    const auto closedToken = InternalAdsCtrl::onAdClosed.Add([&](AdType) { ++closed; });
    // The sprite before any show, kept so that a fetched picture can be told from the one the
    // canvas started with.
    const auto firstPicture = ads->adImg->sprite;
    struct Shown {
        AdType type;
        const char* text;  // on the text label
        bool picture;      // the fetched picture as the image element's sprite
    };
    // The second image advert has no link of its own, yet its row also expects the 40 by 20 sprite
    // on the image element.
    const Shown order[] = {{AdType::TEXT_AD, "A", false},  {AdType::TEXT_AD, "B", false},
                           {AdType::TEXT_AD, "C", false},  {AdType::VIDEO_AD, "", false},
                           {AdType::IMAGE_AD, "", true},   {AdType::IMAGE_AD, "", true},
                           {AdType::TEXT_AD, "A", false}};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        const Shown& expected = order[i];
        // ShowAd refuses while nothing is loaded, so each turn waits for the next advert. On the
        // first turn BuildList has already waited.
        ASSERT_NO_FATAL_FAILURE(UntilReady());
        ads->ShowAd();
        EXPECT_TRUE(ads->IsAdActive()) << "on screen from the first step, so the quiz waits at once";
        Frame();
        ASSERT_TRUE(ads->IsAdActive());
        EXPECT_EQ(ads->currentAd()->type, expected.type);
        // The three checks together demand that exactly the element for the advert's type is
        // visible and that the other two are hidden, also after a change of type between turns.
        EXPECT_EQ(Shows(ads->adText.get()), expected.type == AdType::TEXT_AD);
        EXPECT_EQ(Shows(ads->adImg.get()), expected.type == AdType::IMAGE_AD);
        EXPECT_EQ(Shows(ads->videoAdTextureGO), expected.type == AdType::VIDEO_AD);
        if (expected.type == AdType::TEXT_AD) {
            EXPECT_EQ(ads->adText->text, expected.text);
        }
        if (expected.type == AdType::VIDEO_AD) {
            EXPECT_TRUE(ads->AdMediaPlayer()->isPlaying());
        }
        if (expected.picture) {
            ASSERT_TRUE(ads->adImg->sprite);
            EXPECT_NE(ads->adImg->sprite, firstPicture);
            EXPECT_EQ(ads->adImg->sprite->rect.width, 40);
            EXPECT_EQ(ads->adImg->sprite->rect.height, 20);
        }
        // Asks again while the advert is on screen. The totals of 7 after the loop show that such
        // refused calls raise no event.
        ads->ShowAd();
        EXPECT_TRUE(log.Contains("Can't to show a new interstitial because a previous one is still running"));
        // One frame and 14.8 s stay short of the 15 s; the further 0.3 s brings the time past 15.1
        // s, so the advert has to close between the two checks.
        Advance(14.8);
        EXPECT_TRUE(ads->IsAdActive()) << "an advert stays 15 s";
        Advance(0.3);
        EXPECT_FALSE(ads->IsAdActive());
        EXPECT_FALSE(ads->AdMediaPlayer()->isPlaying()) << "a hidden advert's video is paused";
    }
    EXPECT_EQ(showed, 7);
    EXPECT_EQ(closed, 7);
    // The events belong to the class and outlive this test, while the handlers refer to its local
    // counters, so they have to be removed before those go.
    InternalAdsCtrl::onAdShowed.Remove(showedToken);
    InternalAdsCtrl::onAdClosed.Remove(closedToken);
}

// Goes through three refusals in turn: no campaigns document, a document but no loaded advert, and
// a loaded advert of a campaign whose adverts are off.
TEST_F(InHouseAdverts, ShowAdRefusesWithItsLogLineAndChangesNothing) {
    ads->ShowAd();
    EXPECT_TRUE(log.Contains("Can't to show a new interstitial because a it's not allowed by campaign settings"))
        << "no campaigns document yet";
    // Without this the last check for the same "not allowed" line would already be met by the
    // first refusal.
    log.Clear();
    ASSERT_NO_FATAL_FAILURE(StoreCampaigns());
    // Alpha allows adverts, but no time has passed for the list to be built, so this call gets as
    // far as the readiness check.
    ads->ShowAd();
    EXPECT_TRUE(log.Contains("Can't to show a new interstitial it's not ready yet"));
    EXPECT_FALSE(ads->IsAdActive());

    // The selection changes before the time moves on, so the first load already picks from Beta.
    io::Prefs::SetString("SelectedCampaignPrefs", "Beta");
    Advance(11.1);
    ASSERT_NO_FATAL_FAILURE(UntilReady());
    EXPECT_EQ(ads->currentAd()->adText, "Beta says");
    ads->ShowAd();
    EXPECT_TRUE(log.Contains("Can't to show a new interstitial because a it's not allowed by campaign settings"));
    EXPECT_FALSE(ads->IsAdActive());
    // A refused show does not use up the loaded advert.
    EXPECT_TRUE(ads->IsAdsReady());
}

TEST_F(InHouseAdverts, SelectionPollLoadsTheNewLanguagesAdvert) {
    ASSERT_NO_FATAL_FAILURE(ServeVideo());
    ASSERT_NO_FATAL_FAILURE(BuildList());
    EXPECT_EQ(ads->currentAd()->adText, "A");
    io::Prefs::SetString("SelectedLanguagePrefs", "ro");
    // The change takes effect within this time without any show. A text advert needs no download,
    // so the new one can be checked at once, with no wait for it.
    Advance(10.1);
    EXPECT_TRUE(log.Contains("CheckForChangingCampaignOrLanguage. Campaign or lang changed -> LoadAd()"));
    ASSERT_TRUE(ads->currentAd());
    EXPECT_EQ(ads->currentAd()->adText, "A-ro");
}

TEST_F(InHouseAdverts, VideoThatCannotBeOpenedShowsThePlaceholderForTheFullTime) {
    // The server answers 200 with a video type, so the download itself succeeds and the failure
    // comes only when the player opens the file.
    http.Serve("/media/clip.mkv", {200, "not a video", "video/x-matroska"});
    ASSERT_NO_FATAL_FAILURE(BuildList());
    // Each round shows one text advert and lets its 15 s run out. After A, B and C have one show
    // each, the video is the first candidate in list order with none.
    for (int shows = 0; shows < 3; ++shows) {  // past the three text adverts
        ads->ShowAd();
        Advance(15.1);
        ASSERT_NO_FATAL_FAILURE(UntilReady());
    }
    ASSERT_EQ(ads->currentAd()->type, AdType::VIDEO_AD);
    ads->ShowAd();
    Frame();
    EXPECT_TRUE(log.Contains("Failed to open video!"));
    // The text label, otherwise hidden for a video advert, carries the placeholder, and the advert
    // still closes on the usual 15 s timer.
    EXPECT_TRUE(Shows(ads->adText.get()));
    EXPECT_EQ(ads->adText->text, "Waiting for the server...");  // the built-in text
    Advance(14.8);
    EXPECT_TRUE(ads->IsAdActive());
    Advance(0.3);
    EXPECT_FALSE(ads->IsAdActive());
}

// The advert still becomes ready, only without its picture: BuildList returns although nothing was
// fetched.
TEST_F(InHouseAdverts, UnsafeCampaignNameGetsNoStoreFolderAndTheAdvertShowsWithoutAPicture) {
    io::Prefs::SetString("SelectedCampaignPrefs", "../Gamma");
    ASSERT_NO_FATAL_FAILURE(BuildList());
    EXPECT_TRUE(log.Contains("Adverts: no store folder for campaign"));
    EXPECT_FALSE(ads->currentAd()->imgAd);
    // Joined to the store path, Ads/../Gamma would end up here, next to the Ads folder instead of
    // below it.
    EXPECT_FALSE(io::Files::Exists(data / "Gamma"));
    // Without a folder the picture is not even requested, although its link is one the server
    // answers.
    EXPECT_EQ(http.RequestCount(), 0u);
}

// ---- The list builder and the store ----

TEST(AdvertIds, PositionsThatUsedToRunTogetherGetTheirOwnIdsAndFiles) {
    // Positions written without a separator would collide: campaign 1, tip 12, translation 0 and
    // campaign 11, tip 2, translation 0 both give 1120. The sizes 12, 13 and 3 are the smallest
    // that hold these positions, and the ids must come out as 1-12-0 and 11-2-0.
    CampaignsUpdateData document;
    document.campaigns.resize(12);
    // With one name for all campaigns, only the positions in the ids can keep the adverts apart.
    for (auto& campaign : document.campaigns) campaign.name = "Same";
    document.campaigns[1].imageTips.resize(13);
    document.campaigns[11].imageTips.resize(3);
    for (auto* tips : {&document.campaigns[1].imageTips, &document.campaigns[11].imageTips})
        for (auto& tip : *tips) tip.translations.push_back({"en", "https://media.test/p.png"});
    std::set<std::string> ids;
    // insert reports false for an id already in the set, so the first duplicate is named in the
    // failure.
    for (const auto& ad : BuildAdsList(document).adsList) EXPECT_TRUE(ids.insert("adimg" + ad->id).second) << ad->id;
    EXPECT_TRUE(ids.count("adimg1-12-0"));
    EXPECT_TRUE(ids.count("adimg11-2-0"));
}

// Uses the store without the advert controller. The fetches are coroutines, so a bare component is
// made to run them.
class AdvertStore : public testsupport::EngineFixture {
protected:
    io::TempDataFolder data;
    testsupport::LocalHttpServer http;
    AdMediaStore store;
    engine::Component* owner = engine::GameObject::Create("Owner")->AddComponent<engine::Component>();
};

// Both fetches are started before any step of the loop, so the second one meets the first still
// under way. Neither the link nor the id has an extension; the expected .mp4 agrees with the
// served type.
TEST_F(AdvertStore, TwoFetchesOfOneVideoShareOneDownload) {
    http.Serve("/clip", {200, std::string(4096, 'v'), "video/mp4"});
    const auto folder = AdMediaStore::FolderFor("Alpha", "en");
    ASSERT_TRUE(folder);
    owner->StartCoroutine(store.FetchVideo(http.Url("/clip"), "advideo0-0-0", *folder));
    owner->StartCoroutine(store.FetchVideo(http.Url("/clip"), "advideo0-0-0", *folder));
    const auto file = *folder / "advideo0-0-0.mp4";
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return io::Files::Exists(file); }));
    // Gives a second request time to reach the server before the count is checked.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(http.RequestCount(), 1u);
    EXPECT_EQ(io::Files::ReadAll(file)->size(), 4096u);
    EXPECT_EQ(*folder, data / "Ads" / "Alpha" / "en");
}

// The first link fails with a 404. The second is answered with a valid picture, but its path has
// no extension, and still no file may appear.
TEST_F(AdvertStore, PictureFetchFailuresAndUnacceptedLinksStoreNothing) {
    http.Serve("/poster.png", {404, "gone"});
    http.Serve("/poster", {200, PngOf(8, 8), "image/png"});
    const auto folder = *AdMediaStore::FolderFor("Alpha", "en");
    const struct {
        const char* path;
        const char* line;
    } cases[] = {{"/poster.png", "DownloadImage error: HTTP/1.1 404"}, {"/poster", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The server is shared by both cases, so each one waits for the count to rise above its
        // own starting value.
        const size_t before = http.RequestCount();
        owner->StartCoroutine(store.FetchPicture(http.Url(c.path), "adimg", folder));
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() > before; }));
        // The request is counted before its answer has been handled; these steps let the fetch
        // finish before the folder is checked.
        for (int i = 0; i < 10; ++i) Frame();
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        EXPECT_FALSE(io::Files::Exists(folder / "adimg.png"));
    }
}

}  // namespace
