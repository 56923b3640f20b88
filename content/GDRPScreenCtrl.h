#pragma once
// The terms-and-privacy consent. This part holds the consent toggle that gates the player forms;
// the consent texts and screen come with the content work.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Toggle.h"

class GDRPScreenCtrl : public engine::Component {
public:
    static engine::Ref<GDRPScreenCtrl> Instance;

    engine::Ref<ui::Toggle> consentToggle;  // scene data
    bool isGDRPSelected = false;

    void Awake() override;
    void Start() override;
    // Set-up of the consent texts; runs each time the content paths are computed.
    void init();
};
