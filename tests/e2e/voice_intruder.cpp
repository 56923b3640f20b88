// A device that tries to get into another room's voice with tokens it should not have, for end-to-end runs: it
// enters its own room, then presents a forged login token, its own login token twice (the second time replayed),
// a login token after it expired, and, logged in, a connect token of its own room for the other room's channel
// (and asks for one for that channel, which the server must refuse). Prints a line per case ("refused: ..." or
// "ACCEPTED: ..."), then "all refused" and exits 0 when every one was refused, else exits 1.
//   voice-intruder HOST:PORT OWN_ROOM OTHER_ROOM TOKEN_SECONDS
// TOKEN_SECONDS is the server's --voice-token-seconds: the expired case waits that long and a little more.
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "platform/net/NetworkAddress.h"
#include "platform/net/room/NetworkRoomClient.h"
#include "platform/net/voice/VoiceMessageCodec.h"
#include "platform/net/voice/VoiceNames.h"
#include "platform/net/websocket/WebSocketChannel.h"

namespace {

namespace msg = net::msg;
using Clock = std::chrono::steady_clock;

class VoiceIntruder {
public:
    VoiceIntruder(const net::NetworkAddress& server, std::string ownRoom, std::string otherRoom, double tokenSeconds)
        : server_(server),
          room_(net::NetworkRoomClient::Settings{server.ToString()}),
          ownRoom_(std::move(ownRoom)),
          otherRoom_(std::move(otherRoom)),
          tokenSeconds_(tokenSeconds) {}

    bool Run() {
        room_.SetNickName("Intruder_x");
        room_.Connect("quillora", "1");
        if (!Until([&] { return room_.IsConnected(); }, "connected")) return false;
        room_.JoinOrCreateRoom(ownRoom_);
        if (!Until([&] { return room_.InRoom(); }, "in room " + ownRoom_)) return false;

        std::string token = Token("login", "Intruder", "");
        std::string forged = token;
        forged.back() = forged.back() == '0' ? '1' : '0';
        Expect("a forged login token", Login(forged), "voiceLoggedOut");
        const std::shared_ptr<net::WebSocketChannel> session = Link();
        Send(*session, msg::VoiceLogin{"intruder-1", "Intruder", token});
        if (Next(*session).find("voiceLoggedIn") == std::string::npos) return Fail("its own login was refused");
        Expect("a replayed login token", Login(token), "voiceLoggedOut");
        const std::string expiring = Token("login", "Intruder", "");
        Wait(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(tokenSeconds_ + 0.5)));
        Expect("an expired login token", Login(expiring), "voiceLoggedOut");

        const std::string otherChannel = net::RoomChannelOf(otherRoom_);
        const bool given = !Token("connect", "", otherChannel).empty();
        Expect("a connect token for the other room's channel", given ? "a token" : room_.LastVoiceToken().refusal,
               "is not a voice channel of the device's room");
        Send(*session, msg::VoiceJoin{otherChannel, 0, true, true, false,
                                      Token("connect", "", net::RoomChannelOf(ownRoom_))});
        Expect("its own room's connect token on the other room's channel", Next(*session),
               "the connect token is not valid");
        if (failures_ == 0) std::cout << "all refused" << std::endl;
        return failures_ == 0;
    }

private:
    // Polls the room client and the links until `done`, for at most 15 s.
    bool Until(const std::function<bool()>& done, const std::string& what) {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (Clock::now() > deadline) return Fail("timed out waiting for: " + what);
            Poll();
        }
        return true;
    }
    void Wait(Clock::duration span) {
        const Clock::time_point until = Clock::now() + span;
        Until([&] { return Clock::now() >= until; }, "the time to pass");
    }
    void Poll() {
        room_.Poll();
        io_.poll();
        io_.restart();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::string Token(const std::string& purpose, const std::string& name, const std::string& channel) {
        const uint64_t before = room_.VoiceTokensReceived();
        room_.RequestVoiceToken(purpose, name, channel);
        Until([&] { return room_.VoiceTokensReceived() > before; }, "a voice token");
        return room_.LastVoiceToken().token;
    }
    std::shared_ptr<net::WebSocketChannel> Link() {
        auto link = std::make_shared<net::WebSocketChannel>(io_, net::WebSocketSettings{});
        inboxes_[link.get()];
        link->SetCallbacks({.message = [this, raw = link.get()](std::string_view text) {
                                inboxes_[raw].push_back(std::string(text));
                            },
                            .silent = {},
                            .ended = [this, raw = link.get()](const net::WebSocketEnd&) { ended_.insert(raw); }});
        bool open = false;
        link->Connect(server_, [&open](const std::string& failure) { open = failure.empty(); });
        Until([&] { return open; }, "a voice link");
        links_.push_back(link);
        return link;
    }
    void Send(net::WebSocketChannel& link, const msg::VoiceClientMessage& message) {
        link.Send(net::EncodeVoiceMessage(message));
    }
    // The link's next text ("closed" when it ended first).
    std::string Next(net::WebSocketChannel& link) {
        auto& inbox = inboxes_[&link];
        Until([&] { return !inbox.empty() || ended_.contains(&link); }, "an answer");
        if (inbox.empty()) return "closed";
        std::string text = std::move(inbox.front());
        inbox.pop_front();
        return text;
    }
    std::string Login(const std::string& token) {
        const std::shared_ptr<net::WebSocketChannel> link = Link();
        Send(*link, msg::VoiceLogin{"intruder-" + std::to_string(links_.size()), "Intruder", token});
        return Next(*link);
    }
    void Expect(const std::string& what, const std::string& answer, const std::string& refusal) {
        if (answer.find(refusal) != std::string::npos) {
            std::cout << "refused: " << what << std::endl;
            return;
        }
        ++failures_;
        std::cout << "ACCEPTED: " << what << ": " << answer << std::endl;
    }
    bool Fail(const std::string& why) {
        ++failures_;
        std::cout << "failed: " << why << std::endl;
        return false;
    }

    boost::asio::io_context io_;
    net::NetworkAddress server_;
    net::NetworkRoomClient room_;
    std::string ownRoom_, otherRoom_;
    double tokenSeconds_;
    std::vector<std::shared_ptr<net::WebSocketChannel>> links_;
    std::map<const net::WebSocketChannel*, std::deque<std::string>> inboxes_;
    std::set<const net::WebSocketChannel*> ended_;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const auto server = argc == 5 ? net::NetworkAddress::Parse(argv[1]) : std::nullopt;
    const double tokenSeconds = argc == 5 ? std::atof(argv[4]) : 0;
    if (!server || tokenSeconds <= 0 || tokenSeconds > 90) {
        std::cerr << "usage: voice-intruder HOST:PORT OWN_ROOM OTHER_ROOM TOKEN_SECONDS\n";
        return 2;
    }
    return VoiceIntruder(*server, argv[2], argv[3], tokenSeconds).Run() ? 0 : 1;
}
