#include "platform/net/voice/VoiceClient.h"

#include "platform/net/room/RoomClient.h"
#include "platform/net/voice/VoiceAudioRoute.h"
#include "platform/net/voice/VoiceConnection.h"
#include "platform/net/voice/VoiceLink.h"

namespace net {

VoiceClient::VoiceClient(RoomClient& room, media::VoiceAudio* audio)
    : room_(room), audioRoute_(audio ? std::make_unique<voice::AudioRoute>(*audio, input_, output_) : nullptr) {
    Initialize();
}

VoiceClient::~VoiceClient() { Uninitialize(); }

void VoiceClient::Initialize() {
    if (!connection_) connection_ = std::make_shared<voice::Connection>(room_, room_.NewVoiceLink());
}

void VoiceClient::Uninitialize() {
    if (!connection_) return;
    input_.SetMuted(true);
    output_.SetMuted(true);
    if (const std::shared_ptr<voice::LoginSession> active = connection_->ActiveLogin()) {
        active->Logout();
        active->End("the voice client was uninitialised");
    }
    connection_->Link().Close();
    // Nothing that was posted runs any more: the sessions are told no more, and fail what they are asked.
    connection_.reset();
    logins_.clear();
}

void VoiceClient::Cleanup() {}

std::shared_ptr<voice::LoginSession> VoiceClient::GetLoginSession(const voice::AccountId& account) {
    // Every login is a new account: the sessions that ended are forgotten (their holders may keep them).
    const std::string name = account.AccountName();
    std::erase_if(logins_, [&](const auto& entry) {
        return entry.first != name && entry.second->State() == voice::LoginState::LoggedOut;
    });
    auto [it, added] = logins_.try_emplace(name);
    if (added) it->second = std::make_shared<voice::LoginSession>(account, connection_);
    return it->second;
}

void VoiceClient::Service() {
    if (!connection_) return;
    // A listener may uninitialise the client, or drop it: what is left of this call then stops.
    const std::shared_ptr<voice::Connection> connection = connection_;
    const std::weak_ptr<const bool> alive = alive_;
    const auto told = [&] {
        connection->RunPosted();
        return !alive.expired() && connection_ == connection;
    };
    if (!told()) return;
    connection->CheckTokens();
    if (!told()) return;
    for (const msg::VoiceServerMessage& message : connection->Link().Poll()) {
        const std::shared_ptr<voice::LoginSession> login = connection->ActiveLogin();
        if (!login) continue;
        const auto* frame = std::get_if<msg::VoiceAudioRelayed>(&message);
        if (!frame) login->Handle(message);
        else if (audioRoute_) audioRoute_->Heard(*login, *frame);
        if (!told()) return;
    }
    if (audioRoute_) audioRoute_->Service(connection->ActiveLogin().get(), connection->Link());
    told();
}

}  // namespace net
