#pragma once
// The advert canvas over the game screens: a full-screen panel with the picture, video and text
// elements of the in-house adverts, and the video player, handed to the advert controller.
#include "platform/engine/GameObject.h"

class InternalAdsCtrl;

namespace scenes {

void BuildAdvertCanvas(engine::GameObject& canvas, InternalAdsCtrl& ads);

}  // namespace scenes
