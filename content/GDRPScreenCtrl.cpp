#include "content/GDRPScreenCtrl.h"

#include "platform/engine/SingleInstance.h"

engine::Ref<GDRPScreenCtrl> GDRPScreenCtrl::Instance;

void GDRPScreenCtrl::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void GDRPScreenCtrl::Start() {
    if (!consentToggle) return;
    isGDRPSelected = consentToggle->isOn;
    consentToggle->onValueChanged.Add([self = engine::Ref<GDRPScreenCtrl>(this)](bool on) {
        if (self) self->isGDRPSelected = on;
    });
}

void GDRPScreenCtrl::init() {}
