/*
 * Turns a voice server message into one comparable line by visiting its variant with an overload
 * per message type. Each line opens with a fixed word for the type, followed by the fields in a
 * fixed order, and optional parts are added at the end only when they are filled. Tests compare
 * whole strings, so changing a word, a space or the field order here changes what they must
 * expect.
 */
#include "tests/support/VoiceLines.h"

namespace testsupport {
namespace {

// The leading space belongs to the result, so flags chain without separators: Flag("t", false)
// gives " t0".
std::string Flag(const char* name, bool value) { return std::string(" ") + name + (value ? "1" : "0"); }

// There is no catch-all overload, so std::visit compiles only while each alternative is accepted
// here.
struct Liner {
    std::string operator()(const net::msg::VoiceLoggedIn& m) const { return "in " + m.accountName; }
    std::string operator()(const net::msg::VoiceChannelState& m) const {
        return "state " + m.channel + Flag("a", m.audio) + Flag("t", m.text) + Flag("x", m.transmitting) +
               (m.error.empty() ? "" : " error: " + m.error);
    }
    std::string operator()(const net::msg::VoiceParticipantAdded& m) const {
        return "added " + m.channel + " " + m.displayName + Flag("a", m.audio);
    }
    std::string operator()(const net::msg::VoiceParticipantRemoved& m) const {
        return "removed " + m.channel + " " + m.accountName;
    }
    std::string operator()(const net::msg::VoiceText& m) const {
        // The bracket depends on matchStatus alone; with an empty status, matchAddress is not
        // shown.
        return "text " + m.channel + " " + m.senderDisplayName + ": " + m.text +
               (m.matchStatus.empty() ? "" : " [" + m.matchStatus + " " + m.matchAddress + "]");
    }
    std::string operator()(const net::msg::VoiceAudioRelayed& m) const {
        return "audio " + m.channel + " " + m.from + " " + std::to_string(m.sequence) + " " + m.data;
    }
    std::string operator()(const net::msg::VoiceArchiveText& m) const {
        return "archived " + m.channel + " " + m.queryId + " " + m.senderDisplayName + ": " + m.text;
    }
    std::string operator()(const net::msg::VoiceArchiveDone& m) const {
        return "archive done " + m.channel + " " + m.queryId + " " + std::to_string(m.count) +
               (m.error.empty() ? "" : " error: " + m.error);
    }
    std::string operator()(const net::msg::VoiceRefused& m) const { return "refused " + m.request + ": " + m.reason; }
    std::string operator()(const net::msg::VoiceLoggedOut& m) const { return "out " + m.reason; }
};

}  // namespace

std::string VoiceLine(const net::msg::VoiceServerMessage& message) { return std::visit(Liner{}, message); }

}  // namespace testsupport
