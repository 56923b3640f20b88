#include "platform/net/voice/VoiceTypes.h"

namespace net::voice {

std::string AccountId::AccountName() const { return issuer + "." + name + "." + domain; }

std::string ChannelId::Key() const {
    const char* kind = type == ChannelType::Positional ? "positional:" : "channel:";
    return kind + issuer + "." + name + "@" + domain;
}

const char* ToString(MatchNoticeStatus status) { return status == MatchNoticeStatus::Open ? "Open" : "Closed"; }

}  // namespace net::voice
