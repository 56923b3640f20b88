// One frame of a quiz question screen drawn offscreen at 1080 × 1920: a background picture, a question
// of about 100 characters, four answer buttons with labels, a progress bar and 20 small icons.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;

// A picture with a gradient, so nothing about it is uniform.
std::shared_ptr<media::Sprite> GradientSprite(int width, int height, uint8_t alpha) {
    auto texture = std::make_shared<media::Texture>(width, height, "Gradient");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height), 160,
                                     alpha});
    return media::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

// An object at `x, y` (lower-left corner, canvas units) of `width` × `height`.
GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float width, float height) {
    auto* object = GameObject::Create(name, parent);
    object->rect.anchorMin = object->rect.anchorMax = object->rect.pivot = {0, 0};
    object->rect.anchoredPosition = {x, y};
    object->rect.sizeDelta = {width, height};
    return object;
}

ui::Text* Label(GameObject* parent, const std::string& text, int size) {
    auto* label = Box("Label", parent, 0, 0, parent->rect.sizeDelta.x, parent->rect.sizeDelta.y)->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = ui::TextAnchor::MiddleCenter;
    return label;
}

void BuildQuestionScreen() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    Box("Background", canvas, 0, 0, 1080, 1920)->AddComponent<ui::Image>()->sprite = GradientSprite(540, 960, 255);

    auto* question = Box("Question", canvas, 60, 1200, 960, 400);
    question->AddComponent<ui::Image>()->color = {1, 1, 1, 0.85f};
    auto* questionLabel = Label(question,
                                "Which of these rivers flows through more countries than any other river on "
                                "its way to the sea?",
                                56);
    questionLabel->resizeTextForBestFit = true;
    questionLabel->resizeTextMaxSize = 64;

    const auto buttonSprite = GradientSprite(256, 64, 230);
    for (int i = 0; i < 4; ++i) {
        auto* button = Box("Answer" + std::to_string(i), canvas, 90, 820 - i * 170.0f, 900, 140);
        button->AddComponent<ui::Image>()->sprite = buttonSprite;
        Label(button, "Answer number " + std::to_string(i + 1), 48)->color = media::Color::white;
    }

    auto* bar = Box("Progress", canvas, 90, 1700, 900, 40)->AddComponent<ui::Image>();
    bar->color = {0.2f, 0.8f, 0.3f, 1};
    bar->fillAmount = 0.6f;

    const auto iconSprite = GradientSprite(64, 64, 200);
    for (int i = 0; i < 20; ++i)
        Box("Icon" + std::to_string(i), canvas, 40 + (i % 10) * 100.0f, 1780 + (i / 10) * 60.0f, 48, 48)
            ->AddComponent<ui::Image>()
            ->sprite = iconSprite;
}

void BM_QuestionScreenFrame(benchmark::State& state) {
    engine::MainLoop loop;
    BuildQuestionScreen();
    loop.Step(1.0 / 60);
    auto screen = render::OffscreenBackend::Create(1080, 1920);
    screen->Draw();  // uploads textures and draws glyphs once
    for (auto _ : state) screen->Draw();
}
BENCHMARK(BM_QuestionScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
