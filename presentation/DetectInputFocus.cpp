/*
 * Takes the field beside it at start and hands it to the shared input controller, if there is one,
 * on each click.
 */
#include "presentation/DetectInputFocus.h"

#include "platform/engine/GameObject.h"
#include "presentation/WebGLInputCtrl.h"

void DetectInputFocus::Start() { nativeInput = gameObject().GetComponent<ui::InputField>(); }

void DetectInputFocus::OnPointerClicked(const ui::PointerEventData&) {
    if (WebGLInputCtrl::Instance) WebGLInputCtrl::Instance->FocusInput(nativeInput.get());
}
