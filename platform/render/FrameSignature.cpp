#include "platform/render/FrameSignature.h"

#include <cmath>

#include "platform/ui/CanvasSpace.h"

namespace render {

void FrameSignature::AddString(std::string_view text) {
    Add(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void FrameSignature::AddTarget(engine::Vec2 drawingUnits, engine::Vec2 pixels) {
    Add(drawingUnits);
    Add(pixels);
}

void FrameSignature::AddPlacement(const engine::Rect& rect, float alpha, const DrawSpace& space, const SDL_Rect* clip) {
    Add(rect);
    Add(alpha);
    Add(space.scale());
    // Where the space puts two points tells its turn and offset apart.
    Add(space.ToScreen(rect.center()));
    Add(space.ToScreen({rect.xMax(), rect.yMax()}));
    Add(clip != nullptr);
    if (clip) Add(*clip);
}

void FrameSignature::AddImage(const ui::Image& image, const engine::Rect& rect, const DrawSpace& space) {
    Add('I');
    Add(image.DrawnColor());
    if (image.fillMethod == ui::FillMethod::Radial360 || space.turned()) {
        Add(image.fillAmount);
    } else {
        const SDL_FRect filled = space.ScreenRect(image.FilledRect(image.DrawRect(rect)));
        // A hundredth of a pixel is rounding noise of the placement, not a move.
        for (const float edge : {filled.x, filled.y, filled.w, filled.h}) Add(std::floor(edge + 0.01f));
    }
    Add(image.fillMethod);
    Add(image.fillOrigin);
    Add(image.fillClockwise);
    Add(image.preserveAspect);
    const media::Sprite* sprite = image.sprite.get();
    Add(sprite ? sprite->serial.value() : 0);
    if (!sprite) return;
    Add(sprite->texture ? sprite->texture->serial.value() : 0);
    Add(sprite->rect);
    Add(sprite->border);
    Add(sprite->pixelsPerUnit);
}

void FrameSignature::AddText(const ui::Text& label) {
    Add('T');
    Add(label.DrawnColor());
    AddString(label.text);
    AddString(label.fontName);
    Add(label.fontSize);
    Add(label.fontStyle);
    Add(label.alignment);
    Add(label.lineSpacing);
    Add(label.horizontalOverflow);
    Add(label.verticalOverflow);
    Add(label.resizeTextForBestFit);
    Add(label.resizeTextMinSize);
    Add(label.resizeTextMaxSize);
    // The layout is made in the unscaled rectangle, then stretched to the drawn one.
    Add(ui::LocalRect(label.gameObject()));
}

}  // namespace render
