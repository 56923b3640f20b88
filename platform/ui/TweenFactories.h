#pragma once
// The tweens the interface makes. Each plays at once, reads its start value when it begins, and
// returns the handle on which its ease, loops, delay and completion callback are set.
#include <memory>

#include "platform/engine/Vector.h"
#include "platform/media/Color.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ui {

class Graphic;
class Image;
class Tween;

std::shared_ptr<Tween> DoAnchorPos(engine::GameObject& object, engine::Vec2 to, float seconds);
std::shared_ptr<Tween> DoScale(engine::GameObject& object, engine::Vec3 to, float seconds);
std::shared_ptr<Tween> DoRotateZ(engine::GameObject& object, float toDegrees, float seconds);
// Fades the graphic's alpha; its colour channels stay as they are.
std::shared_ptr<Tween> DoFade(Graphic& graphic, float toAlpha, float seconds);
// Tints the graphic towards `to`, every channel alpha included.
std::shared_ptr<Tween> DoColor(Graphic& graphic, media::Color to, float seconds);
std::shared_ptr<Tween> DoFillAmount(Image& image, float to, float seconds);
// Moves to `to` in `jumps` hops, each rising `power` units above the straight line; `snapping` moves
// by whole units.
std::shared_ptr<Tween> DoJumpAnchorPos(engine::GameObject& object, engine::Vec2 to, float power, int jumps,
                                       float seconds, bool snapping = false);
// Swings the scale `vibrato` times towards start + punch, dying out, and ends exactly on the start.
// `elasticity` (0..1) is how far each swing back goes past the start. Linear unless eased otherwise.
std::shared_ptr<Tween> DoPunchScale(engine::GameObject& object, engine::Vec3 punch, float seconds, int vibrato,
                                    float elasticity);
// Shakes the anchored position around its start, `vibrato` times a second, up to `strength` units
// away, and ends exactly on the start. Each shake turns about half a turn from the previous one, give
// or take up to `randomness` degrees (0: straight back and forth). `snapping` moves by whole units;
// `fadeOut` lets the shakes die down. Linear unless eased otherwise.
std::shared_ptr<Tween> DoShakeAnchorPos(engine::GameObject& object, float seconds, float strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut);

}  // namespace ui
