#pragma once
// A chat client's listener for tests: every callback becomes a short line ("connected", "messages Quiz_1
// Ann:hi|Bob:yo", "joined Quiz_1 Bob", "status Bob 2 Connected", "disconnected").
#include <string>
#include <utility>
#include <vector>

#include "platform/net/chat/ChatClient.h"

namespace testsupport {

class ChatRecorder : public net::ChatClientListener {
public:
    std::vector<std::string> seen;
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

    void OnConnected() override { seen.push_back("connected"); }
    void OnDisconnected() override { seen.push_back("disconnected"); }
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void OnUserSubscribed(const std::string& channel, const std::string& user) override {
        seen.push_back("joined " + channel + " " + user);
    }
    void OnStatusUpdate(const std::string& user, int status, bool, const std::string& message) override {
        seen.push_back("status " + user + " " + std::to_string(status) + " " + message);
    }
    void OnChatStateChange(net::ChatState) override {}
};

}  // namespace testsupport
