/*
 * Builds the advert elements under one hidden panel and stores pointers to them in the controller.
 */
#include "scenes/AdvertCanvas.h"

#include "platform/media/VideoPlayer.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "services/InternalAdsCtrl.h"

namespace scenes {

using namespace palette;

void BuildAdvertCanvas(engine::GameObject& canvas, InternalAdsCtrl& ads) {
    auto* panel = Hidden(Fill("AdCanvas", &canvas));
    AddImage(*panel, kNight)->raycastTarget = true;  // covers the quiz, which takes no taps meanwhile
    // Picture, video and text are each hidden in their own right, so activating the panel alone
    // shows only its background.
    auto* picture = AddImage(*Hidden(Centred("AdImage", panel, 960, 1400)), kWhite);
    picture->preserveAspect = true;
    auto* video = AddImage(*Hidden(Centred("AdVideo", panel, 960, 720)), kWhite);
    video->preserveAspect = true;
    auto* text = AddLabel(*Hidden(Centred("AdText", panel, 960, 900)), "", 64, kWhite);
    auto* player = panel->AddComponent<media::VideoPlayer>();
    // The player draws into the video image, whose object the controller also receives below.
    player->targetImage = video;

    ads.adCanvasGO = panel;
    ads.adImg = picture;
    ads.adText = text;
    ads.videoAdTextureGO = &video->gameObject();
    ads.adMediaPlayer = player;
}

}  // namespace scenes
