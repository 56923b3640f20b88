#pragma once
// The colour wheel of a level: its colours (drawn from the palette, or kept from the game before a game
// over), its slices, the pointer's colour and the judgement of a tap.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/media/Color.h"
#include "platform/ui/Image.h"
#include "wheelgame/Circle.h"
#include "wheelgame/WheelComponentBase.h"

namespace Quenloft::Trundora {

class WheelLogic : public WheelComponentBase {
public:
    static constexpr const char* kColorsKey = "_arrayColorSaved";

    // Scene data: the slice template (an inactive object with a Circle and its filled image), the
    // container the slices are made in, the images around the wheel, and the pointer.
    engine::Ref<engine::GameObject> circleTemplate;
    engine::Ref<engine::GameObject> partParent;
    engine::Ref<ui::Image> border, borderShadow, triangle;

    int numOfPart = 12;
    int numOfColor = 3;
    std::vector<media::Color> listColorReordered;
    std::vector<engine::Ref<Circle>> allCircles;
    media::Color lastColor;
    bool firstChangeColor = true;

    // Sets up the level and its colour list; an empty palette is refused (logged) and builds no wheel.
    void Awake() override;
    // Sizes the images around the wheel and builds it.
    void Start() override;

    void DefineLevel();
    void BuildWheel();
    Circle* InstantiateCircle(float fillAmout, float angle, media::Color c);
    // Picks the pointer's colour from a slice; after the first pick, one that differs from the last
    // colour in red, green or blue whenever a slice has one.
    void DOColorTriangle();
    // Whether the slice under the pointer (the smallest middle angle, the later slice among equals) has
    // the pointer's red, green and blue.
    bool CheckIfTriangleEqualWheelColor() const;
    // Judges a tap and reports it to the game manager.
    bool DOCheck();

private:
    // The palette's colours shuffled and cut to numOfColor, or after a game over the stored ones shuffled.
    std::vector<media::Color> LevelColors();
};

}  // namespace Quenloft::Trundora
