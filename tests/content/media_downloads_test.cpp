// Media downloads against a local server: which links are fetched and stored, under which names.
#include <gtest/gtest.h>

#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace contenttest;

// Serves a few pictures and videos from a local HTTP server, runs one of the manager's downloads
// to its end and judges it by the files on disk, the number of requests and the log. The
// constructor registers the answers first, so each test only builds links to them. Picture and
// video links are tried one at a time, then through whole campaign documents, where the target
// folder comes from the campaign's name.
class MediaDownloads : public ContentFixture {
protected:
    MediaDownloads() {
        http.Serve("/p.png", {200, PngBytes(3, 2), "image/png"});
        http.Serve("/p.PNG", {200, PngBytes(3, 2), "image/png"});
        http.Serve("/p.gif", {200, PngBytes(3, 2), "image/gif"});
        http.Serve("/pic", {200, JpegBytes(4, 4), "image/jpeg"});
        http.Serve("/v.mp4", {200, std::string(3000, 'v'), "video/mp4"});
    }
    // Build settings are static, so an override made in one test would otherwise still hold in the
    // next.
    ~MediaDownloads() override { io::BuildSettings::Reset(); }
    std::string Folder() const { return Root() + "/media/"; }
};

// The text in what becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct LinkCase {
    const char* what;
    std::string path;  // on the local server
    size_t requests;
    bool stored;
};

class PictureLinks : public MediaDownloads, public ::testing::WithParamInterface<LinkCase> {};

// The link's text decides, not the answer. "/p.PNG" returns real PNG bytes and stores nothing,
// while "/pic?as=.png" returns JPEG bytes and still ends as a PNG in 7.png.
TEST_P(PictureLinks, StoredOnlyWithAPictureMarker) {
    const LinkCase& c = GetParam();
    // An empty path is passed on as an empty link instead of being joined to the server's address,
    // and must cause no request.
    RunToEnd(manager->DownloadImage(c.path.empty() ? "" : http.Url(c.path), "7", Folder()));
    EXPECT_EQ(http.RequestCount(), c.requests);
    EXPECT_EQ(IsPng(Folder() + "7.png"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLinks,
    ::testing::Values(LinkCase{"Png", "/p.png", 1, true}, LinkCase{"UpperCaseMarker", "/p.PNG", 1, false},
                      LinkCase{"OtherFormat", "/p.gif", 1, false}, LinkCase{"MarkerInTheQuery", "/pic?as=.png", 1, true},
                      LinkCase{"EmptyLink", "", 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A picture is named after the character's code less one: "5" gives 4.png and "12" gives 11.png.
// The empty code of B also stops C, whose "3" would have given 2.png, but Beta is still processed.
TEST_F(MediaDownloads, CharacterWithoutCodeEndsItsCampaignsPictures) {
    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData campaign;
    campaign.name = "Alpha";
    campaign.characters = {Character("A", "5", http.Url("/p.png"), {}), Character("B", "", http.Url("/p.png"), {}),
                           Character("C", "3", http.Url("/p.png"), {})};
    CampaignData other;
    other.name = "Beta";
    other.characters = {Character("D", "12", http.Url("/p.png"), {}), Character("E", "x", http.Url("/p.png"), {})};
    document->campaigns = {campaign, other};
    RunToEnd(manager->DownloadCharacterImages(document));
    EXPECT_TRUE(IsPng(Root() + "/CharactersImgs/Alpha/4.png"));
    EXPECT_FALSE(io::Files::Exists(Root() + "/CharactersImgs/Alpha/2.png"));
    EXPECT_TRUE(IsPng(Root() + "/CharactersImgs/Beta/11.png"));
    EXPECT_EQ(http.RequestCount(), 2u);
    EXPECT_TRUE(log.Contains("Skipping the character \"E\""));
}

TEST_F(MediaDownloads, CommonMediaSkipsEmptyAndServerSideLinks) {
    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData campaign;
    campaign.name = "Alpha";
    campaign.translations = {Language("en")};
    campaign.translations[0].logo = http.Url("/p.png");
    // The marker stands in the query, so the server could answer this link. The missing file and
    // the count of two show that it was never requested.
    campaign.translations[0].backgroundVideo = http.Url("/v.mp4?tutorVidServerSide.mp4");
    campaign.translations[0].clientTutorialVideo = http.Url("/v.mp4");
    document->campaigns = {campaign};
    RunToEnd(manager->DownloadUIImagesVideos(document));
    const std::string folder = Root() + "/CampaignsCommonMedia/Alpha/en/";
    EXPECT_TRUE(IsPng(folder + "Logo.png"));
    EXPECT_EQ(io::Files::ReadAll(folder + "ClientTutorialVideoPath.mp4").value_or(""), std::string(3000, 'v'));
    EXPECT_FALSE(io::Files::Exists(folder + "BonusGameBackground.mp4"));
    EXPECT_EQ(http.RequestCount(), 2u);  // the logo and the players' tutorial video
    EXPECT_TRUE(log.Contains("tutorVidServerSide.mp4 was skipped on the client side"));
}

TEST_F(MediaDownloads, VideoOverItsCapKeepsTheEarlierFile) {
    // The served video has 3000 bytes, three times this cap. The earlier file has to be in place
    // before the download starts, to show that a refused one leaves it whole.
    io::BuildSettings::Override("content.maxVideoBytes", "1000");
    io::Files::WriteAll(Folder() + "0.mp4", "earlier");
    RunToEnd(manager->DownloadVideo(http.Url("/v.mp4"), "0", Folder()));
    EXPECT_EQ(io::Files::ReadAll(Folder() + "0.mp4").value_or(""), "earlier");
    EXPECT_TRUE(log.Contains("DownloadVideo error: "));
}

}  // namespace
