#include "scenes/SceneKit.h"

#include "scenes/Artwork.h"

namespace scenes {

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float width, float height) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.anchorMin = object->rect.anchorMax = {0, 1};
    object->rect.pivot = {0, 1};
    object->rect.anchoredPosition = {x, -y};
    object->rect.sizeDelta = {width, height};
    return object;
}

engine::GameObject* Fill(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.anchorMin = {0, 0};
    object->rect.anchorMax = {1, 1};
    object->rect.sizeDelta = {0, 0};
    return object;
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

ui::Text* AddLabel(engine::GameObject& object, const std::string& text, int size, media::Color color,
                   ui::TextAnchor alignment) {
    auto* label = object.AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

ui::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int size,
                media::Color color, ui::TextAnchor alignment) {
    return AddLabel(*Fill(name, parent), text, size, color, alignment);
}

ui::Button* AddButton(engine::GameObject& object, media::Color color, const std::string& caption, int size,
                      media::Color captionColor) {
    AddImage(object, color, Artwork::RoundedPanel());
    if (!caption.empty()) Label("Caption", &object, caption, size, captionColor);
    return object.AddComponent<ui::Button>();
}

}  // namespace scenes
