#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace testsupport {
namespace {

constexpr float kSlack = 1;  // canvas units a rectangle may stray, for rounding

bool IsWithin(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

// Every shown object of the root canvases in drawing order, each with its place in that order.
struct Drawn {
    std::vector<engine::GameObject*> objects;
    std::map<const engine::GameObject*, size_t> order;
    std::map<const engine::GameObject*, ui::Canvas*> canvas;

    void Walk(engine::GameObject& object, ui::Canvas* root) {
        if (!object.activeSelf() || object.IsDestroyed()) return;
        order[&object] = objects.size();
        canvas[&object] = root;
        objects.push_back(&object);
        for (const auto& child : object.children()) Walk(*child, root);
    }
};

Drawn DrawnObjects() {
    Drawn drawn;
    for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder()) drawn.Walk(canvas->gameObject(), canvas);
    return drawn;
}

float ShownAlpha(const ui::Graphic& graphic) {
    return graphic.isActiveAndEnabled() ? graphic.color.a * ui::CanvasGroup::EffectiveAlpha(graphic.gameObject()) : 0;
}

}  // namespace

engine::Rect InkRect(const ui::Text& label) {
    const engine::Rect world = ui::WorldRect(label.gameObject());
    const engine::Rect local = ui::LocalRect(label.gameObject());
    const float sx = local.width > 0 ? world.width / local.width : 1, sy = local.height > 0 ? world.height / local.height : 1;
    const ui::TextLayout layout = label.Layout();
    if (layout.lines.empty()) return {world.x, world.y, 0, 0};
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& line : layout.lines) {
        left = std::min(left, line.left);
        right = std::max(right, line.left + line.width);
        top = std::min(top, line.top);
        bottom = std::max(bottom, line.top + line.height);
    }
    return {world.x + left * sx, world.y + world.height - bottom * sy, (right - left) * sx, (bottom - top) * sy};
}

namespace {

std::string Name(const engine::GameObject& object) { return object.Path(); }

// A control shown on the screen (not parked off it) and what a click at its centre reaches.
struct PlacedControl {
    engine::GameObject* object;
    engine::Rect rect;
    engine::GameObject* hit;
};

std::vector<PlacedControl> PlacedControls(const Drawn& drawn) {
    std::vector<PlacedControl> controls;
    if (!ui::EventSystem::Instance) return controls;
    for (engine::GameObject* object : drawn.objects) {
        auto* control = object->GetComponent<ui::Selectable>();
        auto* graphic = object->GetComponent<ui::Graphic>();
        // A widget switched off for a moment (an answer while it types itself in) still shows as a control.
        if (!control || !graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const engine::Rect rect = ui::WorldRect(*object);
        // One parked off the screen (a sub-menu button slid out) is not shown.
        if (rect.width <= 0 || rect.height <= 0 || !drawn.canvas.at(object)->CanvasRect().Contains(rect.center())) continue;
        controls.push_back({object, rect, ui::EventSystem::Instance->Raycast(rect.center())});
    }
    return controls;
}

bool TakesClicks(const engine::GameObject& object) {
    const auto* graphic = object.GetComponent<ui::Graphic>();
    return graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() && ui::CanvasGroup::AllowsRaycasts(object);
}

// The topmost shaded backdrop shown (a modal popup's), or nullptr.
engine::GameObject* TopModal(const Drawn& drawn) {
    engine::GameObject* modal = nullptr;
    for (engine::GameObject* object : drawn.objects) {
        const auto* image = object->GetComponent<ui::Image>();
        const engine::Rect rect = ui::WorldRect(*object), screen = drawn.canvas.at(object)->CanvasRect();
        const float alpha = image ? ShownAlpha(*image) : 0;
        // A shade of the screen's whole height: a backdrop or a panel's column.
        if (alpha >= 0.3f && alpha < 0.9f && TakesClicks(*object) && rect.height >= screen.height - kSlack) modal = object;
    }
    return modal;
}

// What hides something drawn under it: an opaque picture, or a modal's shade (what it covers is then part
// of the screen behind the modal).
std::vector<const ui::Image*> CoveringPictures(const Drawn& drawn) {
    std::vector<const ui::Image*> opaque;
    for (engine::GameObject* object : drawn.objects)
        if (auto* image = object->GetComponent<ui::Image>();
            image && (ShownAlpha(*image) >= 0.9f || (ShownAlpha(*image) >= 0.3f && TakesClicks(*object))))
            opaque.push_back(image);
    return opaque;
}

// Whether one of the covers, drawn after `object` and not part of `apart`, hides `area` of it.
bool HiddenByCover(const Drawn& drawn, const std::vector<const ui::Image*>& covers, const engine::GameObject& object,
                   const engine::Rect& area, const engine::GameObject& apart) {
    return std::any_of(covers.begin(), covers.end(), [&](const ui::Image* cover) {
        const engine::GameObject& at = cover->gameObject();
        return drawn.order.at(&at) > drawn.order.at(&object) && !IsWithin(at, apart) && Covers(ui::WorldRect(at), area);
    });
}

}  // namespace

void ShowOnScreen(int width, int height) {
    device::Screen::SetSize(width, height);
    for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder())
        canvas->screenSize = {static_cast<float>(width), static_cast<float>(height)};
}

std::vector<ShownControl> ReachableControls() {
    std::vector<ShownControl> controls;
    for (const PlacedControl& c : PlacedControls(DrawnObjects()))
        if (c.hit && IsWithin(*c.hit, *c.object)) controls.push_back({c.object, c.rect});
    return controls;
}

std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    const Drawn drawn = DrawnObjects();
    const std::vector<ShownControl> controls = ReachableControls();

    // A control under a panel that is not a whole screen or a modal's backdrop is hidden by mistake.
    for (const PlacedControl& c : PlacedControls(drawn)) {
        if (!c.hit || IsWithin(*c.hit, *c.object)) continue;
        // A layer of the screen's whole height over the control's centre: a screen over it, its column or its
        // backdrop.
        const bool behindLayer = std::any_of(drawn.objects.begin(), drawn.objects.end(), [&](engine::GameObject* layer) {
            const engine::Rect at = ui::WorldRect(*layer), screen = drawn.canvas.at(layer)->CanvasRect();
            return drawn.order.at(layer) > drawn.order.at(c.object) && !IsWithin(*layer, *c.object) && TakesClicks(*layer) &&
                   at.Contains(c.rect.center()) && at.height >= screen.height - kSlack;
        });
        if (!behindLayer) faults.push_back(Name(*c.object) + " lies under " + Name(*c.hit));
    }
    // A modal dims the whole screen and leaves no control but its own live.
    if (engine::GameObject* modal = TopModal(drawn)) {
        // A bare shade is the backdrop of the panel drawn right after it, whose controls are the modal's.
        engine::GameObject* owner = modal;
        if (modal->childCount() == 0 && modal->parent()) {
            const size_t next = static_cast<size_t>(modal->GetSiblingIndex()) + 1;
            if (next < modal->parent()->childCount()) owner = modal->parent()->GetChild(next);
        }
        const auto ofModal = [&](const engine::GameObject& object) { return IsWithin(object, *modal) || IsWithin(object, *owner); };
        // Points across the screen each reach the modal or a shade of its colour.
        const engine::Rect screen = drawn.canvas.at(modal)->CanvasRect();
        const media::Color shade = modal->GetComponent<ui::Image>()->color;
        bool dimmed = true;
        for (float fx : {0.02f, 0.5f, 0.98f})
            for (float fy : {0.02f, 0.5f, 0.98f}) {
                engine::GameObject* hit = ui::EventSystem::Instance->Raycast({screen.x + fx * screen.width, screen.y + fy * screen.height});
                const auto* image = hit ? hit->GetComponent<ui::Image>() : nullptr;
                dimmed = dimmed && hit && (ofModal(*hit) || (image && image->color == shade));
            }
        if (!dimmed) faults.push_back(Name(*modal) + " dims only part of the screen");
        for (const ShownControl& c : controls)
            if (!ofModal(*c.object)) faults.push_back(Name(*c.object) + " stays live beside the modal " + Name(*modal));
    }

    for (size_t i = 0; i < controls.size(); ++i) {
        const ShownControl& c = controls[i];
        const engine::Rect screen = drawn.canvas.at(c.object)->CanvasRect();
        if (!Covers(screen, c.rect)) faults.push_back(Name(*c.object) + " leaves the screen");
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const ShownControl& d = controls[j];
            if (IsWithin(*c.object, *d.object) || IsWithin(*d.object, *c.object)) continue;
            if (Overlap(c.rect, d.rect)) faults.push_back(Name(*c.object) + " overlaps " + Name(*d.object));
        }
    }

    const std::vector<const ui::Image*> opaque = CoveringPictures(drawn);
    for (engine::GameObject* object : drawn.objects) {
        auto* label = object->GetComponent<ui::Text>();
        if (!label || label->text.empty() || ShownAlpha(*label) < 0.1f) continue;
        const engine::Rect ink = InkRect(*label);
        if (ink.width <= 0) continue;
        for (const ShownControl& c : controls) {
            if (IsWithin(*object, *c.object) || IsWithin(*c.object, *object) || !Overlap(ink, c.rect)) continue;
            // A cover drawn over the label where the two meet, and not part of the control, hides it there.
            const engine::Rect meet{std::max(ink.x, c.rect.x), std::max(ink.y, c.rect.y),
                                    std::min(ink.xMax(), c.rect.xMax()) - std::max(ink.x, c.rect.x),
                                    std::min(ink.yMax(), c.rect.yMax()) - std::max(ink.y, c.rect.y)};
            if (!HiddenByCover(drawn, opaque, *object, meet, *c.object)) faults.push_back(Name(*c.object) + " and the label " + Name(*object) + " overlap");
        }
    }
    return faults;
}

namespace {

// Whether a label has something to read: a letter or a digit (any character outside ASCII counts as one), not
// only a rule drawn with underscores or dashes.
bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalnum(byte);
    });
}

}  // namespace

std::vector<std::string> SmallTexts(float minimumPixels) {
    std::vector<std::string> small;
    const Drawn drawn = DrawnObjects();
    const std::vector<const ui::Image*> covers = CoveringPictures(drawn);
    for (engine::GameObject* object : drawn.objects) {
        auto* label = object->GetComponent<ui::Text>();
        if (!label || !HasWords(label->text) || ShownAlpha(*label) < 0.1f) continue;
        // A label under another screen or a modal's shade is not on the screen in use.
        const ui::Canvas& canvas = *drawn.canvas.at(object);
        const engine::Rect ink = InkRect(*label);
        if (ink.width <= 0 || !canvas.CanvasRect().Contains(ink.center()) || HiddenByCover(drawn, covers, *object, ink, *object))
            continue;
        // The scales of the label and the objects above it (a rotated one's rectangle would not tell).
        float scale = 1;
        for (const engine::GameObject* at = object; at && at != &canvas.gameObject(); at = at->parent())
            scale *= at->rect.localScale.y;
        const float pixels = static_cast<float>(label->Layout().fontSizeUsedForBestFit) * scale *
                             canvas.ScaleFactor(canvas.screenSize);
        if (pixels < minimumPixels - 0.05f)
            small.push_back(Name(*object) + " \"" + label->text + "\" shows at " + std::to_string(pixels) + " px");
    }
    return small;
}

}  // namespace testsupport
