#pragma once
// The small match screen of the voice panel: its host control starts hosting, posts the "match open" notice
// and leaves the voice channels; every "match open" notice of another player (one the service marks as a
// notice, with its checked IPv4 address) becomes a join control that starts a client towards that address.
#include <deque>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/net/voice/VoiceClient.h"

class VoiceServiceManager;
class VoiceServiceNetworkManager;

class VoiceMatchControls : public engine::Component {
public:
    static constexpr size_t kMaxJoinControls = 3;  // the latest matches offered

    // Scene data.
    engine::Ref<VoiceServiceNetworkManager> networkManager;
    engine::Ref<engine::GameObject> joinList;         // parent of the join controls
    engine::Ref<engine::GameObject> joinTemplate;     // a button with a "Caption" label

    void Awake() override;

    void HostMatch();
    void JoinMatch(const std::string& address);
    const std::deque<engine::Ref<engine::GameObject>>& JoinControls() const { return joinControls_; }

private:
    void OnTextMessage(const net::voice::ChannelTextMessage& message);

    engine::Ref<VoiceServiceManager> voice_;
    std::deque<engine::Ref<engine::GameObject>> joinControls_;
};
