/*
 * Builds a level's wheel and judges taps on it. Awake derives the slice and colour counts from the
 * level and stores the colour list, so that a restart after a game over can read it back; Start
 * makes the slices from that list. During play DOColorTriangle gives the pointer a colour found on
 * the wheel, and DOCheck compares it with the slice under the pointer and passes the outcome to
 * the game manager.
 */
#include "wheelgame/WheelLogic.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "wheelgame/ColorManager.h"
#include "wheelgame/GameManager.h"
#include "wheelgame/SceneCanvas.h"
#include "wheelgame/StoredArrays.h"
#include "wheelgame/Util.h"

namespace Quenloft::Trundora {
namespace {

// Alpha plays no part, so colours differing only in opacity count as equal.
bool SameRgb(media::Color a, media::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The list must not be empty, since RandomRange needs at least one value to draw from.
media::Color DrawOneOf(const std::vector<media::Color>& colors) {
    return colors[static_cast<size_t>(Util::RandomRange(0, static_cast<int>(colors.size())))];
}

}  // namespace

void WheelLogic::Awake() {
    firstChangeColor = true;
    if (!colorManager() || colorManager()->colors.empty()) {
        engine::Log::Error("The colour wheel has no palette colours: no wheel is built");
        return;
    }
    // Has to precede LevelColors, which cuts the palette down to numOfColor.
    DefineLevel();
    listColorReordered = LevelColors();
    StoredArrays::SetColorArray(kColorsKey, listColorReordered);
}

void WheelLogic::Start() {
    const float width = SceneCanvasWidth();
    if (borderShadow) borderShadow->gameObject().rect.sizeDelta = {width * 0.9f, width * 0.9f};
    if (border) border->gameObject().rect.sizeDelta = {width * 0.95f, width * 0.95f};
    BuildWheel();
}

void WheelLogic::DefineLevel() {
    const int paletteSize = colorManager() ? static_cast<int>(colorManager()->colors.size()) : 0;
    if (paletteSize == 0) return;
    const int level = Util::GetCurrentLevel();
    // With a palette of 5, level 7 gives 7 / 3 + 1 = 3 colours; level 12 gives 5, which wraps to 0
    // and is raised to 2.
    numOfColor = std::max(2, std::max(0, level / 3 + 1) % paletteSize);
    // Runs from 2 to 15 slices: level 1 has 3, level 13 has 15 and level 14 drops back to 2.
    numOfPart = level % 14 + 2;
}

std::vector<media::Color> WheelLogic::LevelColors() {
    std::vector<media::Color> colors;
    if (Util::RestartFromGameOver()) {
        colors = StoredArrays::GetColorArray(kColorsKey);
        if (colors.empty())
            engine::Log::Warning("No colours stored under ", kColorsKey, " to continue with: new colours are drawn");
    }
    const bool drawnFromPalette = colors.empty();
    if (drawnFromPalette) colors = colorManager()->colors;
    Util::Shuffle(colors);
    Util::Shuffle(colors);
    // Only a fresh palette is cut, keeping its last numOfColor entries after the shuffle; a stored
    // list was already cut when it was first drawn.
    if (drawnFromPalette && colors.size() > static_cast<size_t>(numOfColor))
        colors.erase(colors.begin(), colors.end() - numOfColor);
    return colors;
}

void WheelLogic::BuildWheel() {
    if (listColorReordered.empty()) return;
    const float fill = 1.0f / static_cast<float>(numOfPart);
    for (int i = 0; i < numOfPart; ++i) {
        // Colours repeat in list order: five slices with three colours take entries 0, 1, 2, 0, 1.
        const media::Color color = listColorReordered[static_cast<size_t>(i) % listColorReordered.size()];
        // Four slices each fill 0.25 and start at 0, 90, 180 and 270 degrees.
        Circle* slice = InstantiateCircle(fill, fill * static_cast<float>(i * 360), color);
        if (!slice) return;
        slice->gameObject().name = std::to_string(i);
        allCircles.emplace_back(slice);
    }
}

Circle* WheelLogic::InstantiateCircle(float fillAmout, float angle, media::Color c) {
    if (!circleTemplate || !partParent || !circleTemplate->GetComponent<Circle>() ||
        !circleTemplate->GetComponent<ui::Image>()) {
        engine::Log::Error("The colour wheel needs a slice template with a Circle and an Image, and a container");
        return nullptr;
    }
    engine::GameObject* slice = engine::Instantiate(*circleTemplate, partParent.get());
    // The template is inactive, so its copy has to be switched on to be seen.
    slice->SetActive(true);
    return slice->GetComponent<Circle>()->Init(fillAmout, angle, c);
}

void WheelLogic::DOColorTriangle() {
    if (allCircles.empty() || !triangle) return;
    lastColor = triangle->color;
    std::vector<media::Color> sliceColors;
    // One entry per slice, so a colour on two of five slices is drawn twice as often as one on a
    // single slice.
    for (const auto& slice : allCircles) sliceColors.push_back(slice->image->color);
    media::Color pick = DrawOneOf(sliceColors);
    if (!firstChangeColor && SameRgb(pick, lastColor)) {
        // Drawing again until the colour differs is a draw among the slices that differ; with none, the pick stays.
        std::erase_if(sliceColors, [this](media::Color c) { return SameRgb(c, lastColor); });
        if (!sliceColors.empty()) pick = DrawOneOf(sliceColors);
    }
    triangle->color = pick;
    firstChangeColor = false;
}

bool WheelLogic::CheckIfTriangleEqualWheelColor() const {
    if (allCircles.empty() || !triangle) return false;
    size_t underPointer = 0;
    // Slices at 330, 60, 150 and 240 degrees make the second one the match, as 60 is the smallest.
    for (size_t i = 0; i < allCircles.size(); ++i)
        if (allCircles[i]->GetMiddleAngle() <= allCircles[underPointer]->GetMiddleAngle()) underPointer = i;
    return SameRgb(allCircles[underPointer]->image->color, triangle->color);
}

bool WheelLogic::DOCheck() {
    const bool correct = CheckIfTriangleEqualWheelColor();
    if (auto* game = gameManager()) correct ? game->MoveDone() : game->GameOver();
    return correct;
}

}  // namespace Quenloft::Trundora
