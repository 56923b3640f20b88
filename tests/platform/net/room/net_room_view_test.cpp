// Room views: calls dispatched by method name to receivers of the exact argument shape, the sender's stamp, and
// what is dropped (unknown view or method, wrong shape, no client).
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomView.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;

// Sends calls through room views and checks which receivers run on the other device. A call finds
// its view by id on each receiving client, then its receiver by method name, and runs it only if
// the arguments have the registered shape; whatever fails on the way is dropped with a log line.
// AddView builds a view bound to a client, and RegisterEndpoint gives it one receiver for each
// kind of shape. Views must be awake to be found, and a call to other devices needs a frame to
// arrive.
class RoomViewDispatch : public nettest::RoomFixture {
protected:
    // A scene object carrying a view, its fields set before it wakes, as a scene builder does.
    net::RoomView* AddView(net::RoomClient* client, int viewId, const std::string& objectName = "Endpoint") {
        // Holds back waking until this function returns. The view claims its id on the client when
        // it wakes, so waking inside AddComponent would use fields that are not set yet.
        engine::MainLoop::AwakeDeferral deferral;
        auto* view = engine::GameObject::Create(objectName)->AddComponent<net::RoomView>();
        view->viewId = viewId;
        view->client = client;
        return view;
    }
    // Registers the receivers of the game's room endpoint on `view`, each recording what it got.
    void RegisterEndpoint(net::RoomView& view, Lines& got) {
        // The template arguments are the shape: an empty list accepts only calls without
        // arguments. The lambdas keep a reference to got, so it must live as long as calls can
        // reach the view.
        view.RegisterRpc<>("LoadGameData", [&got] { got.push_back("LoadGameData"); });
        view.RegisterRpc<int>("StartTimerAtNewJoinedUser",
                              [&got](int seconds) { got.push_back("StartTimer " + std::to_string(seconds)); });
        view.RegisterRpc<std::string, std::string>("ReceiveRoomName", [&got](const std::string& room, const std::string& nick) {
            got.push_back("RoomName " + room + " " + nick);
        });
        // This form names the shape at run time and hands over the whole call, which is how a
        // receiver learns who sent it.
        view.RegisterRpc("GameOver", net::RpcShape::Texts(1), [&got](const net::RpcCall& call) {
            got.push_back("GameOver from " + std::to_string(call.senderJoinNumber) + " '" + call.Text(0) + "'");
        });
    }
};

TEST_F(RoomViewDispatch, ReceiverGetsOnlyCallsOfItsExactShape) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    // The views of Ann and Bea belong together only through the equal id 7; the object names play
    // no part.
    net::RoomView* sender = AddView(&ann.client, 7);
    Lines got;
    RegisterEndpoint(*AddView(&bea.client, 7), got);
    struct Case {
        const char* label;
        std::function<void()> send;
        Lines received;
        const char* logged;
    };
    // Leaves the sender's own view out, which has no receivers registered.
    const auto Others = net::RpcTarget::Others;
    // String literals and std::string both travel as text, and an empty text still counts as one
    // argument. Nothing is converted: the text "37" does not fit a receiver that takes an integer.
    const Case cases[] = {
        {"none", [&] { sender->RPC("LoadGameData", Others); }, {"LoadGameData"}, nullptr},
        {"one integer", [&] { sender->RPC("StartTimerAtNewJoinedUser", Others, 37); }, {"StartTimer 37"}, nullptr},
        {"pair of texts", [&] { sender->RPC("ReceiveRoomName", Others, "Quiz_1", std::string("Bea_user2")); },
         {"RoomName Quiz_1 Bea_user2"}, nullptr},
        {"call with sender", [&] { sender->RPC("GameOver", Others, ""); }, {"GameOver from 1 ''"}, nullptr},
        {"text for integer", [&] { sender->RPC("StartTimerAtNewJoinedUser", Others, "37"); }, {},
         "'StartTimerAtNewJoinedUser' for view 7 with 1 text dropped: it takes 1 integer"},
        {"two integers for one", [&] { sender->RPC("StartTimerAtNewJoinedUser", Others, 3, 7); }, {},
         "with 2 integers dropped: it takes 1 integer"},
        {"one text for a pair", [&] { sender->RPC("ReceiveRoomName", Others, "Quiz_1"); }, {},
         "with 1 text dropped: it takes 2 texts"},
        {"argument for none", [&] { sender->RPC("LoadGameData", Others, 5); }, {},
         "with 1 integer dropped: it takes no arguments"},
        {"unknown method", [&] { sender->RPC("Missing", Others); }, {}, "'Missing' for view 7, which has no such method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Several rows look for similar log texts, so a line left from an earlier row could hide a
        // missing one.
        got.clear();
        log.Clear();
        c.send();
        Frame();
        EXPECT_EQ(got, c.received);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(RoomViewDispatch, UnknownOrDestroyedViewIsLoggedAndDropped) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    net::RoomView* sender = AddView(&ann.client, 7);
    // Bea's client has no view 8, so the call arrives at her device and finds nothing to run.
    net::RoomView* onlyAnn = AddView(&ann.client, 8);
    Lines got;
    net::RoomView* receiver = AddView(&bea.client, 7);
    RegisterEndpoint(*receiver, got);
    onlyAnn->RPC("LoadGameData", net::RpcTarget::Others);
    Frame();
    EXPECT_TRUE(log.Contains("'LoadGameData' for unknown view 8 dropped"));

    engine::Destroy(&receiver->gameObject());
    // Lets the destruction finish, so that the view has given up its id on Bea's client before the
    // next call arrives.
    Frame();
    sender->RPC("LoadGameData", net::RpcTarget::Others);
    Frame();
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(log.Contains("'LoadGameData' for unknown view 7 dropped"));
}

TEST_F(RoomViewDispatch, SecondViewWithTheSameIdOnOneClientGetsNoCalls) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    Lines first, second;
    RegisterEndpoint(*AddView(&bea.client, 7, "First"), first);
    // The second view can still be built and given receivers, but the id stays with the view that
    // woke first. Ann's view 7 below is no clash, as ids are claimed per client.
    RegisterEndpoint(*AddView(&bea.client, 7, "Second"), second);
    EXPECT_TRUE(log.Contains("Room view 7 on 'Second' is already taken"));
    AddView(&ann.client, 7)->RPC("LoadGameData", net::RpcTarget::Others);
    Frame();
    EXPECT_EQ(first, Lines{"LoadGameData"});
    EXPECT_TRUE(second.empty());
}

TEST_F(RoomViewDispatch, ViewOutlivingItsClientDropsItsCalls) {
    // This client is held by the test itself and not by the fixture, so it can be destroyed while
    // the view still refers to it.
    auto client = std::make_unique<net::EmbeddedRoomClient>(core);
    net::RoomView* view = AddView(client.get(), 7);
    client.reset();
    // The view has to notice that its client is gone. The drop is logged inside the call, so no
    // frame is needed before the check.
    view->RPC("LoadGameData", net::RpcTarget::All);
    EXPECT_TRUE(log.Contains("'LoadGameData' from view 7, which has no room client, dropped"));
    engine::Destroy(&view->gameObject());
    Frame();
}

TEST_F(RoomViewDispatch, ViewWithoutAClientUsesTheDevicesClient) {
    Device& ann = InRoom("Ann");
    // This setting is shared by the whole process and not owned by the fixture, so it has to be
    // reset before Ann's client goes.
    net::Room::SetClient(&ann.client);
    net::RoomView* view = AddView(nullptr, 7);
    Lines got;
    RegisterEndpoint(*view, got);
    view->RPC("StartTimerAtNewJoinedUser", net::RpcTarget::All, 90);
    EXPECT_EQ(got, Lines{"StartTimer 90"});  // inside the send
    // The view goes first, while the client it fell back on is still set.
    engine::Destroy(&view->gameObject());
    Frame();
    net::Room::SetClient(nullptr);
    // After the reset Client() still returns a client to refer to, just no longer Ann's.
    EXPECT_NE(&net::Room::Client(), &ann.client);
}

}  // namespace
