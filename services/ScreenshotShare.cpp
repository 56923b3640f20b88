/*
 * The button starts a routine that waits for the end of the frame, so the picture is taken after
 * the frame has been drawn.
 */
#include "services/ScreenshotShare.h"

#include "platform/device/ShareSheet.h"
#include "platform/engine/Log.h"
#include "platform/engine/Wait.h"
#include "platform/io/BuildSettings.h"

ScreenshotShare::ScreenshotShare()
    : shareMessageAndroid("My result in Quillora\n" + io::BuildSettings::Get("store.link")) {}

void ScreenshotShare::ShareScreenShotBtn() { StartCoroutine(TakeScreenshotAndShare()); }

engine::Routine ScreenshotShare::TakeScreenshotAndShare() {
    co_await engine::WaitForEndOfFrame();
    engine::Log::Info("Sharing Screen : ", shareMessageAndroid);
    // A scene that sets an empty message turns sharing off.
    if (shareMessageAndroid.empty()) co_return;
    device::ShareSheet::ShareScreenshot(screenshotName, shareMessageAndroid, "");
}
