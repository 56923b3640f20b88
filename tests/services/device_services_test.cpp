// The share control's screenshot share, the remote settings with their three origins, and the push start-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/device/PushNotifications.h"
#include "platform/device/Screen.h"
#include "platform/device/ShareSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneKit.h"
#include "services/PushNotificationInit.h"
#include "services/RemoteConfigCtrl.h"
#include "services/ScreenshotShare.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/TempFolders.h"

namespace {

// The recorded shares, the push state and the build-setting overrides are static, so they outlive
// a test object. The share record is cleared both before and after a test, because the tests check
// that it is empty or count its entries from zero.
class DeviceServicesTest : public testsupport::EngineFixture {
protected:
    DeviceServicesTest() { device::ShareSheet::Reset(); }
    ~DeviceServicesTest() override {
        device::ShareSheet::Reset();
        device::PushNotifications::Reset();
        io::BuildSettings::Reset();
    }

    // Being a member, this folder is still there while the destructor body above runs, and it goes
    // before the engine fixture underneath is torn down.
    io::TempDataFolder data;
};

// ---- Share ----

class ScreenshotShareTest : public DeviceServicesTest {
protected:
    // The screen size is set before the canvas and its full-screen red image exist. The PNG test
    // depends on both: it expects a picture of exactly 360 by 640 with red in the middle.
    ScreenshotShareTest() {
        device::Screen::SetSize(360, 640);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        scenes::AddImage(*scenes::Fill("Result", canvas), {1, 0, 0, 1});
        share = engine::GameObject::Create("Share")->AddComponent<ScreenshotShare>();
    }
    // The screen size is static as well, so it is put back for the tests that run afterwards.
    ~ScreenshotShareTest() override { device::Screen::Reset(); }

    ScreenshotShare* share = nullptr;
};

TEST_F(ScreenshotShareTest, PressWritesTheScreenAsPngAndSharesTheMessage) {
    io::BuildSettings::Override("store.link", "https://store.test/quillora");
    // The fixture's `share` was created before the store link was overridden. This second
    // component is created after it, and its message is the one expected to carry the link.
    auto* withLink = engine::GameObject::Create("Share2")->AddComponent<ScreenshotShare>();
    // The press only starts the share. The record must still be empty here and hold one entry
    // after the next Frame(), so the capture happens once the frame has been drawn.
    withLink->ShareScreenShotBtn();
    EXPECT_TRUE(device::ShareSheet::Recorded().empty()) << "waits for the end of the frame";
    Frame();

    // The link goes on a line of its own under the message text. The same joined string is
    // expected in the log line and in the shared message.
    const std::string message = "My result in Quillora\nhttps://store.test/quillora";
    EXPECT_TRUE(log.Contains("Sharing Screen : " + message));
    ASSERT_EQ(device::ShareSheet::Recorded().size(), 1u);
    const auto& shared = device::ShareSheet::Recorded()[0];
    EXPECT_EQ(shared.message, message);
    EXPECT_EQ(shared.subject, "");
    EXPECT_EQ(shared.picture, data / "OneStepScreenshot.png");
    const auto bytes = io::Files::ReadAll(shared.picture);
    ASSERT_TRUE(bytes);
    // ReadAll gives chars and the decoder wants uint8_t, so the span views the same memory without
    // a copy. `bytes` therefore has to stay alive for the whole call.
    const auto picture =
        media::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 360);
    EXPECT_EQ(picture->height, 640);
    // Pixel (180, 320) is the centre of the 360 by 640 picture. The limits of 200 and 50 accept a
    // clearly red pixel without asking for exactly 255 and 0.
    const auto middle = picture->GetPixel(180, 320);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 50);
    // No temporary file may be left beside the finished picture.
    EXPECT_FALSE(io::Files::Exists(data / "OneStepScreenshot.png.tmp"));
}

// The log line is written even when nothing is shared, so it alone does not prove a share. The
// missing record and the missing PNG show that the press stopped before the capture was stored.
TEST_F(ScreenshotShareTest, EmptyMessageIsLoggedAndSharesNothing) {
    share->shareMessageAndroid = "";
    share->ShareScreenShotBtn();
    Frame();
    EXPECT_TRUE(log.Contains("Sharing Screen : "));
    EXPECT_TRUE(device::ShareSheet::Recorded().empty());
    EXPECT_FALSE(io::Files::Exists(data / "OneStepScreenshot.png"));
}

// Both presses come before the frame ends, and each must give its own record. A component that
// merged or dropped a press while one was pending would fail here.
TEST_F(ScreenshotShareTest, TwoPressesInOneFrameShareTwice) {
    share->ShareScreenShotBtn();
    share->ShareScreenShotBtn();
    Frame();
    EXPECT_EQ(device::ShareSheet::Recorded().size(), 2u);
}

TEST_F(ScreenshotShareTest, UnsafeFileNameWritesNothingOutsideTheDataFolder) {
    // Joined to the data folder, this name points one level up, which is why the last check looks
    // in the parent folder for escape.png. The failed write also has to stop the share itself, so
    // no record appears.
    share->screenshotName = "../escape";
    share->ShareScreenShotBtn();
    Frame();
    EXPECT_TRUE(device::ShareSheet::Recorded().empty());
    EXPECT_TRUE(log.Contains("Share: cannot write the screenshot"));
    EXPECT_FALSE(io::Files::Exists(data.Path().parent_path() / "escape.png"));
}

// ---- Remote settings ----

class RemoteConfigTest : public DeviceServicesTest {
protected:
    // Creates a controller and steps the loop until its status line is logged. The wait looks at
    // the whole log, so a test that fetches twice must clear the log first or the second wait ends
    // at once on the old line. It uses EXPECT because ASSERT needs a function that returns void.
    RemoteConfigCtrl* Fetch() {
        auto* ctrl = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigCtrl>();
        EXPECT_TRUE(testsupport::StepUntil(loop, [this] { return log.Contains("configResponse status: "); }));
        return ctrl;
    }

    testsupport::LocalHttpServer http;
};

TEST_F(RemoteConfigTest, EachOriginLogsItsLineAndTheValuesInEffect) {
    struct Case {
        const char* name;
        bool addressSet;
        int status;           // of the server's answer
        const char* body;     // of the server's answer
        const char* cache;    // kept from an earlier run, nullptr for none
        const char* originLine;
        const char* statusName;
        float video, image, text;
        bool test;
    };
    // Values absent from the answer take the defaults 30, 10 and 10, with test false. The first
    // row sets video to 45 and image to 7.5, so text stays 10. In the second row the answer's Test
    // wins over the false kept in the cache. In the third row video is expected to be 30 although
    // the cache holds 99: the cache changes the origin line, not the values.
    const Case cases[] = {
        {"fresh answer without Test", true, 200, R"({"videoAdDuration": 45, "imageAdDuration": 7.5})", nullptr,
         "New settings loaded this session; update values accordingly.", "Success", 45, 7.5f, 10, false},
        {"fresh answer with Test", true, 200, R"({"textAdDuration": 3, "Test": true})", R"({"Test": false})",
         "New settings loaded this session; update values accordingly.", "Success", 30, 10, 3, true},
        {"server error, cache kept", true, 500, "oops", R"({"videoAdDuration": 99})",
         "No settings loaded this session; using cached values from a previous session.", "Failed", 30, 10, 10, false},
        {"answer not an object, no cache", true, 200, "[1, 2]", nullptr,
         "No settings loaded this session; using default values.", "Failed", 30, 10, 10, false},
        {"no address, no cache", false, 200, "", nullptr, "No settings loaded this session; using default values.",
         "Failed", 30, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean. The log is cleared for Fetch's wait, and the cache file is
        // deleted because an earlier row leaves one behind, which would change the origin line of
        // the rows that expect no cache.
        log.Clear();
        io::Files::Delete(data / device::RemoteConfigClient::kCacheFile);
        if (c.cache) io::Files::WriteAll(data / device::RemoteConfigClient::kCacheFile, c.cache);
        http.Serve("/config", {c.status, c.body, "application/json"});
        io::BuildSettings::Override("remoteConfig.url", c.addressSet ? http.Url("/config") : "");

        RemoteConfigCtrl* ctrl = Fetch();
        EXPECT_TRUE(log.Contains(c.originLine));
        EXPECT_TRUE(log.Contains(std::string("configResponse status: ") + c.statusName));
        EXPECT_FLOAT_EQ(ctrl->videoAdDuration, c.video);
        EXPECT_FLOAT_EQ(ctrl->imageAdDuration, c.image);
        EXPECT_FLOAT_EQ(ctrl->textAdDuration, c.text);
        EXPECT_EQ(ctrl->test, c.test);
        // The number goes through the log's own formatting, so the check does not depend on how 45
        // or 7.5 is printed. Booleans are expected as True and False with a capital letter.
        EXPECT_TRUE(log.Contains("videoAdDuration: " + engine::Log::Join(c.video)));
        EXPECT_TRUE(log.Contains(std::string("test: ") + (c.test ? "True" : "False")));
        // The controller is removed and a frame is run before the next case creates its own, so
        // that two of them do not log side by side.
        engine::Destroy(&ctrl->gameObject());
        Frame();
    }
}

TEST_F(RemoteConfigTest, FetchPostsBothAttributeRecordsAndKeepsTheAnswer) {
    const std::string answer = R"({"videoAdDuration": 12})";
    http.Serve("/config", {200, answer, "application/json"});
    io::BuildSettings::Override("remoteConfig.url", http.Url("/config"));
    Fetch();

    ASSERT_EQ(http.RequestCount(), 1u);
    const auto sent = io::ParseJson(http.Requests()[0].body);
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["userAttributes"], nlohmann::ordered_json({{"expansionFlag", false}}));
    // The request leaves before any answer is handled, so the durations sent are still 0, not the
    // defaults 30 and 10 that apply afterwards.
    EXPECT_EQ((*sent)["appAttributes"]["videoAdDuration"], 0);
    EXPECT_EQ((*sent)["appAttributes"]["textAdDuration"], 0);
    // The cache holds the answer's text exactly as received, not a rewritten form of the parsed
    // values.
    EXPECT_EQ(io::Files::ReadAll(data / device::RemoteConfigClient::kCacheFile), answer);
}

TEST_F(RemoteConfigTest, ComponentDestroyedDuringTheFetchHearsNothingLater) {
    http.Serve("/config", {200, R"({"videoAdDuration": 12})", "application/json"});
    io::BuildSettings::Override("remoteConfig.url", http.Url("/config"));
    auto* ctrl = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigCtrl>();
    // The object goes right after the component was added, before the test has run a frame of its
    // own. An answer that arrives later must not reach the destroyed controller.
    engine::Destroy(&ctrl->gameObject());
    Frame();
    // The result is ignored on purpose: the request may or may not reach the server before the
    // object is gone, and both are fine. The wait is capped at 300 ms, and the 30 frames after it
    // give a late answer time to be handled.
    testsupport::StepUntil(loop, [this] { return http.RequestCount() > 0; }, std::chrono::milliseconds(300));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(log.Contains("configResponse status: "));
}

// ---- Push start-up ----

TEST_F(DeviceServicesTest, PushStartsWithTheBuildsAppIdAndLogsThePermissionAnswer) {
    // Of these permission values only "granted" leads to the granted line; the others are logged
    // as refused.
    const struct {
        const char* permission;
        const char* line;
    } cases[] = {{"granted", "Notification permission granted"}, {"refused", "Notification permission refused"},
                 {"", "Notification permission refused"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permission);
        log.Clear();
        // Both settings are in place before the component is created, since its start-up reads the
        // app id and the permission answer.
        io::BuildSettings::Override("push.appId", "app-42");
        io::BuildSettings::Override("push.permission", c.permission);
        auto* object = engine::GameObject::Create("Push");
        object->AddComponent<PushNotificationInit>();
        Frame();
        EXPECT_TRUE(device::PushNotifications::IsInitialized());
        EXPECT_EQ(device::PushNotifications::AppId(), "app-42");
        EXPECT_TRUE(log.Contains(c.line));
        engine::Destroy(object);
        Frame();
    }
}

}  // namespace
