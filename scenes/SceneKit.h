#pragma once
// Small builders for scene objects: placed rectangles, pictures, labels and buttons. Positions are
// given from the parent's top-left corner, y downwards, as a layout drawing reads.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/Color.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/OrientationPlacements.h"

namespace scenes {

// A fixed text of the interface-text table, by identifier.
struct Caption {
    const char* identifier;
};

// A label's text: plain, or a caption, which the label shows in its built-in form and is marked
// with, so the scene lists it in the table and it follows every table load.
struct LabelText {
    LabelText(const char* text) : text(text) {}
    LabelText(std::string text) : text(std::move(text)) {}
    LabelText(Caption caption);

    std::string text;
    const char* identifier = nullptr;
};

// An object placed at x, y (from the parent's top-left) with a width and height.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float width, float height);
// An object that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent);
// The object, hidden until a screen shows it.
engine::GameObject* Hidden(engine::GameObject* object);
// Records the object's placement for portrait (centred across a wider screen as it lies across a 1080-wide
// one when `centred`, else kept at the left) and, for landscape, its top-left corner at x, y of its parent
// at `scale` (one filling its parent is placed as the 1080 × 1920 screen it is laid out for); with
// `landscapeCentred` x counts from the left of a 1920-wide band in the middle of a wider parent. The root's
// placements apply them.
void PlaceByShape(OrientationPlacements& root, engine::GameObject* object, bool centred, float x, float y,
                  float scale = 1, bool landscapeCentred = false);
// A part of a panel, by path, and its landscape placement: its top-left corner at x, y of a 1920-wide band in
// the middle of the panel, at `scale`; a width and height other than 0 replace its size there.
struct LandscapePart {
    const char* path;
    float x, y, scale = 1, width = 0, height = 0;
};
// Gives the panel's parts their landscape placements (and keeps their portrait ones) through placements on
// the panel itself, so the panel fills a landscape screen instead of showing as a portrait column.
OrientationPlacements& PlaceForLandscape(engine::GameObject& panel, std::initializer_list<LandscapePart> parts);
// Gives the placement recorded last, while the root's lobby shows, the top at `portraitY` in portrait and
// the top-left corner at x, y in landscape.
void AlsoInLobby(OrientationPlacements& root, float portraitY, float landscapeX, float landscapeY);
// Moves the object among its siblings to be drawn (and clicked) right after `anchor`.
void PlaceAfter(engine::GameObject& object, const engine::GameObject& anchor);
// An object of the given size centred on the parent's centre, offset by dx, dy (y downwards).
engine::GameObject* Centred(const std::string& name, engine::GameObject* parent, float width, float height,
                            float dx = 0, float dy = 0);

ui::Image* AddImage(engine::GameObject& object, media::Color color, std::shared_ptr<media::Sprite> sprite = nullptr);
ui::Text* AddLabel(engine::GameObject& object, const LabelText& text, int size, media::Color color,
                   ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
// A label filling a new child object.
ui::Text* Label(const std::string& name, engine::GameObject* parent, const LabelText& text, int size,
                media::Color color, ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
// A picture with a click, its caption filling it.
ui::Button* AddButton(engine::GameObject& object, media::Color color, const LabelText& caption, int size,
                      media::Color captionColor);
// A white text box filling the object: the field, its text, its placeholder `hint`, its caret and its
// focus ring.
ui::InputField* AddInputField(engine::GameObject& object, const LabelText& hint, int size, ui::InputContentType type);
// A white tick box filling the object; its "Check" mark shows while the toggle is on.
ui::Toggle* AddToggle(engine::GameObject& object);

// A message panel over everything, hidden until shown: a shaded backdrop and a rounded "Box" holding
// the message in its "Text" child.
engine::GameObject* Popup(const std::string& name, engine::GameObject* canvas, const LabelText& message);
// A button 120 high placed in `parent`, its caption white or ink, whichever reads better on `color`.
ui::Button* ButtonIn(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                     const LabelText& caption, media::Color color, std::function<void()> onClick);

}  // namespace scenes
