/*
 * Builds tweens that move, scale, turn, tint and fill interface objects. A factory passes
 * Tweens::Start a begin function holding a reference to the property and its goal; when that
 * function runs, it copies the current value and returns the setter that turns progress into a new
 * value. Plain properties share TweenField, while colour, jump, punch and shake supply setters of
 * their own. A shake also draws its random stops beforehand and walks along them as progress
 * grows.
 */
#include "platform/ui/TweenFactories.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tweens.h"

namespace ui {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Progress 0 and 1 give exactly `from` and `to`.
template <class Value>
Value Blend(Value from, Value to, float progress) {
    // The shorter from + (to - from) * progress could miss `to` by a rounding error at progress 1.
    return from * (1 - progress) + to * progress;
}

// Animates `field` of `target` from the value it has when the tween begins to `to`.
template <class Value>
std::shared_ptr<Tween> TweenField(engine::Object& target, GameObject& owner, Value& field, Value to, float seconds) {
    // The tween calls the setter only while `target`, which holds `field`, is alive.
    return Tweens::Start(target, owner, seconds, [&field, to] {
        // `from` is a copy, so it stays fixed while the setter overwrites `field` at every step.
        return [&field, from = field, to](float progress) { field = Blend(from, to, progress); };
    });
}

// The stops of a shake, as offsets from the start: `count` of them, the last one the start itself.
std::vector<Vec2> ShakeStops(int count, float strength, float randomness, bool fadeOut) {
    // One generator, seeded on the first call, serves later shakes too, so they differ from each
    // other.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_real_distribution<float> swerve(-randomness, randomness);
    // The loop below stops one short, so the last stop keeps its zero offset and the shake ends at
    // its start.
    std::vector<Vec2> stops(static_cast<size_t>(count));
    float degrees = swerve(random);
    for (int i = 0; i + 1 < count; ++i) {
        // With 4 stops, strength 10 and fading, the distances are 10, 7.5 and 5 before the final
        // zero.
        const float distance = fadeOut ? strength * (1 - static_cast<float>(i) / static_cast<float>(count)) : strength;
        const float radians = degrees * kPi / 180;
        stops[static_cast<size_t>(i)] = {distance * std::cos(radians), distance * std::sin(radians)};
        // With randomness 0 the angles run 0, 180, 360, so the stops lie on opposite sides of the
        // start in turn.
        degrees += 180 + swerve(random);
    }
    return stops;
}

// The offset at `progress` along the straight legs from the start through each stop in turn.
Vec2 OffsetAlong(const std::vector<Vec2>& stops, float progress) {
    // With 4 stops, progress 0.6 gives 2.4 legs: 0.4 of the way from stops[1] to stops[2]. `stops`
    // must not be empty, or size() - 1 would wrap around.
    const float legs = progress * static_cast<float>(stops.size());
    // At progress 1 the floor equals the number of stops. The clamp keeps the last leg, whose
    // remainder is then 1, so the result is exactly the last stop.
    const size_t leg = static_cast<size_t>(std::clamp(std::floor(legs), 0.0f, static_cast<float>(stops.size() - 1)));
    const Vec2 from = leg == 0 ? Vec2{} : stops[leg - 1];
    return Blend(from, stops[leg], legs - static_cast<float>(leg));
}

}  // namespace

std::shared_ptr<Tween> DoAnchorPos(GameObject& object, Vec2 to, float seconds) {
    return TweenField(object, object, object.rect.anchoredPosition, to, seconds);
}

std::shared_ptr<Tween> DoScale(GameObject& object, Vec3 to, float seconds) {
    return TweenField(object, object, object.rect.localScale, to, seconds);
}

std::shared_ptr<Tween> DoRotateZ(GameObject& object, float toDegrees, float seconds) {
    // The angle is blended as a plain number: from 350 to 10 it turns back through 340 degrees,
    // not forward through 20.
    return TweenField(object, object, object.rect.localEulerAngles.z, toDegrees, seconds);
}

std::shared_ptr<Tween> DoFade(Graphic& graphic, float toAlpha, float seconds) {
    // The graphic is the target because it holds the field; its object is the owner, which is what
    // KillAll compares.
    return TweenField(graphic, graphic.gameObject(), graphic.color.a, toAlpha, seconds);
}

std::shared_ptr<Tween> DoColor(Graphic& graphic, media::Color to, float seconds) {
    media::Color& field = graphic.color;
    return Tweens::Start(graphic, graphic.gameObject(), seconds, [&field, to] {
        return [&field, from = field, to](float progress) {
            field = {Blend(from.r, to.r, progress), Blend(from.g, to.g, progress), Blend(from.b, to.b, progress),
                     Blend(from.a, to.a, progress)};
        };
    });
}

std::shared_ptr<Tween> DoFillAmount(Image& image, float to, float seconds) {
    return TweenField(image, image.gameObject(), image.fillAmount, to, seconds);
}

std::shared_ptr<Tween> DoJumpAnchorPos(GameObject& object, Vec2 to, float power, int jumps, float seconds,
                                       bool snapping) {
    Vec2& position = object.rect.anchoredPosition;
    // A count below one would leave no arc, so it becomes a single hop.
    const float hops = static_cast<float>(std::max(jumps, 1));
    return Tweens::Start(object, object, seconds, [&position, to, power, hops, snapping] {
        return [&position, from = position, to, power, hops, snapping](float progress) {
            const float hop = progress * hops - std::floor(progress * hops);  // 0..1 through the current hop
            // 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle. With 2 hops,
            // progress 0.25 gives hop 0.5 and the full `power`; at progress 1 hop is 0 again, so
            // the move lands on `to`.
            position = Blend(from, to, progress) + Vec2{0, power * 4 * hop * (1 - hop)};
            // The whole position is rounded, the end included: a goal of 10.4 ends at 10.
            if (snapping) position = {std::round(position.x), std::round(position.y)};
        };
    });
}

std::shared_ptr<Tween> DoPunchScale(GameObject& object, Vec3 punch, float seconds, int vibrato, float elasticity) {
    Vec3& scale = object.rect.localScale;
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float rebound = std::clamp(elasticity, 0.0f, 1.0f);
    auto tween = Tweens::Start(object, object, seconds, [&scale, punch, swings, rebound] {
        return [&scale, from = scale, punch, swings, rebound](float progress) {
            // One sine period is one swing: its positive half goes towards the punch, its negative
            // half past the start, scaled by `rebound`. With 2 swings and rebound 0.5, progress
            // 0.125 adds 0.875 of the punch and progress 0.375 takes away 0.3125 of it.
            const float wave = std::sin(2 * kPi * swings * progress);
            // Dies out to nothing, so the last frame lands exactly on the start.
            scale = from + punch * ((1 - progress) * (wave >= 0 ? wave : wave * rebound));
        };
    });
    // The sine and its decay already shape the motion; a curved ease would crowd the swings
    // together in time.
    return tween->SetEase(Ease::Linear);
}

std::shared_ptr<Tween> DoShakeAnchorPos(GameObject& object, float seconds, float strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    Vec2& position = object.rect.anchoredPosition;
    // Ten shakes a second for half a second make 5 stops, the return included. The minimum of 2
    // leaves at least one stop away from the start.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    auto stops = ShakeStops(count, strength, std::clamp(randomness, 0.0f, 180.0f), fadeOut);
    // The stops are drawn when the tween is made, but `from` is read only when it begins.
    auto tween = Tweens::Start(object, object, seconds, [&position, stops = std::move(stops), snapping] {
        return [&position, from = position, stops, snapping](float progress) {
            Vec2 offset = OffsetAlong(stops, progress);
            // Only the offset is rounded, so a fractional start position is still met exactly at
            // the end.
            if (snapping) offset = {std::round(offset.x), std::round(offset.y)};
            position = from + offset;
        };
    });
    return tween->SetEase(Ease::Linear);
}

}  // namespace ui
