#pragma once
// The loader of the branded scene "Sorvalt"; a press of the pointer on its object is logged as "touch".
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

class Loading : public engine::Component, public ui::PointerDownHandler {
public:
    void ActivateSorvaltScene();
    void OnPointerDown(const ui::PointerEventData& event) override;
};
