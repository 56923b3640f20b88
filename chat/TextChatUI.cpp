/*
 * Shows the text lines the voice service delivers as formatted entries in a scrolling list, and
 * sends what the player types into the channel that bears the room's name. Awake subscribes to the
 * service manager's events and to the two input controls; after that, typed text goes through
 * SubmitTextToVoiceService and arriving text through OnTextMessageLogReceivedEvent, which builds
 * its entry with FormatLine. Sending adds nothing to the list: the player's own line appears when
 * the service delivers it with fromSelf set. shownRoom_ ties the lists to one room, and a changed
 * room name empties them before a new line is added.
 */
#include "chat/TextChatUI.h"

#include <ctime>

#include "chat/VoiceChatManager.h"
#include "chat/VoiceServiceManager.h"
#include "content/InterfaceText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Wait.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "room/LobbyManager.h"

namespace {

// Looked up at each call, because the room can change while the panel lives. Without a lobby
// manager the name is empty.
std::string RoomChannelName() {
    return LobbyManager::Instance ? LobbyManager::Instance->CreatedRoomNameForVoiceService() : std::string();
}

// The device's general date and time format.
std::string ShownTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would share one static buffer
    // between threads.
    localtime_r(&seconds, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

// Fills {0}, {1}, {2} once, in one pass: braces inside the values stay as they are.
std::string Fill(std::string_view format, std::initializer_list<std::string> values) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // For "{1}" the index is '1' - '0' = 1, so the second value is appended; i += 2 and the
        // loop's own step then move past the brace. Something like "{a}" gives 49, which is beyond
        // the values, and is copied as ordinary text. A character below '0' wraps to a huge size_t
        // and fails the same test.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}') {
            const size_t index = static_cast<size_t>(format[i + 1] - '0');
            if (index < values.size()) {
                out += values.begin()[index];
                i += 2;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace

void TextChatUI::Awake() {
    // The scroll view is the one that holds the lines.
    if (ChatContentObj && ChatContentObj->parent())
        _textChatScrollRect = ChatContentObj->parent()->GetComponent<ui::ScrollRect>();
    // Instance() creates the manager when there is none, so the reference is valid even if this
    // panel wakes first.
    VoiceServiceManager& voice = VoiceServiceManager::Instance();
    _voiceServiceManager = &voice;
    // Emptied only: this wakes with the chat menu while the panel is still closed, and a focused field would
    // bring the keyboard up over the room.
    if (MessageInputField) MessageInputField->SetText("");
    const auto added = voice.OnParticipantAddedEvent.Add(
        [this](const std::string&, const net::voice::ChannelId& channel, const net::voice::Participant&) {
            OnParticipantAdded(channel);
        });
    const auto text = voice.OnTextMessageLogReceivedEvent.Add(
        [this](const std::string& sender, const net::voice::ChannelTextMessage& message) {
            OnTextMessageLogReceivedEvent(sender, message);
        });
    const auto archive = voice.OnSessionArchiveMessageReceivedEvent.Add(
        [this](const std::string&, const net::voice::ArchiveMessage& message) {
            OnSessionArchiveMessageReceivedEvent(message);
        });
    // The button and the end of editing lead to the same method. If both fire for one line, the
    // second finds the field already emptied and returns. The 0 for an absent control is not used,
    // since the cleanup tests the control first.
    const auto click = EnterButton ? EnterButton->onClick.Add([this] { SubmitTextToVoiceService(); }) : 0;
    const auto edit =
        MessageInputField ? MessageInputField->onEndEdit.Add([this](const std::string&) { SubmitTextToVoiceService(); }) : 0;
    // The manager is kept across scene loads and can outlive this panel, so the handlers that
    // captured this have to be taken out again. It may also be gone first, hence the test.
    AddCleanup([this, added, text, archive, click, edit] {
        if (_voiceServiceManager) {
            _voiceServiceManager->OnParticipantAddedEvent.Remove(added);
            _voiceServiceManager->OnTextMessageLogReceivedEvent.Remove(text);
            _voiceServiceManager->OnSessionArchiveMessageReceivedEvent.Remove(archive);
        }
        if (EnterButton) EnterButton->onClick.Remove(click);
        if (MessageInputField) MessageInputField->onEndEdit.Remove(edit);
    });
    // The channel may have been joined before this panel woke, in which case its participant event
    // has already passed.
    FindRoomChannel();
    shownRoom_ = RoomChannelName();
}

void TextChatUI::Update() {
    // A change of room is noticed by comparing names once a frame; no event announces it here.
    if (RoomChannelName() != shownRoom_) ClearLines();
}

void TextChatUI::FindRoomChannel() {
    if (!_voiceServiceManager) return;
    if (const auto session = _voiceServiceManager->ActiveChannelNamed(RoomChannelName()))
        _lobbyChannelId = session->Channel();
}

void TextChatUI::SubmitTextToVoiceService() {
    if (!MessageInputField || MessageInputField->text().empty() || !_voiceServiceManager) return;
    // The room channel of this moment: a line never goes to a channel of another room or to a match's.
    // A channel whose text is not connected (yet) would lose the line: it stays in the field.
    const auto session = _voiceServiceManager->ActiveChannelNamed(RoomChannelName());
    if (!session || session->TextState() != net::voice::ConnectionState::Connected) {
        engine::Log::Info("lobbychannelid not found! ", _voiceServiceManager->ActiveChannels().size());
        return;
    }
    _lobbyChannelId = session->Channel();
    _voiceServiceManager->SendTextMessage(MessageInputField->text(), _lobbyChannelId);
    // Emptied only after the text has been handed over. Every early return above leaves the typed
    // line in the field.
    MessageInputField->SetText("");
    // Puts the focus back on the field so the player can type the next line straight away.
    if (ui::EventSystem::Instance) ui::EventSystem::Instance->SetSelectedGameObject(&MessageInputField->gameObject());
}

void TextChatUI::OnParticipantAdded(const net::voice::ChannelId& channel) {
    // Someone arrived in the room's channel: it is live now, so the panel knows where to send.
    if (channel.name == RoomChannelName()) _lobbyChannelId = channel;
}

std::string TextChatUI::FormatLine(const net::voice::ChannelTextMessage& message, const std::string& time) {
    const std::string sender = ui::EscapeMarkup(message.senderDisplayName);
    if (message.notice) {
        const bool open = message.notice->status == net::voice::MatchNoticeStatus::Open;
        // The raw name goes into the notice and the finished sentence is escaped once below.
        // Passing the escaped sender here would escape the name twice.
        const std::string notice = content::InterfaceText(open ? "matchHostedTxt" : "matchEndedTxt", message.senderDisplayName);
        return Fill("<color=#FFFFFF>{0}</color>\n<color=#FFFFFF><size=0>{1}</size></color>", {ui::EscapeMarkup(notice), time});
    }
    const std::string text = ui::EscapeMarkup(message.text);
    // The order of the values differs between the two forms. When Ann writes hi, her own device
    // shows "hi :Ann" and the others show "Ann : hi", each with the time on a second line.
    if (message.fromSelf)
        return Fill("{0} :<color=#FFFFFF>{1} </color>\n<color=#FFFFFF><size=15>{2}</size></color>", {text, sender, time});
    return Fill("<color=#FFFFFF>{0} </color>: {1}\n<color=#FFFFFF><size=15>{2}</size></color>", {sender, text, time});
}

void TextChatUI::OnTextMessageLogReceivedEvent(const std::string& sender, const net::voice::ChannelTextMessage& message) {
    // A line can arrive after the room changed but before the next Update. Without this check it
    // would join the old room's list and be wiped a moment later.
    if (RoomChannelName() != shownRoom_) ClearLines();
    _lobbyMessages.emplace_back(sender, message.text, message.key);
    if (!MessageObject || !ChatContentObj) return;
    engine::GameObject* line = engine::Instantiate(*MessageObject, ChatContentObj.get());
    line->SetActive(true);
    _messageObjPool.emplace_back(line);
    while (_lobbyMessages.size() > kMaxLines) _lobbyMessages.pop_front();
    // The new entry is already at the back, so with 100 entries kept the 101st removes the first,
    // and the pointer to the new one stays good for the label below.
    while (_messageObjPool.size() > kMaxLines) {
        if (_messageObjPool.front()) engine::Destroy(_messageObjPool.front().get());
        _messageObjPool.pop_front();
    }
    if (auto* label = line->GetComponentInChildren<ui::RichText>(true)) {
        label->SetMarkup(FormatLine(message, ShownTime(message.receivedTime)));
        // A notice stays on the left even when this player sent it.
        label->alignment = message.fromSelf && !message.notice ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft;
        engine::Log::Info("Voice chat line: ", label->text.substr(0, label->text.find('\n')));
    }
    // Only the player's own line moves the view; a line from someone else leaves the reader where
    // they were.
    if (message.fromSelf) StartCoroutine(ScrollToBottom());
    if (VoiceChatManager::Instance) VoiceChatManager::Instance->ShowNewMsgNotification();
}

engine::Routine TextChatUI::ScrollToBottom() {
    // The new entry has to be laid out before the scroll position is set, or the bottom would be
    // that of the shorter list.
    co_await engine::WaitForEndOfFrame();
    if (_textChatScrollRect) _textChatScrollRect->SetNormalizedPosition({0, 0});
    co_await engine::NextFrame();
}

void TextChatUI::OnSessionArchiveMessageReceivedEvent(const net::voice::ArchiveMessage& message) {
    engine::Log::Info("OnSessionArchiveMessageReceivedEvent: ", message.text);
}

void TextChatUI::ClearLines() {
    for (auto& line : _messageObjPool)
        if (line) engine::Destroy(line.get());
    _messageObjPool.clear();
    _lobbyMessages.clear();
    _lobbyChannelId = {};
    // Recorded last, so the name comparison in Update and in the message handler holds again and
    // the lists are not cleared a second time.
    shownRoom_ = RoomChannelName();
}
