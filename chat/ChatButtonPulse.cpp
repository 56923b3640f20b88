/*
 * Starts two tweens of equal length, one on the button's scale and one on its image's tint if it
 * has an image; their completion callbacks set the resting look.
 */
#include "chat/ChatButtonPulse.h"

#include "platform/ui/Image.h"
#include "platform/ui/Tween.h"

namespace chat {
namespace {

constexpr media::Color kPulseColor{0.97f, 0.78f, 0.78f, 1};
constexpr float kPulseSeconds = 0.2f;
constexpr int kPulseLoops = 5;

}  // namespace

void PulseChatButton(engine::GameObject& button, engine::Vec3 pulseScale, engine::Vec3 restScale) {
    // The callback captures a plain pointer, which does not keep the button alive.
    engine::GameObject* target = &button;
    ui::DoScale(button, pulseScale, kPulseSeconds)
        ->SetLoops(kPulseLoops, ui::LoopType::Restart)
        ->OnComplete([target, restScale] { target->rect.localScale = restScale; });
    if (auto* image = button.GetComponent<ui::Image>())
        ui::DoColor(*image, kPulseColor, kPulseSeconds)
            ->SetLoops(kPulseLoops, ui::LoopType::Restart)
            ->OnComplete([image] { image->color = media::Color::white; });
}

}  // namespace chat
