#pragma once
// One text message of the voice service's channel as the chat panel keeps it.
#include <string>

struct VoiceServiceMessage {
    VoiceServiceMessage(std::string senderId, std::string messageText, std::string messageId)
        : SenderId(std::move(senderId)), MessageText(std::move(messageText)), MessageId(std::move(messageId)) {}
    std::string SenderId;     // the sender's display name
    std::string MessageText;
    std::string MessageId;    // the message's key in the service
};
