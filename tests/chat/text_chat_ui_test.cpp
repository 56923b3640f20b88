// The voice text-chat panel on Ada's device with Bea in the room: the four line forms, escaping, notices only when
// sent as notices, the send target found by name at each send, and the bounded lists emptied when the room
// changes.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/RichText.h"
#include "tests/chat/VoiceRoomFixture.h"

namespace {

// FormatLine takes the time as an argument, so a fixed text makes the whole expected markup fixed.
constexpr const char* kTime = "12/26/26 15:00:00";

// Leaves `key` and `channel` at their defaults. The archive test sets them itself, because there a
// line is recognised by its key.
net::voice::ChannelTextMessage Message(const std::string& sender, const std::string& text, bool self,
                                      std::optional<net::voice::MatchNotice> notice = std::nullopt) {
    net::voice::ChannelTextMessage message;
    message.senderDisplayName = sender;
    message.text = text;
    message.fromSelf = self;
    message.notice = notice;
    return message;
}

class TextChat : public testsupport::VoiceRoomFixture {
protected:
    // Bea is in the channel before Ada, so she hears everything Ada sends, and nothing has been
    // said yet that Ada could receive as an older line.
    void SetUp() override {
        BeaJoins();
        AdaLogsIn();
    }
    void BeaSays(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(BeaChannel());
        BeaChannel()->BeginSendText(text, [](const std::string&) {});
        Advance(0.2);
    }
    // Goes through the input field like a player would, so a line that could not be sent is still
    // in the field afterwards.
    void AdaTypes(const std::string& text) {
        panel->MessageInputField->SetText(text);
        panel->SubmitTextToVoiceService();
        Advance(0.2);
    }
    // Null while no line is shown, which is why tests assert the result before reading it.
    ui::RichText* LastLine() {
        return panel->Lines().empty() ? nullptr : panel->Lines().back()->GetComponent<ui::RichText>();
    }
};

// Needs no scene, as FormatLine is static. An own line puts the text before the name, another's
// puts the name first. A notice is built from the sender's name alone, with its time at size 0,
// while the same kind of text without a notice stays an ordinary line. In names and texts "&"
// becomes "&amp;" and "<" becomes "&lt;", but ">" and braces stay as they are.
TEST(TextChatLines, EachKindOfLineHasItsForm) {
    using net::voice::MatchNoticeStatus;
    const struct {
        net::voice::ChannelTextMessage message;
        const char* markup;
    } cases[] = {
        {Message("Red", "hi", true), "hi :<color=#FFFFFF>Red </color>\n<color=#FFFFFF><size=15>12/26/26 15:00:00</size></color>"},
        {Message("Red", "hi", false), "<color=#FFFFFF>Red </color>: hi\n<color=#FFFFFF><size=15>12/26/26 15:00:00</size></color>"},
        {Message("Blue", "<Open>Blue:1.2.3.4", false, net::voice::MatchNotice{MatchNoticeStatus::Open, "1.2.3.4"}),
         "<color=#FFFFFF>Blue has begun hosting a match.</color>\n<color=#FFFFFF><size=0>12/26/26 15:00:00</size></color>"},
        {Message("Blue", "<Closed>Blue:1.2.3.4", true, net::voice::MatchNotice{MatchNoticeStatus::Closed, "1.2.3.4"}),
         "<color=#FFFFFF>Blue's match has ended.</color>\n<color=#FFFFFF><size=0>12/26/26 15:00:00</size></color>"},
        {Message("Red", "<Open>x:1.2.3.4", false),
         "<color=#FFFFFF>Red </color>: &lt;Open>x:1.2.3.4\n<color=#FFFFFF><size=15>12/26/26 15:00:00</size></color>"},
        {Message("<b>R&d", "a {b} {0} c", false),
         "<color=#FFFFFF>&lt;b>R&amp;d </color>: a {b} {0} c\n<color=#FFFFFF><size=15>12/26/26 15:00:00</size></color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextChatUI::FormatLine(c.message, kTime), c.markup) << c.message.text;
}

// Follows one line each way through the service. The RichText's `text` holds what is read on
// screen, without the tags of the markup: "hi :<color=#FFFFFF>Red </color>" would read "hi :Red ".
TEST_F(TextChat, OwnLinesAreOnTheRightAndOthersOnTheLeft) {
    AdaTypes("hi");
    ASSERT_EQ(panel->Lines().size(), 1u);
    ASSERT_TRUE(LastLine());
    EXPECT_EQ(LastLine()->alignment, ui::TextAnchor::MiddleRight);
    EXPECT_TRUE(LastLine()->text.starts_with("hi :Ada ")) << LastLine()->text;
    EXPECT_EQ(panel->MessageInputField->text(), "");
    ASSERT_EQ(beaHeard.size(), 1u);
    EXPECT_EQ(beaHeard[0].text, "hi");
    BeaSays("yo");
    ASSERT_TRUE(LastLine());
    EXPECT_EQ(LastLine()->alignment, ui::TextAnchor::MiddleLeft);
    EXPECT_TRUE(LastLine()->text.starts_with("Bea : yo\n")) << LastLine()->text;
    EXPECT_EQ(panel->Messages().back().SenderId, "Bea");
    EXPECT_EQ(panel->Messages().back().MessageText, "yo");
}

// The first line only looks like a notice and was sent as plain text, so it is shown as typed. The
// second carries a MatchNotice with an empty text and gets the hosting sentence.
TEST_F(TextChat, OnlyANoticeSentAsOneShowsAsAMatch) {
    BeaSays("<Open>x:1.2.3.4");
    ASSERT_TRUE(LastLine());
    EXPECT_TRUE(LastLine()->text.starts_with("Bea : <Open>x:1.2.3.4\n")) << LastLine()->text;
    ASSERT_TRUE(BeaChannel());
    BeaChannel()->BeginSendMatchNotice({net::voice::MatchNoticeStatus::Open, "10.0.0.9"}, "", [](const std::string&) {});
    Advance(0.2);
    ASSERT_TRUE(LastLine());
    // Nothing follows the line break: the time has size 0 in a notice and does not appear in the
    // readable text.
    EXPECT_EQ(LastLine()->text, "Bea has begun hosting a match.\n");
    EXPECT_EQ(LastLine()->alignment, ui::TextAnchor::MiddleLeft);
}

// The "<" is escaped when the line is formatted and turned back by the RichText, so the tags
// appear as characters instead of colouring the line.
TEST_F(TextChat, MarkupInALineIsShownAsTyped) {
    BeaSays("<color=#FF0000>red</color> a {b} c");
    ASSERT_TRUE(LastLine());
    EXPECT_TRUE(LastLine()->text.starts_with("Bea : <color=#FF0000>red</color> a {b} c")) << LastLine()->text;
}

TEST_F(TextChat, AnEmptyFieldSendsNothing) {
    AdaTypes("");
    EXPECT_TRUE(panel->Lines().empty());
    EXPECT_TRUE(beaHeard.empty());
}

TEST_F(TextChat, WithoutTheRoomChannelTheLineIsKeptAndLogged) {
    // Leaves the channels but not the login, so the search by name at sending finds no room
    // channel. The field must then keep the text for another try.
    adapter->DisconnectAllChannels();
    Advance(0.2);
    AdaTypes("still here");
    EXPECT_EQ(panel->MessageInputField->text(), "still here");
    EXPECT_TRUE(log.Contains("lobbychannelid not found! 0"));
    EXPECT_TRUE(beaHeard.empty());
}

TEST_F(TextChat, TheSendTargetIsTheRoomChannelEvenAfterAnotherChannelFills) {
    // Bea is not in this second channel, so the one line she hears proves that Ada's text went to
    // the room.
    adapter->JoinChannel("Positional127.0.0.1", net::voice::ChannelType::Positional,
                         VoiceServiceManager::ChatCapability::TextOnly, net::voice::TransmitPolicy::No);
    Advance(0.2);
    AdaTypes("to the room");
    ASSERT_EQ(beaHeard.size(), 1u);
    EXPECT_EQ(panel->LobbyChannelId().name, testsupport::kVoiceRoom);
}

TEST_F(TextChat, TheListsAreBoundedAndEmptiedWhenTheRoomChanges) {
    // Raised straight on the adapter's event, without the service. With three lines over the
    // limit, "0", "1" and "2" are dropped and "3" becomes the oldest.
    for (size_t i = 0; i < TextChatUI::kMaxLines + 3; ++i)
        adapter->OnTextMessageLogReceivedEvent.Raise("Bea", Message("Bea", std::to_string(i), false));
    Frame();
    EXPECT_EQ(panel->Messages().size(), TextChatUI::kMaxLines);
    EXPECT_EQ(panel->Lines().size(), TextChatUI::kMaxLines);
    EXPECT_EQ(panel->Messages().front().MessageText, "3");
    // The drawn objects must shrink with the list; otherwise dropped lines would stay visible
    // under the content object.
    EXPECT_EQ(panel->ChatContentObj->childCount(), TextChatUI::kMaxLines);
    // A new room name alone empties both lists, with no channel change on the service.
    lobby->UpdateChannelName("Room_2");
    Frame();
    EXPECT_TRUE(panel->Messages().empty());
    EXPECT_TRUE(panel->Lines().empty());
}

TEST_F(TextChat, EveryLinePulsesAndAnOwnLineScrollsToTheBottom) {
    // Moves the view away from y 0 first, so that the 0 read afterwards can only come from the
    // scroll that Ada's own line causes.
    panel->ChatContentObj->parent()->GetComponent<ui::ScrollRect>()->SetNormalizedPosition({0, 1});
    AdaTypes("mine");
    Frame();
    EXPECT_EQ(panel->ChatContentObj->parent()->GetComponent<ui::ScrollRect>()->normalizedPosition().y, 0);
    BeaSays("theirs");
    // One entry for Ada's own line and one for Bea's: both kinds of line play the sound.
    EXPECT_EQ(audio->History(), (std::vector<std::string>{"oneshot:chat-message", "oneshot:chat-message"}));
}

}  // namespace

namespace {

// Has no SetUp, unlike TextChat, so Ada is not logged in yet and the test can catch the moment of
// connecting.
class TextChatBeforeConnecting : public testsupport::VoiceRoomFixture {};

TEST_F(TextChatBeforeConnecting, ALineTypedBeforeTheRoomChannelConnectsStaysInTheField) {
    voice->JoinChatBtnClick("Ada");
    // Steps single frames and stops at the first one in which the channel is listed, before its
    // text side is connected. The limit of 600 frames keeps a login that never completes from
    // hanging the test.
    for (int frame = 0; frame < 600 && !adapter->ActiveChannelNamed(testsupport::kVoiceRoom); ++frame) Frame();
    const auto room = adapter->ActiveChannelNamed(testsupport::kVoiceRoom);
    ASSERT_TRUE(room);
    // Guards the test's premise: if the text were already connected here, the check of the kept
    // line would prove nothing.
    ASSERT_NE(room->TextState(), net::voice::ConnectionState::Connected);
    panel->MessageInputField->SetText("early");
    panel->SubmitTextToVoiceService();
    EXPECT_EQ(panel->MessageInputField->text(), "early");
    Advance(0.3);
    // The same text, still in the field, now goes out and the field is cleared.
    panel->SubmitTextToVoiceService();
    EXPECT_EQ(panel->MessageInputField->text(), "");
}

}  // namespace

namespace {

// Logs nobody in, so each test decides who enters first and what is said before that.
class TextChatLateEntry : public testsupport::VoiceRoomFixture {
protected:
    // Keeps each line up to its first line break, which cuts off the time: "Bea : one" and a time
    // below it gives "Bea : one".
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        for (const auto& line : panel->Lines()) {
            const std::string& text = line->GetComponent<ui::RichText>()->text;
            lines.push_back(text.substr(0, text.find('\n')));
        }
        return lines;
    }
};

// Bea speaks before Ada is in the room, so Ada can have these lines only from the archive. They
// must appear in the order they were said and without a sound; "three", heard live, then goes
// below them.
TEST_F(TextChatLateEntry, APlayerWhoEntersLateReadsTheRecentLinesAboveThoseHeardSince) {
    BeaJoins();
    for (const char* text : {"one", "two"}) {
        BeaChannel()->BeginSendText(text, [](const std::string&) {});
        Advance(0.2);
    }
    AdaLogsIn();
    Advance(0.3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bea : one", "Bea : two"}));
    EXPECT_TRUE(log.Contains("OnSessionArchiveMessageReceivedEvent: one"));
    EXPECT_TRUE(audio->History().empty()) << "old lines are no news";
    BeaChannel()->BeginSendText("three", [](const std::string&) {});
    Advance(0.2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bea : one", "Bea : two", "Bea : three"}));
    // The recent lines are asked for once per room: a later frame adds nothing twice.
    Advance(1);
    EXPECT_EQ(panel->Lines().size(), 3u);
    EXPECT_EQ(panel->ChatContentObj->childCount(), 3u);
}

}  // namespace

namespace {

// Adds nothing to its base; it only gives the archive test a suite of its own with the same
// Shown() helper.
class TextChatArchive : public TextChatLateEntry {};

TEST_F(TextChatArchive, ArchivedLinesGoAboveTheLiveOnesInTheirOrderAndALineHeardLiveStaysOnce) {
    BeaJoins();
    AdaLogsIn();
    // Builds a line from Bea in the room channel with a chosen key, so that one line can be raised
    // both as live and as archived.
    const auto keyed = [this](const char* text, const char* key) {
        net::voice::ChannelTextMessage message = Message("Bea", text, false);
        message.key = key;
        message.channel = RoomChannel();
        return message;
    };
    // The live "three" arrives first and the archive then brings "one", "two" and "three". The
    // first two must go above it in their order, and the archived copy with key "k3" is left out
    // because that key is already shown.
    adapter->OnTextMessageLogReceivedEvent.Raise("Bea", keyed("three", "k3"));
    for (const auto& [text, key] : {std::pair{"one", "k1"}, {"two", "k2"}, {"three", "k3"}})
        adapter->OnSessionArchiveMessageReceivedEvent.Raise("Bea", keyed(text, key));
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bea : one", "Bea : two", "Bea : three"}));
    std::vector<std::string> drawnOrder;
    // The list and the objects under the content are ordered separately. A line inserted above in
    // the list must also move up among the children, or it would be drawn at the bottom.
    for (const auto& child : panel->ChatContentObj->children()) {
        const std::string& text = child->GetComponent<ui::RichText>()->text;
        drawnOrder.push_back(text.substr(0, text.find('\n')));
    }
    EXPECT_EQ(drawnOrder, Shown()) << "the lines are drawn in the list's order";
}

}  // namespace
