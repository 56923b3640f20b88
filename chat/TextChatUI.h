#pragma once
// The text-chat panel of the room's voice-and-text channel. It sends the typed line into the channel named
// after the room (found by name at each send) and shows every text message that arrives as a formatted line in
// a scrolling list: the player's own lines on the right, a match notice (only one the service marks as sent
// as a notice) in a form of its own. Names and texts are escaped before they go into the line's markup. The
// lists are bounded and emptied when the room changes. Each line that arrives pulses the chat button. Once the
// room's channel has its text connected, the panel asks the service for the channel's recent lines, which go
// above those heard since (a player who enters late reads what was said). It sits on an
// object that is active while the chat menu is, so lines arrive while the panel itself is closed.
#include <deque>
#include <string>

#include "chat/VoiceServiceMessage.h"
#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/net/voice/VoiceClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"

class VoiceServiceManager;

class TextChatUI : public engine::Component {
public:
    static constexpr size_t kMaxLines = 100;  // older lines leave the list
    static constexpr int kRecentLines = 50;    // asked for on entering the room's channel

    // Scene data.
    engine::Ref<engine::GameObject> ChatContentObj;  // parent of the lines
    engine::Ref<engine::GameObject> MessageObject;   // the line template, with a rich-text label
    engine::Ref<ui::Button> EnterButton;
    engine::Ref<ui::InputField> MessageInputField;

    void Awake() override;
    void Update() override;

    void SubmitTextToVoiceService();
    const std::deque<VoiceServiceMessage>& Messages() const { return _lobbyMessages; }
    const std::deque<engine::Ref<engine::GameObject>>& Lines() const { return _messageObjPool; }
    const net::voice::ChannelId& LobbyChannelId() const { return _lobbyChannelId; }

    // The line's markup, by the first rule that matches.
    static std::string FormatLine(const net::voice::ChannelTextMessage& message, const std::string& time);

private:
    void OnParticipantAdded(const net::voice::ChannelId& channel);
    void OnTextMessageLogReceivedEvent(const std::string& sender, const net::voice::ChannelTextMessage& message);
    void OnSessionArchiveMessageReceivedEvent(const net::voice::ArchiveMessage& message);
    // Puts the line at `position` of the lists (past their end: at the end); the oldest leave beyond kMaxLines.
    void ShowLine(const std::string& sender, const net::voice::ChannelTextMessage& message, size_t position);
    void AskForRecentLines();
    void FindRoomChannel();
    void ClearLines();
    engine::Routine ScrollToBottom();

    engine::Ref<VoiceServiceManager> _voiceServiceManager;
    engine::Ref<ui::ScrollRect> _textChatScrollRect;
    net::voice::ChannelId _lobbyChannelId;
    std::deque<VoiceServiceMessage> _lobbyMessages;
    std::deque<engine::Ref<engine::GameObject>> _messageObjPool;
    std::string shownRoom_;  // the room whose lines the lists hold
    size_t archivedLines_ = 0;  // lines from the archive, the first of the lists
    bool archiveAsked_ = false;  // for shownRoom_
};
