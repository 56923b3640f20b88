// Observed streams of room views: the room's master writes its observed components ten times a second
// while others are in the room; every other device reads them in write order; a stream from a player who
// does not own the object, or one that is not a list of numbers, is dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/net/room/RoomStream.h"
#include "platform/net/room/RoomView.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace {

constexpr int kView = 7;

// Writes a counter and its object name; records what it reads.
class Counter : public engine::Component, public net::RoomStreamObserver {
public:
    float value = 0;
    std::vector<std::vector<float>> read;

    void OnRoomSerializeView(net::RoomStream& stream) override {
        if (stream.isWriting()) {
            stream.SendNext(value);
            stream.SendNext(-value / 4);
            return;
        }
        std::vector<float> got;
        while (auto next = stream.ReceiveNext()) got.push_back(*next);
        read.push_back(got);
    }
};

class RoomStreams : public nettest::RoomFixture {
protected:
    Counter* Observed(net::RoomClient& client) {
        engine::MainLoop::AwakeDeferral deferral;
        auto* object = engine::GameObject::Create("Observed");
        auto* view = object->AddComponent<net::RoomView>();
        view->viewId = kView;
        view->client = &client;
        auto* counter = object->AddComponent<Counter>();
        view->observedComponents.emplace_back(counter);
        return counter;
    }
};

TEST_F(RoomStreams, TheMasterWritesTenTimesASecondOnlyWhileOthersAreIn) {
    nettest::Device& ann = InRoom("Ann");
    Counter* mine = Observed(ann.client);
    loop.Advance(0.5);
    EXPECT_TRUE(mine->read.empty());

    nettest::Device& bob = InRoom("Bob");
    Counter* theirs = Observed(bob.client);
    mine->value = 8;
    loop.Advance(1.0);
    ASSERT_GE(theirs->read.size(), 9u);
    EXPECT_LE(theirs->read.size(), 11u);
    EXPECT_EQ(theirs->read.back(), (std::vector<float>{8, -2}));
    EXPECT_TRUE(mine->read.empty());  // the owner never reads its own stream
}

TEST_F(RoomStreams, StreamsNotFromTheOwnerOrNotOfNumbersAreDropped) {
    nettest::Device& ann = InRoom("Ann");
    nettest::Device& bob = InRoom("Bob");
    Counter* annCounter = Observed(ann.client);
    Counter* bobCounter = Observed(bob.client);
    const auto send = [](net::RoomClient& from, const char* text) {
        from.SendRpc(kView, net::RoomView::kStreamMethod, net::RpcTarget::Others, net::MakeRpcArgs(text));
    };
    send(bob.client, "1 2");  // Bob does not own the object
    send(ann.client, "1 x");
    Frame();
    Frame();
    EXPECT_TRUE(annCounter->read.empty());
    EXPECT_TRUE(bobCounter->read.empty());
    EXPECT_TRUE(log.Contains("who does not own it, dropped"));
    EXPECT_TRUE(log.Contains("it is not a list of numbers"));
}

TEST(RoomStreamText, ReadsWhatWasWrittenAndRefusesWhatIsNotNumbers) {
    net::RoomStream written = net::RoomStream::Writing();
    for (float v : {0.1f, -3.25e7f, 1e-9f}) written.SendNext(v);
    auto read = net::RoomStream::Reading(written.Text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Remaining(), 3u);
    EXPECT_EQ(*read->ReceiveNext(), 0.1f);
    EXPECT_EQ(*read->ReceiveNext(), -3.25e7f);
    EXPECT_EQ(*read->ReceiveNext(), 1e-9f);
    EXPECT_FALSE(read->ReceiveNext());

    std::string tooMany;
    for (size_t i = 0; i <= net::RoomStream::kMaxValues; ++i) tooMany += "1 ";
    const struct {
        std::string text;
        std::optional<size_t> count;
    } cases[] = {{"", 0},           {"  4  5 ", 2},           {"1,2", std::nullopt}, {"1 two", std::nullopt},
                 {"0x", std::nullopt}, {"inf nan", 2},        {tooMany, std::nullopt}};
    for (const auto& c : cases) {
        const auto stream = net::RoomStream::Reading(c.text);
        EXPECT_EQ(stream.has_value(), c.count.has_value()) << "'" << c.text << "'";
        if (stream && c.count) {
            EXPECT_EQ(stream->Remaining(), *c.count) << "'" << c.text << "'";
        }
    }
}

}  // namespace
