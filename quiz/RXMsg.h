/*
 * Bundles a message id with an optional sender, command and payload, so that components can notify
 * each other through the broker without knowing who listens. The Create overloads mirror the
 * constructors one for one, and a part that an overload does not take keeps its default. The
 * accessors are const and there are no setters, so a subscriber cannot swap a part before the next
 * one sees it.
 */
#pragma once
// The one record that the app-wide broker carries. Every subscriber gets every message and acts
// only on the ids it knows; a payload's type is tested before use (`data().As<User>()`).
#include <optional>
#include <string>

#include "platform/engine/AnyRef.h"
#include "platform/engine/Component.h"
#include "quiz/MSG_ID.h"

class RXMsg {
public:
    using Sender = engine::Component*;
    using Command = std::optional<std::string>;

    RXMsg(Sender sender, MSG_ID msgID, engine::AnyRef data) : sender_(sender), msgID_(msgID), data_(std::move(data)) {}
    RXMsg(Sender sender, MSG_ID msgID, Command command, engine::AnyRef data)
        : sender_(sender), msgID_(msgID), data_(std::move(data)), command_(std::move(command)) {}
    RXMsg(MSG_ID msgID, Command command) : msgID_(msgID), command_(std::move(command)) {}
    explicit RXMsg(MSG_ID msgID) : msgID_(msgID) {}
    RXMsg(MSG_ID msgID, engine::AnyRef data) : msgID_(msgID), data_(std::move(data)) {}
    RXMsg(Sender sender, MSG_ID msgID) : sender_(sender), msgID_(msgID) {}

    static RXMsg Create(Sender sender, MSG_ID msgID, engine::AnyRef data) { return {sender, msgID, std::move(data)}; }
    static RXMsg Create(Sender sender, MSG_ID msgID, Command command, engine::AnyRef data) {
        return {sender, msgID, std::move(command), std::move(data)};
    }
    static RXMsg Create(MSG_ID msgID, Command command) { return {msgID, std::move(command)}; }
    // The constructor is spelled out because it is explicit: `return {msgID}` would not compile.
    static RXMsg Create(MSG_ID msgID) { return RXMsg(msgID); }
    static RXMsg Create(MSG_ID msgID, engine::AnyRef data) { return {msgID, std::move(data)}; }
    static RXMsg Create(Sender sender, MSG_ID msgID) { return {sender, msgID}; }

    // A message made without a sender holds an empty reference here, so test the pointer before
    // use.
    engine::Component* sender() const { return sender_.get(); }
    MSG_ID msgID() const { return msgID_; }
    const engine::AnyRef& data() const { return data_; }
    const Command& command() const { return command_; }

private:
    engine::Ref<engine::Component> sender_;
    MSG_ID msgID_;
    engine::AnyRef data_;
    // Stays nullopt when no command was given, which differs from a command that is an empty
    // string.
    Command command_;
};
