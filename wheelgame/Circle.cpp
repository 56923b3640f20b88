#include "wheelgame/Circle.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "wheelgame/SceneCanvas.h"

namespace Quenloft::Trundora {
namespace {

// The z rotations of the object and its ancestors combined.
float WorldAngleOf(const engine::GameObject* object) {
    float degrees = 0;
    for (; object; object = object->parent()) degrees += object->rect.localEulerAngles.z;
    return degrees;
}

}  // namespace

Circle* Circle::Init(float fillAmount, float angle, media::Color color) {
    engine::GameObject& slice = gameObject();
    image = slice.GetComponent<ui::Image>();
    slice.rect.anchorMin = slice.rect.anchorMax = slice.rect.pivot = {0.5f, 0.5f};
    slice.rect.anchoredPosition = {0, 0};
    slice.rect.localEulerAngles.z = angle - WorldAngleOf(slice.parent());
    slice.SetAsFirstSibling();
    const float side = SceneCanvasWidth() * 0.9f;
    slice.rect.sizeDelta = {side, side};
    if (image) {
        image->fillAmount = fillAmount;
        image->color = color;
    }
    return this;
}

float Circle::GetMiddleAngle() const {
    const float world = WorldAngleOf(&gameObject());
    // Exact, and the same as adding or subtracting whole turns: below 0 gains turns, above 360 loses them,
    // and a positive whole number of turns reads 360.
    float angle = std::fmod(world, 360.0f);
    if (angle < 0) angle += 360;
    else if (angle == 0 && world > 0) angle = 360;
    return angle;
}

}  // namespace Quenloft::Trundora
