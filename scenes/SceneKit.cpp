/*
 * Builds scene objects from a rectangle, a picture and a label or control; the builders return
 * what they made, so calls nest. Box, Fill and Centred create the object with its rectangle, and
 * the Add functions put components on it afterwards, some of them measuring its size once.
 * PlaceByShape and PlaceForLandscape append to a root's placements, and AlsoInLobby amends the
 * newest one, so it has to come straight after the placement it belongs to.
 */
#include "scenes/SceneKit.h"

#include "content/InterfaceText.h"
#include "content/UITextCaption.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"

namespace scenes {

// The identifier is kept as a pointer, so its characters must outlive this object, as a literal's
// do.
LabelText::LabelText(Caption caption)
    : text(content::BuiltInInterfaceText(caption.identifier)), identifier(caption.identifier) {}

// Anchors and pivot all sit at the top left, so x and y place the object's own corner; y is
// negated because the engine counts it upwards.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float width, float height) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.anchorMin = object->rect.anchorMax = {0, 1};
    object->rect.pivot = {0, 1};
    object->rect.anchoredPosition = {x, -y};
    object->rect.sizeDelta = {width, height};
    return object;
}

// Between stretched anchors sizeDelta is the difference from the parent's size, so zero means
// equal. AddInputField and AddToggle read sizeDelta as a width and need an object from Box or
// Centred instead.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.anchorMin = {0, 0};
    object->rect.anchorMax = {1, 1};
    object->rect.sizeDelta = {0, 0};
    return object;
}

engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

// Copies the rectangle as it stands at the call, so the object's size and place must be final by
// then.
void PlaceByShape(OrientationPlacements& root, engine::GameObject* object, bool centred, float x, float y, float scale,
                  bool landscapeCentred) {
    OrientationPlacements::Placement placement{object, object->rect, object->rect, {}, {}};
    if (centred) {
        engine::RectTransform& portrait = placement.portrait;
        // From a left edge to the offset between the middles of object and 1080-wide screen: x 90
        // with width 900 gives 90 + 450 - 540 = 0. This expects a rectangle anchored at the left,
        // as Box makes it.
        portrait.anchoredPosition.x += portrait.sizeDelta.x / 2 - 540;
        portrait.anchorMin = portrait.anchorMax = portrait.pivot = {0.5f, 1};
    }
    engine::RectTransform& landscape = placement.landscape;
    // One that fills its parent is placed as the portrait screen it is laid out for.
    if (landscape.anchorMin != landscape.anchorMax) landscape.sizeDelta = {1080, 1920};
    landscape.anchorMin = landscape.anchorMax = {landscapeCentred ? 0.5f : 0, 1};
    landscape.pivot = {0, 1};
    // The centred anchor is the parent's middle, half a 1920 band from its left: x 60 becomes
    // -900.
    landscape.anchoredPosition = {landscapeCentred ? x - 960 : x, -y};
    landscape.localScale = {scale, scale, 1};
    root.placements.push_back(placement);
}

OrientationPlacements& PlaceForLandscape(engine::GameObject& panel, std::initializer_list<LandscapePart> parts) {
    auto* placements = panel.GetComponent<OrientationPlacements>();
    if (!placements) placements = panel.AddComponent<OrientationPlacements>();
    for (const LandscapePart& part : parts) {
        engine::GameObject* object = panel.FindChild(part.path);
        if (!object) continue;
        PlaceByShape(*placements, object, false, part.x, part.y, part.scale, true);
        // Width alone is tested and brings the height with it, so a part that gives one must give
        // both.
        if (part.width > 0) placements->placements.back().landscape.sizeDelta = {part.width, part.height};
    }
    return *placements;
}

// Needs a recorded placement, since back() on an empty list is undefined. Portrait keeps its x;
// landscapeX is not shifted by 960, so after a landscapeCentred placement it counts from the
// parent's middle.
void AlsoInLobby(OrientationPlacements& root, float portraitY, float landscapeX, float landscapeY) {
    OrientationPlacements::Placement& placement = root.placements.back();
    placement.lobbyPortrait = placement.portrait;
    placement.lobbyPortrait->anchoredPosition.y = -portraitY;
    placement.lobbyLandscape = placement.landscape;
    placement.lobbyLandscape->anchoredPosition = {landscapeX, -landscapeY};
}

// For two children of one parent. Taking the object out from before the anchor moves the anchor
// down by one: from 1, with the anchor at 4, it goes to 4 and the anchor to 3. From 6 it goes to
// 5.
void PlaceAfter(engine::GameObject& object, const engine::GameObject& anchor) {
    const int at = anchor.GetSiblingIndex();
    object.SetSiblingIndex(object.GetSiblingIndex() < at ? at : at + 1);
}

engine::GameObject* Centred(const std::string& name, engine::GameObject* parent, float width, float height, float dx,
                            float dy) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.sizeDelta = {width, height};
    object->rect.anchoredPosition = {dx, -dy};
    return object;
}

ui::Image* AddImage(engine::GameObject& object, media::Color color, std::shared_ptr<media::Sprite> sprite) {
    auto* image = object.AddComponent<ui::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

ui::Text* AddLabel(engine::GameObject& object, const LabelText& text, int size, media::Color color,
                   ui::TextAnchor alignment) {
    auto* label = object.AddComponent<ui::Text>();
    label->text = text.text;
    if (text.identifier) {
        object.AddComponent<UITextCaption>()->identifier = text.identifier;
        // A caption that starts at the left edge in English starts at the right edge in Arabic.
        if (alignment == ui::TextAnchor::MiddleLeft) object.tag = "flipAlingnmentToArabic";
    }
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    // Leaves the pointer to the picture under the label, such as a button's.
    label->raycastTarget = false;
    return label;
}

ui::Text* Label(const std::string& name, engine::GameObject* parent, const LabelText& text, int size,
                media::Color color, ui::TextAnchor alignment) {
    return AddLabel(*Fill(name, parent), text, size, color, alignment);
}

ui::Button* AddButton(engine::GameObject& object, media::Color color, const LabelText& caption, int size,
                      media::Color captionColor) {
    AddImage(object, color, Artwork::RoundedPanel());
    // An empty text makes no "Caption" child, so a lookup by that path finds nothing.
    if (!caption.text.empty()) Label("Caption", &object, caption, size, captionColor);
    return object.AddComponent<ui::Button>();
}

ui::InputField* AddInputField(engine::GameObject& object, const LabelText& hint, int size, ui::InputContentType type) {
    AddImage(object, palette::kWhite, Artwork::RoundedPanel());
    auto* field = object.AddComponent<ui::InputField>();
    field->contentType = type;
    // Leaves 36 at the left and 34 at the right: a 700-wide field has text from 36 to 666.
    const float width = object.rect.sizeDelta.x - 70, height = object.rect.sizeDelta.y;
    field->textComponent = AddLabel(*Box("Text", &object, 36, 0, width, height), "", size, palette::kInk,
                                    ui::TextAnchor::MiddleLeft);
    field->placeholder = AddLabel(*Box("Placeholder", &object, 36, 0, width, height), hint, size,
                                  {0.5f, 0.5f, 0.55f, 1}, ui::TextAnchor::MiddleLeft);
    // Placed by the field after the last character.
    auto* caret = Hidden(engine::GameObject::Create("Caret", &field->textComponent->gameObject()));
    AddImage(*caret, palette::kInk)->raycastTarget = false;
    field->caret = caret;
    auto* ring = Hidden(Fill("FocusRing", &object));
    AddImage(*ring, palette::kSky, Artwork::RoundedFrame())->raycastTarget = false;
    field->focusRing = ring;
    return field;
}

ui::Toggle* AddToggle(engine::GameObject& object) {
    AddImage(object, palette::kWhite, Artwork::RoundedPanel());
    // An eighth is left free on each side: a box of 80 gets a mark of 60 at 10. The width serves
    // for both directions, so the box should be square.
    const float inset = object.rect.sizeDelta.x / 8, mark = object.rect.sizeDelta.x - 2 * inset;
    auto* check = Box("Check", &object, inset, inset, mark, mark);
    check->SetActive(false);
    AddImage(*check, palette::kSky, Artwork::Tick());
    auto* toggle = object.AddComponent<ui::Toggle>();
    // The listener holds a Ref and tests it, as the mark may be gone when the toggle changes.
    engine::Ref<engine::GameObject> checkRef(check);
    toggle->onValueChanged.Add([checkRef](bool on) {
        if (checkRef) checkRef->SetActive(on);
    });
    return toggle;
}

engine::GameObject* Popup(const std::string& name, engine::GameObject* canvas, const LabelText& message) {
    auto* popup = Hidden(Fill(name, canvas));
    AddImage(*popup, palette::kShade);
    // Centred on a 1080-wide canvas (90 + 900 + 90). The message ends at 270 of 420, which leaves
    // room below for a 120-high button from ButtonIn.
    auto* box = Box("Box", popup, 90, 700, 900, 420);
    AddImage(*box, palette::kWhite, Artwork::RoundedPanel());
    Label("Message", Box("Text", box, 40, 30, 820, 240), message, 44, palette::kInk);
    return popup;
}

ui::Button* ButtonIn(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                     const LabelText& caption, media::Color color, std::function<void()> onClick) {
    auto* button = AddButton(*Box(name, parent, x, y, w, 120), color, caption, 44, palette::CaptionOn(color));
    button->onClick.Add(std::move(onClick));
    return button;
}

}  // namespace scenes
