// The spinner, the button's pointer state and the image that follows its owner through the room.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/io/Files.h"
#include "platform/media/AudioMixer.h"
#include "presentation/BundleClipLoader.h"
#include "presentation/ButtonState.h"
#include "presentation/Rotate.h"
#include "presentation/SyncImageObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestArchives.h"

namespace {

// Fixture for the tests that need nothing beyond the main loop and the captured log.
class SmallBehaviours : public testsupport::EngineFixture {};

// Two degrees in 0.02 seconds is a speed of 100 degrees a second. From 350 the first two steps
// give 352 and 354; five more add 10, and 364 wraps to 4.
TEST_F(SmallBehaviours, TheSpinnerTurnsTwoDegreesAFrameAtFiftyFramesASecondAndWraps) {
    auto* spinner = engine::GameObject::Create("Spinner");
    // The x and z values differ from 0 so that a spinner writing all three angles anew would be
    // noticed.
    spinner->rect.localEulerAngles = {10, 350, 30};
    auto* rotate = spinner->AddComponent<Rotate>();
    loop.Step(0.02);  // starts, then turns
    EXPECT_NEAR(rotate->angle.y, 352, 1e-3);
    loop.Step(0.02);
    EXPECT_NEAR(spinner->rect.localEulerAngles.y, 354, 1e-3);
    for (int i = 0; i < 5; ++i) loop.Step(0.02);
    EXPECT_NEAR(spinner->rect.localEulerAngles.y, 4, 1e-3);
    EXPECT_EQ(spinner->rect.localEulerAngles.x, 10);
    EXPECT_EQ(spinner->rect.localEulerAngles.z, 30);
}

// isPressed reports a state and can be read repeatedly, whereas isDown and isUp report an event
// and use it up: the first read after the event is true and the next is false.
TEST_F(SmallBehaviours, EachPressAndReleaseIsSeenOnce) {
    auto* state = engine::GameObject::Create("Button")->AddComponent<ButtonState>();
    state->OnPointerDown({});
    EXPECT_TRUE(state->isPressed());
    EXPECT_TRUE(state->isDown());
    EXPECT_FALSE(state->isDown());
    EXPECT_TRUE(state->isPressed());
    EXPECT_FALSE(state->isUp());
    state->OnPointerUp({});
    EXPECT_FALSE(state->isPressed());
    EXPECT_TRUE(state->isUp());
    EXPECT_FALSE(state->isUp());
    // The release must not bring back a press that was already read.
    EXPECT_FALSE(state->isDown());
}

// Owner and reader are two images on one canvas in the same loop, standing in for two devices.
// What passes between them is text: the owner writes into a stream, and its text is opened again
// for reading.
class FollowingImage : public testsupport::EngineFixture {
protected:
    SyncImageObject* Image(const std::string& name) {
        auto* object = engine::GameObject::Create(name, canvas);
        object->rect.sizeDelta = {50, 50};
        return object->AddComponent<SyncImageObject>();
    }
    // The numbers `owner` writes, as another device reads them.
    static net::RoomStream Sent(SyncImageObject& owner) {
        // The direction of the stream decides what OnRoomSerializeView does, so the same method
        // writes here and reads in the tests.
        net::RoomStream out = net::RoomStream::Writing();
        owner.OnRoomSerializeView(out);
        return *net::RoomStream::Reading(out.Text());
    }
    static net::RoomStream Numbers(const std::string& text) { return *net::RoomStream::Reading(text); }

    // Built while the fixture is constructed, so that Image can already parent to it.
    engine::GameObject* canvas = [] {
        auto* object = engine::GameObject::Create("Canvas");
        object->AddComponent<ui::Canvas>();
        return object;
    }();
};

TEST_F(FollowingImage, AReaderTakesThePositionThenTheRotationTheOwnerWrote) {
    auto* owner = Image("Owner");
    owner->gameObject().rect.anchoredPosition = {120, -80};
    owner->gameObject().rect.localEulerAngles = {0, 0, 30};
    auto* reader = Image("Reader");
    net::RoomStream stream = Sent(*owner);
    // Three numbers of position and four of a quaternion.
    EXPECT_EQ(stream.Remaining(), 7u);
    reader->OnRoomSerializeView(stream);
    // Compared as world points, since that is the space the message has to agree in; the anchored
    // position is only each image's local way of reaching it.
    const engine::Vec2 at = ui::WorldPivot(reader->gameObject()), want = ui::WorldPivot(owner->gameObject());
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
    EXPECT_NEAR(reader->gameObject().rect.localEulerAngles.z, 30, 1e-3);
}

// All seven numbers are checked before one is applied: in the second text the position is fine and
// only the last number is nan, yet the image must not move.
TEST_F(FollowingImage, ShortOrBrokenStreamsAreDroppedWholeAndTheRotationNormalised) {
    auto* reader = Image("Reader");
    reader->gameObject().rect.anchoredPosition = {5, 6};
    // In order: six numbers instead of seven, a rotation that is not finite, a position that is
    // not finite, and a quaternion of length 0, which cannot be normalised.
    const char* dropped[] = {"1 2 3 0 0 0", "1 2 3 0 0 0 nan", "inf 2 3 0 0 0 1", "1 2 3 0 0 0 0"};
    for (const char* text : dropped) {
        net::RoomStream stream = Numbers(text);
        reader->OnRoomSerializeView(stream);
        EXPECT_EQ(reader->gameObject().rect.anchoredPosition, (engine::Vec2{5, 6})) << text;
        EXPECT_EQ(reader->gameObject().rect.localEulerAngles, (engine::Vec3{})) << text;
    }
    // A rotation of twice the unit length: 90 degrees about z once normalised.
    const float half = std::sqrt(0.5f) * 2;
    // The quaternion is (0, 0, 1.414, 1.414) with length 2. Halved it is (0, 0, 0.707, 0.707), and
    // twice the angle whose sine and cosine are both 0.707 is 90 degrees. The same reader takes
    // it, so the dropped streams have left nothing behind.
    net::RoomStream stream = Numbers("540 960 0 0 0 " + std::to_string(half) + " " + std::to_string(half));
    reader->OnRoomSerializeView(stream);
    EXPECT_NEAR(reader->gameObject().rect.localEulerAngles.z, 90, 1e-2);
    EXPECT_EQ(ui::WorldPivot(reader->gameObject()), (engine::Vec2{540, 960}));
}

// The clip list keeps its six numbered places, in number order: a clip the bundle lacks is an empty entry.
TEST_F(SmallBehaviours, TheBundleLoaderListsSixClipsInNumberOrder) {
    io::TempDataFolder data;
    // WAV data stored under .mp3 names, so loading cannot depend on the extension.
    const std::string tone = testsupport::MakeWav(0.1);
    // The entries are out of order to show that the number in the name picks the place: 1, 3 and 6
    // fill indexes 0, 2 and 5. Number 7 is beyond the list and is left out.
    io::Files::WriteAll(data / "clips.bundle",
                        testsupport::MakeZip({{"3.mp3", tone}, {"1.mp3", tone}, {"6.mp3", tone}, {"7.mp3", tone}}));
    auto* loader = engine::GameObject::Create("Clips")->AddComponent<BundleClipLoader>();
    loader->bundleFilePath = "clips.bundle";
    // The loader starts in this frame, so its path has to be set before it.
    Frame();
    EXPECT_TRUE(log.Contains("assetBundle is not null"));
    ASSERT_EQ(loader->audioClips.size(), 6u);
    const std::vector<bool> present = {true, false, true, false, false, true};
    for (size_t i = 0; i < present.size(); ++i) {
        EXPECT_EQ(loader->audioClips[i] != nullptr, present[i]) << "clip " << i + 1;
        if (present[i]) {
            EXPECT_EQ(loader->audioClips[i]->name, std::to_string(i + 1) + ".mp3");
        }
    }
    // The clips are let go before the mixer closes, because SDL_mixer's samples have to be freed
    // while it is still open.
    loader->audioClips.clear();
    media::AudioMixer::Close();  // decoding opened it
}

// A missing file, a file that is not an archive and a path leading out of the data folder end the
// same way: one log line, no bundle and no clips, not even the six empty places.
TEST_F(SmallBehaviours, TheBundleLoaderStopsWhenTheFileIsNoBundle) {
    io::TempDataFolder data;
    io::Files::WriteAll(data / "junk.bundle", "this is no archive");
    for (const char* path : {"missing.bundle", "junk.bundle", "../outside.bundle"}) {
        // The message of the previous path would otherwise satisfy the check for this one.
        log.Clear();
        auto* loader = engine::GameObject::Create("Clips")->AddComponent<BundleClipLoader>();
        loader->bundleFilePath = path;
        Frame();
        EXPECT_TRUE(log.Contains("assetBundle == null")) << path;
        EXPECT_FALSE(loader->loadedBundle) << path;
        EXPECT_TRUE(loader->audioClips.empty()) << path;
    }
}

}  // namespace
