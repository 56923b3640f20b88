/*
 * Holds texts in arrival order and answers history queries by narrowing them in steps: two
 * exclusive key bounds, then a time window and search text, then a page counted back from the
 * newest match. The bounds come from linear lookups by key. A query that fails a check yields an
 * error and no texts.
 */
#include "platform/net/voice/VoiceArchive.h"

#include <algorithm>

#include "platform/text/PlainText.h"

namespace net {
namespace {

constexpr size_t kMaxKeyCodePoints = 64;

}  // namespace

void VoiceArchive::Add(const msg::VoiceText& text, int64_t sentAt) {
    if (texts_.size() == kCapacity) texts_.pop_front();
    texts_.push_back({text, sentAt});
}

bool VoiceArchive::Find(const std::string& key, size_t& position) const {
    const auto it = std::ranges::find(texts_, key, [](const Archived& a) { return a.text.key; });
    // On a miss this is texts_.size(), one past the last text.
    position = static_cast<size_t>(it - texts_.begin());
    return it != texts_.end();
}

std::vector<msg::VoiceArchiveText> VoiceArchive::Answer(const msg::VoiceArchiveQuery& query, std::string& error) const {
    if (query.maxCount < 1) error = "maxCount must be at least 1";
    if (query.firstIndex < 0) error = "firstIndex must not be negative";
    size_t from = 0, to = texts_.size();  // the texts after afterKey and before beforeKey
    // The key is the client's text: it goes into the error, which the service logs, without control characters.
    const auto unknown = [](const std::string& key) {
        return "no archived text is keyed '" + text::PlainText(key, kMaxKeyCodePoints) + "'";
    };
    // The step past the found text makes the bound exclusive: afterKey at position 3 starts the
    // scan at 4.
    if (!query.afterKey.empty() && Find(query.afterKey, from)) ++from;
    else if (!query.afterKey.empty()) error = unknown(query.afterKey);
    if (!query.beforeKey.empty() && !Find(query.beforeKey, to)) error = unknown(query.beforeKey);
    // error is tested but not cleared on entry, so the caller must pass it empty.
    if (!error.empty()) return {};
    std::vector<const Archived*> matches;
    // When afterKey is not older than beforeKey the range is empty, which gives no texts and no
    // error.
    for (size_t i = from; i < to; ++i) {
        const Archived& a = texts_[i];
        // A zero start or end leaves that side open; both limits are inclusive.
        if ((query.start && a.sentAt < query.start) || (query.end && a.sentAt > query.end)) continue;
        if (a.text.text.find(query.searchText) == std::string::npos) continue;
        matches.push_back(&a);
    }
    // Counted from the newest: skip firstIndex, take maxCount (at most kMaxQueryCount).
    const size_t skip = std::min(matches.size(), static_cast<size_t>(query.firstIndex));
    // With 10 matches, firstIndex 2 and maxCount 3, skip is 2 and take is 3, so matches 5 to 7 are
    // copied.
    const size_t take = std::min(matches.size() - skip, static_cast<size_t>(std::min(query.maxCount, kMaxQueryCount)));
    std::vector<msg::VoiceArchiveText> answer;
    for (size_t i = matches.size() - skip - take; i < matches.size() - skip; ++i) {
        const msg::VoiceText& t = matches[i]->text;
        answer.push_back({t.channel, query.queryId, t.key, t.senderAccount, t.senderDisplayName, t.text, t.matchStatus,
                          t.matchAddress, matches[i]->sentAt});
    }
    return answer;
}

}  // namespace net
