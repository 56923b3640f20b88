// Joining and creating rooms: outcomes and their codes, acceptance at once, races, players and nick names.
#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;

// Checks how requests to enter a room end and what the members then know of each other. A request
// answers twice: the return value says at once whether it was accepted, and the outcome comes as
// an event in a later frame. The parameterized suite runs one table of room states and requests
// through that path, and the single tests cover client states, refusals by the service, races,
// numbering and name bounds. Because outcomes need a frame, the place of each Frame() call decides
// which state a request meets.
enum class Request { Join, Create, JoinOrCreate };

struct OutcomeCase {
    const char* label;
    int capacity;       // of the host's room "Quiz_1"; 0 means no limit
    bool closed;        // the host closes it
    int othersInside;   // members joining after the host
    bool hostLeaves;    // the host leaves before the request
    Request request;
    const char* name;
    Lines outcome;
};

// GoogleTest finds this overload by argument type and prints the label in failure messages instead
// of the bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.label; }

class RoomOutcome : public nettest::RoomFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// Brings the host's room into the state of the row, then sends Rex's single request and compares
// everything Rex records.
TEST_P(RoomOutcome, RequestEndsInTheRightEvent) {
    const OutcomeCase& c = GetParam();
    Device& host = Connected("Host");
    net::RoomOptions options;
    // The option is a uint8_t, so a row's capacity must stay within 0 to 255 or the cast wraps:
    // 256 would become 0, no limit.
    options.maxPlayers = static_cast<uint8_t>(c.capacity);
    host.client.CreateRoom("Quiz_1", options);
    Frame();
    // Closing comes before the others join, and a closed room refuses them, so a row cannot
    // combine closed with othersInside above 0.
    if (c.closed) host.client.SetRoomOpen(false);
    // The host takes a place too. With capacity 2 and one other, 1 + 1 fills the room and Rex is
    // refused; with capacity 3 one place is left and Rex gets in.
    for (int i = 0; i < c.othersInside; ++i) InRoom("Other" + std::to_string(i));
    if (c.hostLeaves) host.client.LeaveRoom();
    Device& rex = Connected("Rex");
    // Drops what connecting recorded, so that only the outcome of the request is compared.
    rex.Take();
    const bool accepted = c.request == Request::Join     ? rex.client.JoinRoom(c.name)
                          : c.request == Request::Create ? rex.client.CreateRoom(c.name)
                                                         : rex.client.JoinOrCreateRoom(c.name);
    // Holds for the failing rows as well: acceptance means only that the request was taken up, not
    // that the room can be entered.
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(rex.seen.empty());  // the outcome is an event of a later frame
    Frame();
    EXPECT_EQ(rex.Take(), c.outcome);
    // back() needs at least one outcome line in every row. Success ends in "joined", also after
    // "created", and no failure line equals it.
    EXPECT_EQ(rex.client.InRoom(), c.outcome.back() == "joined");
}

// The labels become the last part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Room, RoomOutcome,
    ::testing::Values(
        OutcomeCase{"JoinMissing", 0, false, 0, false, Request::Join, "Quiz_9", {"joinFailed room not found"}},
        OutcomeCase{"NamesAreCaseSensitive", 0, false, 0, false, Request::Join, "quiz_1", {"joinFailed room not found"}},
        OutcomeCase{"JoinClosed", 0, true, 0, false, Request::Join, "Quiz_1", {"joinFailed room closed"}},
        OutcomeCase{"JoinOrCreateClosed", 0, true, 0, false, Request::JoinOrCreate, "Quiz_1", {"joinFailed room closed"}},
        OutcomeCase{"JoinFull", 2, false, 1, false, Request::Join, "Quiz_1", {"joinFailed room full"}},
        OutcomeCase{"JoinBelowCapacity", 3, false, 1, false, Request::Join, "Quiz_1", {"joined"}},
        OutcomeCase{"CapacityZeroHasNoLimit", 0, false, 5, false, Request::Join, "Quiz_1", {"joined"}},
        OutcomeCase{"CreateExistingName", 0, false, 0, false, Request::Create, "Quiz_1", {"createFailed other"}},
        OutcomeCase{"CreateCaseVariant", 0, false, 0, false, Request::Create, "QUIZ_1", {"created", "joined"}},
        OutcomeCase{"JoinOrCreateExistingJoins", 0, false, 0, false, Request::JoinOrCreate, "Quiz_1", {"joined"}},
        OutcomeCase{"JoinOrCreateMissingCreates", 0, false, 0, false, Request::JoinOrCreate, "Quiz_2", {"created", "joined"}},
        OutcomeCase{"RoomGoesWithItsLastPlayer", 0, false, 0, true, Request::Join, "Quiz_1", {"joinFailed room not found"}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.label); });

class RoomMembership : public nettest::RoomFixture {};

// Takes one client through its states in order. A request is accepted only when the client is
// connected and outside a room with no entry or departure under way.
TEST_F(RoomMembership, RequestsAnswerAtOnceWhetherTheyWereAccepted) {
    Device& ann = AddDevice("Ann");
    EXPECT_FALSE(ann.client.JoinOrCreateRoom("Quiz_1")) << "not connected";
    ann.client.Connect("quiz", "1");
    EXPECT_FALSE(ann.client.JoinOrCreateRoom("Quiz_1")) << "still connecting";
    Frame();
    ASSERT_TRUE(ann.client.JoinOrCreateRoom("Quiz_1"));
    EXPECT_FALSE(ann.client.JoinRoom("Quiz_2")) << "entering a room";
    Frame();
    EXPECT_FALSE(ann.client.CreateRoom("Quiz_2")) << "in a room";
    ann.client.LeaveRoom();
    // No frame has run since LeaveRoom, so the departure is still pending and the client is not
    // yet free to enter another room.
    EXPECT_FALSE(ann.client.JoinOrCreateRoom("Quiz_2")) << "leaving";
    Frame();
    EXPECT_TRUE(ann.client.JoinOrCreateRoom("Quiz_2")) << "back outside";
}

TEST_F(RoomMembership, ServiceRefusesAtOnceOrLaterWithACode) {
    Device& ann = Connected("Ann");
    ann.Take();
    std::string message;
    // The device's own record shows the failure code as text but not the message, so a second
    // listener picks the message up.
    ann.client.events.joinRoomFailed.Add([&](net::FailureCode, const std::string& m) { message = m; });

    // With the first field true the call itself returns false and no event follows, so a caller
    // must not wait for one.
    core.RefuseRoomRequests(net::RoomRefusal{true, net::FailureCode::Other, "no game server"});
    EXPECT_FALSE(ann.client.JoinOrCreateRoom("Quiz_1"));
    Frame();
    EXPECT_TRUE(ann.seen.empty());

    // With false the request is accepted and fails a frame later, through the failure event that
    // belongs to the kind of request: join or create.
    core.RefuseRoomRequests(net::RoomRefusal{false, net::FailureCode::Full, "busy"});
    EXPECT_TRUE(ann.client.JoinOrCreateRoom("Quiz_1"));
    Frame();
    EXPECT_TRUE(ann.client.CreateRoom("Quiz_1"));
    Frame();
    // JoinOrCreateRoom reports its failure as a failed join. The text "room full" comes from the
    // code, not from the message "busy".
    EXPECT_EQ(ann.Take(), (Lines{"joinFailed room full", "createFailed room full"}));
    EXPECT_EQ(message, "busy");

    core.RefuseRoomRequests(std::nullopt);
    EXPECT_TRUE(ann.client.JoinOrCreateRoom("Quiz_1"));
    Frame();
    EXPECT_EQ(ann.Take(), (Lines{"created", "joined"}));
}

TEST_F(RoomMembership, JoinOrCreateRaceInOneFrameCreatesExactlyOnce) {
    Device& ann = AddDevice("Ann");
    Device& bea = AddDevice("Bea");
    for (Device* d : {&ann, &bea}) {
        // Asking from inside the connected event puts both requests into the same frame, before
        // either device can know of a room. The lambda copies the pointer d, because the loop
        // variable is gone when the event fires.
        d->client.events.connectedToMaster.Add([d] { d->client.JoinOrCreateRoom("Quiz_1"); });
        d->client.Connect("quiz", "1");
    }
    Frame();  // both connect and ask in this frame
    Frame();
    const Lines annSaw = ann.Take(), beaSaw = bea.Take();
    // Either device may win the race, so the creations of both records are added up instead of
    // expecting a certain winner.
    const int creations = std::count(annSaw.begin(), annSaw.end(), "created") +
                          std::count(beaSaw.begin(), beaSaw.end(), "created");
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(ann.client.Players(), bea.client.Players());
    EXPECT_EQ(ann.client.Players().size(), 2u);
}

TEST_F(RoomMembership, PlayersEnterInJoinOrderAndJoinNumbersAreNotReused) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    Device& cid = InRoom("Cid");
    EXPECT_EQ(ann.Take(), (Lines{"entered 2 Bea", "entered 3 Cid"}));
    EXPECT_EQ(bea.Take(), (Lines{"entered 3 Cid"}));
    // Join number, user id and nick name. The service numbers users in the order they connect,
    // which here equals the order of entry.
    const std::vector<net::Player> expected = {{1, "user1", "Ann"}, {2, "user2", "Bea"}, {3, "user3", "Cid"}};
    EXPECT_EQ(cid.client.Players(), expected);
    EXPECT_EQ(ann.client.Players(), expected);
    EXPECT_EQ(cid.client.LocalPlayer(), expected[2]);

    bea.client.LeaveRoom(true);  // staying inactive still removes the player at once
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"left 2"});
    EXPECT_EQ(ann.client.Players().size(), 2u);
    bea.client.JoinRoom("Quiz_1");
    Frame();
    // Number 2 stays retired although it is free, so Bea comes back as 4, after Cid's 3. A number
    // kept from before can therefore never point to another player.
    EXPECT_EQ(bea.client.LocalPlayer().joinNumber, 4);
    EXPECT_EQ(ann.Take(), Lines{"entered 4 Bea"});
}

// Repeats bytes, not characters: 58 times the two-byte é gives 116 bytes but 58 characters, which
// lets the rows below tell the two counts apart.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST_F(RoomMembership, NamesAreStrippedOfControlCharactersAndRefusedBeyondTheirBounds) {
    const std::string e = "\xC3\xA9";  // é, two bytes, one character
    // Lengths count characters after stripping. "BeaLee" is 6, so 58 more make 64, which passes at
    // 122 bytes, and 59 more make 65, which is refused. The bytes C2 85 are one control character,
    // U+0085, and go as a whole.
    const struct {
        const char* label;
        std::string nickName;
        std::string room;
        std::string entered;  // the nick name the room sees; empty when refused
        std::string refusal;
    } cases[] = {
        {"control characters stripped, 64 characters", "Bea\tLee\x01\x7F\xC2\x85" + Repeated(e, 58), "Quiz_1",
         "BeaLee" + Repeated(e, 58), ""},
        {"control characters count for nothing", Repeated("\x01", 500) + "Cid", "Quiz_1", "Cid", ""},
        {"a nick name of 65 characters", "BeaLee" + Repeated(e, 59), "Quiz_1", "",
         "a nick name is longer than 64 characters"},
        {"a room name of 128 characters", "Dan", Repeated(e, 128), "Dan", ""},
        {"a room name of 129 characters", "Eve", Repeated(e, 129), "", "a room name is longer than 128 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The device count makes the host's nick name new in each row; a nick name held by another
        // device would be refused.
        Device& host = InRoom("Host" + std::to_string(devices.size()), c.room);
        Device& guest = Connected(c.nickName);
        std::string refusal;
        guest.client.events.joinRoomFailed.Add([&](net::FailureCode, const std::string& m) { refusal = m; });
        guest.Take();
        guest.client.JoinRoom(c.room);
        Frame();
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(host.Take(), c.entered.empty() ? Lines{} : Lines{"entered 2 " + c.entered});
        // Once inside, the client takes on the stripped name it entered with; after a refusal it
        // still has the name as it was set.
        EXPECT_EQ(guest.client.LocalPlayer().nickName, c.entered.empty() ? c.nickName : c.entered);
        // Several rows use Quiz_1. Emptying the room ends it, so the next host is number 1 again
        // and the guest number 2, as the expected line says.
        for (Device* d : {&host, &guest}) d->client.LeaveRoom();
        Frame();
    }
}

}  // namespace
