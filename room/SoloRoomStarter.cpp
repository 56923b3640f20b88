/*
 * Chains room events into a one-player game: connecting leads to EnterRoom, and joining leads to
 * StartAsMaster, which fills in the player's record and publishes the load message. An existing
 * connection skips straight to EnterRoom.
 */
#include "room/SoloRoomStarter.h"

#include "platform/engine/Log.h"
#include "platform/net/Room.h"
#include "platform/net/RoomClient.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"

void SoloRoomStarter::Start() {
    net::RoomClient& room = net::Room::Client();
    // Both listeners are set before Connect, so neither event can be missed.
    room.events.connectedToMaster.Listen(*this, [this] { EnterRoom(); });
    room.events.joinedRoom.Listen(*this, [this] { StartAsMaster(); });
    if (room.IsConnected())
        EnterRoom();
    else
        room.Connect(appId, gameVersion);
}

void SoloRoomStarter::EnterRoom() {
    net::RoomClient& room = net::Room::Client();
    if (room.InRoom()) return;
    room.SetNickName(playerName + "_" + room.UserId());
    net::RoomOptions options;
    options.visible = false;
    options.maxPlayers = 1;
    room.CreateRoom(playerName + "_" + room.UserId() + "_solo", options);
}

void SoloRoomStarter::StartAsMaster() {
    net::RoomClient& room = net::Room::Client();
    if (QuizMngr::Instance) {
        auto& user = *QuizMngr::Instance->userDetailsRef;
        user.username = playerName;
        // The record takes the full room nickname, id included, because progress records are
        // matched to players by that name.
        user.userInternalName = room.NickName();
        QuizMngr::Instance->SetCatgrySavingDataList();
    }
    engine::Log::Info("Solo game in room as ", room.NickName());
    room.SetRoomOpen(false);
    rx::MessageBroker::Default().Publish(RXMsg::Create(MSG_ID::CC_LOAD_MAIN_GAME, std::nullopt));
}
