// The video player on a clip the test encodes: frames chosen by the loop's clock, the end reported
// once, pause, rewind and hiding, the sound track, and the addresses it refuses to open.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/io/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestVideo.h"

namespace {

// Must agree with the clip EncodeTestVideo writes, because the tests pass it no frame count.
constexpr int kFrames = 20;  // at 10 frames a second: two seconds

// The object, image and player are plain pointers into the engine's objects and are not freed
// here. The finished listener counts endings, which shows a repeated report as well as a missing
// one.
class VideoPlayerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        object = engine::GameObject::Create("Video");
        image = object->AddComponent<ui::Image>();
        player = object->AddComponent<media::VideoPlayer>();
        player->targetImage = image;
        player->finished.Add([this](media::VideoPlayer&) { ++endings; });
    }

    // The grey of the frame on show, read at its centre; -1 when none.
    int ShownLevel() const {
        const auto& picture = player->texture();
        return picture ? picture->GetPixel(picture->width / 2, picture->height / 2).r : -1;
    }
    // Compares the frame number, the grey actually decoded and the sprite on the image, so a
    // counter that moves without a new picture fails. The ASSERT leaves this helper alone; the
    // calling test goes on.
    void ExpectShows(int frame) const {
        EXPECT_EQ(player->frame(), frame);
        EXPECT_NEAR(ShownLevel(), testsupport::TestVideoLevel(frame, kFrames), 4) << "frame " << frame;
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->sprite->texture, player->texture());
    }

    io::TempDataFolder data;
    // Built from data, so it must stay declared after it. The folder above the file does not exist
    // yet, and tests that write here create it first.
    std::filesystem::path clip = data / "QuestionsVideos" / "clip.mkv";
    engine::GameObject* object = nullptr;
    ui::Image* image = nullptr;
    media::VideoPlayer* player = nullptr;
    int endings = 0;
};

TEST_F(VideoPlayerTest, FramesFollowTheLoopsClock) {
    std::filesystem::create_directories(clip.parent_path());
    ASSERT_TRUE(testsupport::EncodeTestVideo(clip, {.withSound = true}));
    ASSERT_TRUE(player->Open(clip.string()));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frameCount(), kFrames);
    // Opening already shows the first frame, before the clock has moved.
    ExpectShows(0);
    struct Case {
        double at;  // seconds since the open
        int frame;
    } cases[] = {{0.05, 0}, {0.35, 3}, {0.99, 9}, {1.55, 15}, {1.95, 19}};
    // The table holds times since the open, while Advance takes a step, so the difference is
    // passed: from 0.05 to 0.35 is 0.3. The frame is the time multiplied by 10 and rounded down,
    // so 0.99 still shows 9.
    double now = 0;
    for (const Case& c : cases) {
        Advance(c.at - now);
        now = c.at;
        ExpectShows(c.frame);
    }
    EXPECT_EQ(endings, 0);
}

TEST_F(VideoPlayerTest, TheEndIsReportedOnceAndPlayStartsOver) {
    std::filesystem::create_directories(clip.parent_path());
    ASSERT_TRUE(testsupport::EncodeTestVideo(clip, {}));
    ASSERT_TRUE(player->Open(clip.string()));
    // Goes past the two-second end. The last frame stays on show, and the further second below
    // must not report the end again.
    Advance(2.2);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(player->isFinished());
    EXPECT_FALSE(player->isPlaying());
    ExpectShows(kFrames - 1);
    Advance(1);
    EXPECT_EQ(endings, 1);

    // Play on a finished player starts at frame 0 and makes the end reportable again, hence the
    // second count.
    player->Play();
    EXPECT_FALSE(player->isFinished());
    ExpectShows(0);
    Advance(2.2);
    EXPECT_EQ(endings, 2);
}

TEST_F(VideoPlayerTest, PausedRewoundOrHiddenPlayersHoldTheirFrame) {
    std::filesystem::create_directories(clip.parent_path());
    ASSERT_TRUE(testsupport::EncodeTestVideo(clip, {}));
    ASSERT_TRUE(player->Open(clip.string()));
    Advance(0.55);
    ExpectShows(5);

    player->Pause();
    Advance(0.5);
    ExpectShows(5);
    player->Play();
    // Paused time does not count: 0.55 + 0.3 = 0.85 gives frame 8, where counting the pause would
    // give 13.
    Advance(0.3);
    ExpectShows(8);

    object->SetActive(false);
    Advance(1);
    object->SetActive(true);
    EXPECT_EQ(player->frame(), 8);
    // The hidden second is left out as well: 0.85 + 0.3 = 1.15 gives frame 11.
    Advance(0.3);
    ExpectShows(11);

    player->Rewind();
    // Rewind also stops playback, so the half second that follows leaves frame 0 on show.
    EXPECT_FALSE(player->isPlaying());
    ExpectShows(0);
    Advance(0.5);
    ExpectShows(0);
}

TEST_F(VideoPlayerTest, TheSoundTrackPlaysThroughTheMixerAndFollowsMute) {
    std::filesystem::create_directories(clip.parent_path());
    ASSERT_TRUE(testsupport::EncodeTestVideo(clip, {.withSound = true}));
    ASSERT_TRUE(player->Open(clip.string()));
    // Muted before the first frame runs, so the setting must be in place on the AudioSource looked
    // up afterwards.
    player->SetMute(true);
    Frame();
    auto* sound = object->GetComponent<media::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->internalSource);
    ASSERT_NE(sound->clip, nullptr);
    EXPECT_NEAR(sound->clip->length, 2.0, 0.05);
    EXPECT_TRUE(sound->mute);
    ASSERT_FALSE(sound->Records().empty());
    // A muted track is still started; mute silences it without holding back the play request.
    EXPECT_EQ(sound->Records().back().action, "play");
    player->SetMute(false);
    EXPECT_FALSE(sound->mute);
}

TEST_F(VideoPlayerTest, AnHttpAddressIsOpenedAndPlayed) {
    // The file lies outside the data folder, so the player can reach it through the server alone.
    const auto file = io::UniqueTempPath("served-video");
    ASSERT_TRUE(testsupport::EncodeTestVideo(file, {.withSound = true}));
    testsupport::LocalHttpServer server;
    server.Serve("/clip.mkv", {200, *io::Files::ReadAll(file), "video/x-matroska"});
    ASSERT_TRUE(player->Open(server.Url("/clip.mkv")));
    EXPECT_TRUE(player->isPlaying());
    Advance(0.55);
    ExpectShows(5);
    std::filesystem::remove(file);
}

TEST_F(VideoPlayerTest, OnlyDataFolderFilesAndHttpAddressesAreOpened) {
    const auto outside = io::UniqueTempPath("outside-video");
    // A real video, so the addresses that lead to it are turned down for their form or place and
    // not because nothing could be decoded.
    ASSERT_TRUE(testsupport::EncodeTestVideo(outside, {}));
    const std::string refused[] = {
        outside.string(),                              // a real video, outside the data folder
        (data / ".." / outside.filename()).string(),  // the same, reached through ".."
        "file:" + outside.string(),
        "ftp://127.0.0.1/clip.mkv",
        "rtmp://127.0.0.1/live",
        "concat:" + outside.string(),
        "subfile,,start,0,end,0,,:" + outside.string(),
        "clip.mkv",  // relative
        "",
    };
    for (const std::string& address : refused) {
        // Cleared each round, so a line left by the previous address cannot satisfy the check
        // below.
        log.Clear();
        EXPECT_FALSE(player->Open(address)) << address;
        EXPECT_FALSE(player->isOpen()) << address;
        EXPECT_TRUE(log.Contains("Video: refused")) << address;
    }
    std::filesystem::remove(outside);
}

// These files pass the address check and fail on their contents, hence "cannot open" in the log
// instead of "refused". The two lists name a real video, so following them would make Open succeed
// and the test fail.
TEST_F(VideoPlayerTest, AFileInTheDataFolderThatIsNoVideoLeavesThePlayerEmpty) {
    const auto outside = io::UniqueTempPath("outside-video");
    ASSERT_TRUE(testsupport::EncodeTestVideo(outside, {}));
    std::filesystem::create_directories(clip.parent_path());
    const std::string contents[] = {
        "not a video",
        // A concat list or a playlist would make FFmpeg open other files.
        "ffconcat version 1.0\nfile '" + outside.string() + "'\n",
        "#EXTM3U\n#EXTINF:2,\n" + outside.string() + "\n",
    };
    for (const std::string& content : contents) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Open reads it.
        std::ofstream(clip, std::ios::trunc) << content;
        log.Clear();
        EXPECT_FALSE(player->Open(clip.string())) << content;
        EXPECT_FALSE(player->isOpen());
        EXPECT_EQ(player->texture(), nullptr);
        EXPECT_TRUE(log.Contains("Video: cannot open")) << content;
    }
    std::filesystem::remove(outside);
}

}  // namespace
