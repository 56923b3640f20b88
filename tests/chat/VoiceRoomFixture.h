#pragma once
// Ada's device (`me`) in room "Room_1" on the embedded room service, with the voice chat built as the scene
// builds it (adapter, voice chat manager with its menu, panels and toggles, text-chat panel, lobby), and Bea's
// device (`other`) in the same room with a plain voice client: her login and channel and the lines she gets. The
// campaign "Spring" is selected; whether it allows voice chat is the fixture's choice.
#include <memory>
#include <string>
#include <vector>

#include "chat/TextChatUI.h"
#include "chat/VoiceChatManager.h"
#include "chat/VoiceServiceManager.h"
#include "platform/net/voice/VoiceClient.h"
#include "room/LobbyManager.h"
#include "tests/support/RoomDevicesFixture.h"
#include "tests/support/TempFolders.h"

namespace testsupport {

inline constexpr const char* kVoiceRoom = "Room_1";
inline constexpr const char* kIssuer = "quillora";
inline constexpr const char* kDomain = "voice.test";

class VoiceRoomFixture : public RoomDevicesFixture {
protected:
    explicit VoiceRoomFixture(bool voiceAllowed = true);
    ~VoiceRoomFixture() override;

    // The scene's voice chat on Ada's device (a second call builds a second copy, as a reloaded scene does).
    void Build();
    // Ada logs in through the lobby's road and her room channel connects.
    void AdaLogsIn();
    // Bea logs in and joins the room channel with text and audio.
    void BeaJoins();
    std::shared_ptr<net::voice::ChannelSession> BeaChannel() const;
    net::voice::ChannelId RoomChannel() const { return {kIssuer, kVoiceRoom, kDomain}; }
    // The room channel's participants as Bea's client sees them, by display name.
    std::vector<std::string> ParticipantsSeenByBea() const;
    // The music events raised since the last call.
    std::vector<bool> TakeMusicEvents() { return std::exchange(musicEvents, {}); }
    bool Shows(const engine::Ref<engine::GameObject>& toggle, const char* face) const;

    io::TempDataFolder data;
    net::VoiceClient beaVoice;
    std::shared_ptr<net::voice::LoginSession> beaLogin;
    std::vector<net::voice::ChannelTextMessage> beaHeard;

    VoiceServiceManager* adapter = nullptr;
    VoiceChatManager* voice = nullptr;
    TextChatUI* panel = nullptr;
    LobbyManager* lobby = nullptr;
    media::AudioSource* audio = nullptr;
    std::vector<bool> musicEvents;

private:
    engine::EventToken musicListener_ = 0;
};

}  // namespace testsupport
