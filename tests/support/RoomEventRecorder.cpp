/*
 * Writes what happens to a room client as short text lines in one vector, so that a test can
 * compare a whole sequence in order of arrival. Each handler holds a reference to that vector,
 * which must therefore outlive the client's last event.
 */
#include "tests/support/RoomEventRecorder.h"

namespace testsupport {
namespace {

std::string Describe(const net::RpcCall& call) {
    std::string line = "rpc " + call.method + " from " + std::to_string(call.senderJoinNumber);
    // Integer and text arguments are appended in order: a call "Answer" from player 2 with 3 and 1
    // reads "rpc Answer from 2 3 1". Other argument types add nothing.
    if (const auto* integers = std::get_if<std::vector<int>>(&call.args))
        for (int value : *integers) line += " " + std::to_string(value);
    if (const auto* texts = std::get_if<std::vector<std::string>>(&call.args))
        for (const std::string& value : *texts) line += " " + value;
    return line;
}

}  // namespace

void RecordRoomEvents(net::RoomClient& client, std::vector<std::string>& seen, int recordingView) {
    auto& e = client.events;
    e.connectedToMaster.Add([&seen] { seen.push_back("connected"); });
    e.joinedLobby.Add([&seen] { seen.push_back("joinedLobby"); });
    e.roomListUpdate.Add([&seen](const std::vector<net::RoomListing>& rooms) {
        std::string line = "roomList";
        // A room "Room_1" with two players gives "roomList Room_1/2"; an empty list leaves
        // "roomList" alone.
        for (const net::RoomListing& room : rooms) line += " " + room.name + "/" + std::to_string(room.playerCount);
        seen.push_back(line);
    });
    e.createdRoom.Add([&seen] { seen.push_back("created"); });
    e.joinedRoom.Add([&seen] { seen.push_back("joined"); });
    // The message text is ignored, so expected lines depend on the failure code only.
    e.createRoomFailed.Add([&seen](net::FailureCode code, const std::string&) {
        seen.push_back("createFailed " + std::string(net::ToString(code)));
    });
    e.joinRoomFailed.Add([&seen](net::FailureCode code, const std::string&) {
        seen.push_back("joinFailed " + std::string(net::ToString(code)));
    });
    e.playerEntered.Add([&seen](const net::Player& p) {
        seen.push_back("entered " + std::to_string(p.joinNumber) + " " + p.nickName);
    });
    e.playerLeft.Add([&seen](const net::Player& p) { seen.push_back("left " + std::to_string(p.joinNumber)); });
    e.masterSwitched.Add([&seen](const net::Player& p) { seen.push_back("master " + std::to_string(p.joinNumber)); });
    e.leftRoom.Add([&seen] { seen.push_back("leftRoom"); });
    e.disconnected.Add([&seen](net::DisconnectCause cause) {
        seen.push_back("disconnected " + std::string(net::ToString(cause)));
    });
    // RPC calls reach the list through this one view, in the same order as the events around them.
    client.Views()->Bind(recordingView, [&seen](const net::RpcCall& call) { seen.push_back(Describe(call)); });
}

}  // namespace testsupport
