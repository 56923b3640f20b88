/*
 * Requests the main scene and sets a flag so later physics steps do nothing.
 */
#include "room/ReloadMainScene.h"

#include "platform/engine/MainLoop.h"

void ReloadMainScene::FixedUpdate() {
    if (isInited) return;
    engine::MainLoop::Current().scenes().LoadScene("Trevanne_MainGame");
    isInited = true;
}
