/*
 * Passes the press and the click on to the shared WebGLInputCtrl; while there is none, both do
 * nothing.
 */
#include "presentation/CloseKeyboardButton.h"

#include "presentation/WebGLInputCtrl.h"

void CloseKeyboardButton::OnPointerDown(const ui::PointerEventData&) {
    if (WebGLInputCtrl::Instance) WebGLInputCtrl::Instance->StartCountTouchTime();
}

void CloseKeyboardButton::OnPointerClicked(const ui::PointerEventData& event) {
    if (WebGLInputCtrl::Instance) WebGLInputCtrl::Instance->TapOnCloseArea(event.position);
}
