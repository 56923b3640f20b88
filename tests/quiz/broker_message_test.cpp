// The broker message record and its delivery to components.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/QuestionRecvFormat.h"
#include "quiz/RXMsg.h"
#include "quiz/User.h"
#include "tests/support/EngineFixture.h"

namespace {

// Builds RXMsg records through the overloads of RXMsg::Create and passes them through the default
// message broker. One test reads back the fields of messages that were never published. The next
// gives two components a counting subscription and publishes before and after one of them is
// destroyed, and the last keeps a message longer than its sender. After destroying something the
// tests step a frame before they check the result.
class BrokerMessage : public testsupport::EngineFixture {};

TEST_F(BrokerMessage, FactoriesSetExactlyTheNamedProperties) {
    auto* sender = engine::GameObject::Create("s")->AddComponent<engine::Component>();
    auto user = std::make_shared<User>();
    const RXMsg withData = RXMsg::Create(sender, MSG_ID::SEND_USER_PROGRESS_DATA, user);
    EXPECT_EQ(withData.sender(), sender);
    EXPECT_EQ(withData.msgID(), MSG_ID::SEND_USER_PROGRESS_DATA);
    EXPECT_EQ(withData.data().As<User>(), user);
    EXPECT_FALSE(withData.command());
    EXPECT_EQ(withData.data().As<QuestionRecvFormat>(), nullptr);  // wrong type reads as none

    // With no sender argument and an empty command, the sender, the data and the command all read
    // as absent.
    const RXMsg load = RXMsg::Create(MSG_ID::CC_LOAD_MAIN_GAME, std::nullopt);
    EXPECT_EQ(load.sender(), nullptr);
    EXPECT_FALSE(load.data());
    EXPECT_FALSE(load.command());

    const RXMsg full = RXMsg::Create(sender, MSG_ID::ADD_NEW_USER, std::string("cmd"), user);
    EXPECT_EQ(*full.command(), "cmd");
    EXPECT_EQ(RXMsg::Create(sender, MSG_ID::ON_MAP_MOVE_FINISH).sender(), sender);
    EXPECT_EQ(RXMsg::Create(MSG_ID::REGSTRATN_SUCCESS).msgID(), MSG_ID::REGSTRATN_SUCCESS);
    EXPECT_EQ(RXMsg::Create(MSG_ID::ADD_NEW_USER, engine::AnyRef(user)).data().As<User>(), user);
    // These two ids are pinned to their numbers, so inserting or moving an enumerator in a way
    // that shifts them fails here.
    EXPECT_EQ(static_cast<int>(MSG_ID::CC_ADD_NEW_USER), 8);
    EXPECT_EQ(static_cast<int>(MSG_ID::RECEIVE_ROOM_NAME), 15);
}

TEST_F(BrokerMessage, EverySubscriberGetsEveryIdAndDestroyedOnesGetNothing) {
    auto& broker = rx::MessageBroker::Default();
    int seenByA = 0, seenByB = 0;
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::Component>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::Component>();
    // AddTo ties the subscription to the component, and that is what ends b's deliveries later
    // without an explicit unsubscribe.
    broker.Receive<RXMsg>([&](const RXMsg&) { ++seenByA; }).AddTo(*a);
    broker.Receive<RXMsg>([&](const RXMsg&) { ++seenByB; }).AddTo(*b);
    broker.Publish(RXMsg::Create(MSG_ID::RECEIVE_ROOM_NAME));  // no one handles it; all receive it
    EXPECT_EQ(seenByA, 1);
    EXPECT_EQ(seenByB, 1);
    engine::Destroy(b);
    Frame();
    // The second message takes a from 1 to 2, while b, destroyed a frame earlier, stays at 1.
    broker.Publish(RXMsg::Create(MSG_ID::SAVE_STATS_OFFLINE));
    EXPECT_EQ(seenByA, 2);
    EXPECT_EQ(seenByB, 1);
}

TEST_F(BrokerMessage, SenderReadsAsNoneOnceDestroyed) {
    auto* sender = engine::GameObject::Create("gone")->AddComponent<engine::Component>();
    const RXMsg msg = RXMsg::Create(sender, MSG_ID::ON_MAP_MOVE_FINISH);
    // The whole object is destroyed while msg still refers to its component, so sender() has to
    // notice the loss and not hand out a dangling pointer.
    engine::Destroy(&sender->gameObject());
    Frame();
    EXPECT_EQ(msg.sender(), nullptr);
}

}  // namespace
