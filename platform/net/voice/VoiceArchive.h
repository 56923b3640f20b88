#pragma once
// The newest texts of one voice channel, kept by the voice service so a member can ask for what was said before
// it joined. Bounded: the oldest text goes when a new one comes beyond the capacity.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/net/voice/VoiceMessages.h"

namespace net {

class VoiceArchive {
public:
    static constexpr size_t kCapacity = 100;
    static constexpr int kMaxQueryCount = 50;  // texts one answer may carry

    void Add(const msg::VoiceText& text, int64_t sentAt);
    // The texts answering `query` (see VoiceArchiveQuery), oldest first; empty with `error` set when the query
    // cannot be answered.
    std::vector<msg::VoiceArchiveText> Answer(const msg::VoiceArchiveQuery& query, std::string& error) const;
    size_t Size() const { return texts_.size(); }

private:
    struct Archived {
        msg::VoiceText text;
        int64_t sentAt = 0;
    };
    // The position of the text keyed `key`, or nothing; an empty key is no bound.
    bool Find(const std::string& key, size_t& position) const;

    std::deque<Archived> texts_;
};

}  // namespace net
