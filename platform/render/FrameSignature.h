#pragma once
// Everything that decides the pixels of a frame, written down as bytes: the target's size, and for each
// graphic drawn, in order, where and how it is drawn (rectangle, turn, clip, alpha) and what it shows
// (colours, text and its settings, picture, fills). Two frames with equal signatures look the same, so
// a frame equal to the one on screen need not be drawn again. Pictures are told apart by their serials,
// since a texture's pixels do not change once it is drawn. A bar filled along one side counts by the
// whole pixels its filled part covers, as drawing cuts positions and sizes to whole pixels: a slow timer
// bar is drawn again when it has moved a pixel, not every frame.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/render/DrawSpace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace render {

class FrameSignature {
public:
    void Clear() { bytes_.clear(); }
    void AddTarget(engine::Vec2 drawingUnits, engine::Vec2 pixels);
    void AddPlacement(const engine::Rect& rect, float alpha, const DrawSpace& space, const SDL_Rect* clip);
    // `rect`: the image's rectangle as drawn in `space`.
    void AddImage(const ui::Image& image, const engine::Rect& rect, const DrawSpace& space);
    void AddText(const ui::Text& label);

    friend bool operator==(const FrameSignature&, const FrameSignature&) = default;

private:
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* from = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), from, from + sizeof value);
    }
    void AddString(std::string_view text);

    std::vector<uint8_t> bytes_;
};

}  // namespace render
