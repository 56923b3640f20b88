#pragma once
// One slice of the colour wheel: an image filled to a part of a circle, turned about the wheel's centre.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Color.h"
#include "platform/ui/Image.h"

namespace Quenloft::Trundora {

class Circle : public engine::Component {
public:
    engine::Ref<ui::Image> image;  // the image on this slice's object, taken by Init

    // Fills the image to `fillAmount`, centres the slice in its container, turns it to `angle` degrees
    // in world space, puts it behind the slices made before it, sizes it and colours it.
    Circle* Init(float fillAmount, float angle, media::Color color);
    // The slice's world rotation about the screen axis, brought into 0..360.
    float GetMiddleAngle() const;
};

}  // namespace Quenloft::Trundora
