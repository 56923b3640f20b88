/*
 * Flattens a batch of messages into one line of seen; senders needs an entry for each message, and
 * an empty batch still leaves a line.
 */
#include "tests/support/ChatRecorder.h"

namespace testsupport {

void ChatRecorder::OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                                 const std::vector<std::string>& messages) {
    std::string line = "messages " + channel + " ";
    for (size_t i = 0; i < messages.size(); ++i) line += (i ? "|" : "") + senders[i] + ":" + messages[i];
    seen.push_back(line);
}

}  // namespace testsupport
