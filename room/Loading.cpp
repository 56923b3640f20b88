/*
 * Loads the scene by its fixed name through the main loop currently running.
 */
#include "room/Loading.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"

void Loading::ActivateSorvaltScene() { engine::MainLoop::Current().scenes().LoadScene("Sorvalt"); }

void Loading::OnPointerDown(const ui::PointerEventData&) { engine::Log::Info("touch"); }
