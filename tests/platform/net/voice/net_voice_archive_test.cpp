// The voice service's archive: which of a channel's kept texts a query picks, how many are kept, and who may ask
// in the service (a member of the channel whose text is connected, also one who joined after the texts).
#include "platform/net/voice/VoiceArchive.h"
#include "tests/platform/net/voice/net_voice_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using net::msg::VoiceArchiveQuery;
using net::msg::VoiceSendText;

// The keys of an answer, "t1 t2".
std::string Keys(const std::vector<net::msg::VoiceArchiveText>& answer) {
    // The separator goes only before the second and later keys, so an empty answer gives "". Keys
    // stay in the answer's order, which makes that order part of each comparison.
    std::string keys;
    for (const auto& text : answer) keys += (keys.empty() ? "" : " ") + text.key;
    return keys;
}

TEST(VoiceArchive, AQueryPicksByWindowTextKeysAndCountFromTheNewest) {
    net::VoiceArchive archive;
    const char* texts[] = {"a1", "b2", "a3", "b4", "a5"};
    // Key, time and text run in step: i = 2 adds "a3" under the key t3, sent at 3000 ms.
    for (int i = 0; i < 5; ++i)
        archive.Add({"Q_1", "t" + std::to_string(i + 1), "acc-Ann", "Ann", texts[i], "", ""}, 1000 * (i + 1));
    // The base query asks for up to ten texts with no filter, and a row changes only the fields it
    // is about. A start and end of 0 set no limit, as the "everything" row shows.
    const auto query = [](auto&& adjust) {
        VoiceArchiveQuery q{"Q_1", "q", 0, 0, "", 10, "", "", 0};
        adjust(q);
        return q;
    };
    // firstIndex counts back from the newest text: with maxCount 2 and firstIndex 1, t5 is
    // skipped, t4 and t3 are picked, and the answer lists them oldest first. The time window
    // includes both ends (2000 to 4000 gives t2 and t4 too), while afterKey and beforeKey exclude
    // the text they name. The count applies after the filters: between t1 and t5 lie t2 to t4, and
    // the newest one of those is t4.
    struct Case {
        const char* what;
        VoiceArchiveQuery query;
        const char* keys;
        // Empty when the query is valid, even if it picks nothing, as with a firstIndex of 9 among
        // five texts. An unknown key is quoted in the error without its line break, so the message
        // stays on one line wherever it is written.
        const char* error;
    } cases[] = {
        {"everything", query([](auto&) {}), "t1 t2 t3 t4 t5", ""},
        {"the newest two", query([](auto& q) { q.maxCount = 2; }), "t4 t5", ""},
        {"two from the second newest", query([](auto& q) { q.maxCount = 2, q.firstIndex = 1; }), "t3 t4", ""},
        {"past the oldest", query([](auto& q) { q.firstIndex = 9; }), "", ""},
        {"containing a", query([](auto& q) { q.searchText = "a"; }), "t1 t3 t5", ""},
        {"sent from 2 s to 4 s", query([](auto& q) { q.start = 2000, q.end = 4000; }), "t2 t3 t4", ""},
        {"sent from 4 s on", query([](auto& q) { q.start = 4000; }), "t4 t5", ""},
        {"after t2", query([](auto& q) { q.afterKey = "t2"; }), "t3 t4 t5", ""},
        {"before t4", query([](auto& q) { q.beforeKey = "t4"; }), "t1 t2 t3", ""},
        {"between t1 and t5, the newest one", query([](auto& q) { q.afterKey = "t1", q.beforeKey = "t5", q.maxCount = 1; }),
         "t4", ""},
        {"no count", query([](auto& q) { q.maxCount = 0; }), "", "maxCount must be at least 1"},
        {"a negative start", query([](auto& q) { q.firstIndex = -1; }), "", "firstIndex must not be negative"},
        {"an unknown key", query([](auto& q) { q.beforeKey = "t9"; }), "", "no archived text is keyed 't9'"},
        {"an unknown key with a line break", query([](auto& q) { q.afterKey = "t9\n[error] forged"; }), "",
         "no archived text is keyed 't9[error] forged'"},
    };
    for (const auto& c : cases) {
        // A fresh string for every row keeps one row's error from showing up in the next.
        std::string error;
        const auto answer = archive.Answer(c.query, error);
        EXPECT_EQ(Keys(answer), c.keys) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    std::string error;
    const auto answer = archive.Answer(query([](auto&) {}), error);
    ASSERT_EQ(answer.size(), 5u);
    EXPECT_EQ(answer[2].text, "a3");
    EXPECT_EQ(answer[2].sentAt, 3000);
    EXPECT_EQ(answer[2].queryId, "q");
}

TEST(VoiceArchive, KeepsTheNewestTextsAndAnswersAtMostFiftyAtOnce) {
    net::VoiceArchive archive;
    // Of 130 texts the answer holds the newest 50, t81 to t130, although 1000 were asked for. The
    // key t30 being unknown afterwards means that at most the last 100, from t31 on, are still
    // kept.
    for (int i = 1; i <= 130; ++i) archive.Add({"Q_1", "t" + std::to_string(i), "a", "Ann", "x", "", ""}, i);
    EXPECT_EQ(archive.Size(), net::VoiceArchive::kCapacity);
    std::string error;
    const auto answer = archive.Answer({"Q_1", "q", 0, 0, "", 1000, "", "", 0}, error);
    ASSERT_EQ(answer.size(), 50u);
    EXPECT_EQ(answer.front().key, "t81");
    EXPECT_EQ(answer.back().key, "t130");
    archive.Answer({"Q_1", "q", 0, 0, "", 10, "t30", "", 0}, error);
    EXPECT_EQ(error, "no archived text is keyed 't30'") << "the oldest texts are gone";
}

class VoiceArchiveService : public nettest::VoiceFixture {
protected:
    VoiceArchiveService() {
        // The service reads its wall clock from `wall`, so that time moves only when a test moves
        // it. It is separate from `now`, which the budget test below advances.
        core.Voice().UseWallClock([this] { return wall; });
    }
    std::chrono::system_clock::time_point wall{std::chrono::seconds(1800000000)};
};

TEST_F(VoiceArchiveService, AMemberWhoJoinsLateGetsTheChannelsRecentTextsOnlyFromItsOwnRoom) {
    nettest::VoiceLink& ann = Member("Ann");
    Send(ann, VoiceSendText{"Quiz_Spring_1", "hello", "", ""});
    wall += std::chrono::seconds(2);
    Send(ann, VoiceSendText{"Quiz_Spring_1", "", "Open", "10.0.0.5"});
    nettest::VoiceLink& other = Member("Eve", "Quiz_Spring_2");
    Send(other, VoiceSendText{"Quiz_Spring_2", "elsewhere", "", ""});
    nettest::VoiceLink& bob = Member("Bob");
    // Drops the lines already delivered for joins and live texts, so the lists below hold archive
    // answers alone.
    TakeAll();

    Send(bob, VoiceArchiveQuery{"Quiz_Spring_1", "q1", 0, 0, "", 10, "", "", 0});
    // The closing line repeats the query's id and ends with the number of texts sent before it,
    // here 2.
    EXPECT_EQ(bob.Take(), (Lines{"archived Quiz_Spring_1 q1 Ann: hello", "archived Quiz_Spring_1 q1 Ann: <Open>Ann:10.0.0.5",
                                 "archive done Quiz_Spring_1 q1 2"}));
    EXPECT_EQ(ann.Take(), Lines{}) << "only the asker is answered";

    // A channel the asker's text is not connected to is not read, nor the other room's channel of the same name.
    nettest::VoiceLink& audioOnly = Member("Cid", "Quiz_Spring_1", true, false);
    TakeAll();
    Send(audioOnly, VoiceArchiveQuery{"Quiz_Spring_1", "q2", 0, 0, "", 10, "", "", 0});
    // A refused query is still closed by a done line, with the count 0 and the reason, so the
    // asker is not left waiting.
    EXPECT_EQ(audioOnly.Take(), Lines{"archive done Quiz_Spring_1 q2 0 error: the text of 'Quiz_Spring_1' is not connected"});
    Send(other, VoiceArchiveQuery{"Quiz_Spring_2", "q3", 0, 0, "", 10, "", "", 0});
    EXPECT_EQ(other.Take(), (Lines{"archived Quiz_Spring_2 q3 Eve: elsewhere", "archive done Quiz_Spring_2 q3 1"}));

    // The archive goes with the channel's last member.
    for (const char* name : {"Ann", "Bob", "Cid"}) devicesByName[name]->client.LeaveRoom();
    // The leaves are carried through before Dan joins. With a member still in the channel its
    // archive would live on, and Dan would not get the count 0.
    Frame();
    nettest::VoiceLink& dan = Member("Dan");
    Send(dan, VoiceArchiveQuery{"Quiz_Spring_1", "q4", 0, 0, "", 10, "", "", 0});
    EXPECT_EQ(dan.Take(), Lines{"archive done Quiz_Spring_1 q4 0"});
}

TEST_F(VoiceArchiveService, QueriesSpendTheSendersTextBudget) {
    nettest::VoiceLink& ann = Member("Ann");
    // Eight queries use up what a sender may send at one moment, so the ninth is refused. Moving
    // `now` on by one second is enough for another to be accepted.
    for (int i = 0; i < 8; ++i) Send(ann, VoiceArchiveQuery{"Quiz_Spring_1", "q", 0, 0, "", 10, "", "", 0});
    ann.Take();
    Send(ann, VoiceArchiveQuery{"Quiz_Spring_1", "q9", 0, 0, "", 10, "", "", 0});
    EXPECT_EQ(ann.Take(), Lines{"archive done Quiz_Spring_1 q9 0 error: too many requests"});
    now += std::chrono::seconds(1);
    Send(ann, VoiceArchiveQuery{"Quiz_Spring_1", "q10", 0, 0, "", 10, "", "", 0});
    EXPECT_EQ(ann.Take(), Lines{"archive done Quiz_Spring_1 q10 0"});
}

}  // namespace
