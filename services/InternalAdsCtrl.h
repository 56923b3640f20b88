#pragma once
// The in-house advert controller, as far as the session flow asks it: whether an advert is ready
// or showing, and showing one. In-house adverts come with the content download; until then there
// is never an advert ready.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class InternalAdsCtrl : public engine::Component {
public:
    static engine::Ref<InternalAdsCtrl> Instance;  // a second copy removes only itself

    void Awake() override;

    bool IsAdsReady() const { return false; }
    bool IsAdActive() const { return false; }
    void ShowAd() {}
};
