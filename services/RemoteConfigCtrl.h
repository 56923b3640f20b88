#pragma once
// Fetches the remote settings of advert durations when the scene wakes and logs what arrived. Nothing else
// reads these fields: the advert controller keeps its own display time.
#include "platform/device/RemoteConfig.h"
#include "platform/engine/Component.h"

class RemoteConfigCtrl : public engine::Component {
public:
    float videoAdDuration = 30;
    float imageAdDuration = 10;
    float textAdDuration = 10;
    bool test = false;

    void Awake() override;
    void OnDestroy() override;

    device::RemoteConfigClient& client() { return client_; }

private:
    void ApplyRemoteSettings(const device::ConfigResponse& configResponse);

    device::RemoteConfigClient client_;
    engine::ListenerList<void(const device::ConfigResponse&)>::Id listener_ = 0;
};
