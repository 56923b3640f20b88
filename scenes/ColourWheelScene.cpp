/*
 * Assembles the colour-wheel game in code and wires its objects to the components that run it.
 * BuildColourWheel makes the managers before the labels, level and buttons, because those are
 * stored in the managers' fields as they are created. The tap area joins the canvas ahead of them,
 * so the level buttons lie over it and get their own clicks. The wheel's discs and pointer take no
 * part in hit testing, which lets a tap on the wheel reach the rotator.
 */
#include "scenes/ColourWheelScene.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneSounds.h"
#include "wheelgame/Circle.h"
#include "wheelgame/ColorManager.h"
#include "wheelgame/GameManager.h"
#include "wheelgame/SoundManager.h"
#include "wheelgame/WheelLogic.h"
#include "wheelgame/WheelRotator.h"

namespace scenes {
namespace {

using namespace palette;

namespace wheel = Quenloft::Trundora;

const media::Color kShadow{0, 0, 0, 0.35f};
const std::vector<media::Color> kPalette = {
    {0.91f, 0.26f, 0.24f, 1}, {0.2f, 0.7f, 0.35f, 1}, {0.24f, 0.47f, 0.93f, 1},
    {0.98f, 0.8f, 0.2f, 1},   {0.6f, 0.32f, 0.8f, 1}, {0.97f, 0.55f, 0.16f, 1},
};
constexpr float kWheelSide = 1080 * 0.9f;  // resized from the canvas width when the wheel starts

// Plain pointers to components that belong to the Managers object, passed around only while the
// scene is being built.
struct Managers {
    wheel::GameManager* game;
    wheel::WheelLogic* logic;
    wheel::WheelRotator* rotator;
};

Managers AddManagers() {
    auto* object = engine::GameObject::Create("Managers");
    object->AddComponent<ui::EventSystem>();
    object->AddComponent<wheel::ColorManager>()->colors = kPalette;
    object->AddComponent<media::AudioSource>();
    auto* sound = object->AddComponent<wheel::SoundManager>();
    sound->soundTouch = SoundClip("Wheel/touch");
    sound->soundSuccess = SoundClip("Wheel/success");
    sound->soundFail = SoundClip("Wheel/fail");
    // The wheel's own music, from the scene's start, on every level.
    auto* music = SoundSource("Music", *object, SoundClip("Wheel/music"));
    music->loop = true;
    music->Play();
    auto* rotator = object->AddComponent<wheel::WheelRotator>();
    rotator->turnDegreesPerSecond = 90;
    // Braced initialisers run left to right, so the game manager is added before the wheel logic,
    // and both after the rotator.
    return {object->AddComponent<wheel::GameManager>(), object->AddComponent<wheel::WheelLogic>(), rotator};
}

// A disc that only decorates, drawn at its object's size: clicks pass through it to the tap area.
ui::Image* Disc(engine::GameObject* object, media::Color color) {
    // One texel per unit of width, so the object must have its size before this call. Artwork
    // keeps one disc per size: the shadow and the slice template, both 972 across, share a sprite.
    auto* image = AddImage(*object, color, Artwork::Disc(static_cast<int>(object->rect.sizeDelta.x)));
    image->raycastTarget = false;
    return image;
}

// The level container: the wheel with its border, slices, pointer and the moves still needed.
void BuildLevel(engine::GameObject& canvas, Managers& m) {
    auto* level = Centred("Level", &canvas, 1080, 1080);
    m.game->wheelParent = level;
    // y grows downwards: the shadow, with radius 486, reaches 526 below the centre and shows 13
    // units past the border's 513.
    m.logic->borderShadow = Disc(Centred("BorderShadow", level, kWheelSide, kWheelSide, 0, 40), kShadow);
    m.logic->border = Disc(Centred("Border", level, 1080 * 0.95f, 1080 * 0.95f), kWhite);
    m.logic->partParent = Centred("Parts", level, kWheelSide, kWheelSide);

    // A slice filled clockwise from the top: the slice turned least from upright covers the pointer.
    auto* slice = Centred("CircleTemplate", level, kWheelSide, kWheelSide);
    slice->SetActive(false);
    auto* pie = Disc(slice, kWhite);
    pie->fillMethod = ui::FillMethod::Radial360;
    pie->fillOrigin = ui::FillOrigin::Top;
    pie->fillClockwise = true;
    slice->AddComponent<wheel::Circle>();
    m.logic->circleTemplate = slice;

    // The pointer's box spans 465 to 575 units above the centre, so its foot overlaps the wheel,
    // whose radius is 486 as built.
    m.logic->triangle = AddImage(*Centred("Triangle", level, 80, 110, 0, -520), kWhite, Artwork::Pointer());
    m.logic->triangle->raycastTarget = false;
    auto* centre = Centred("Centre", level, 240, 240);
    Disc(centre, kNight);
    m.game->levelCenterScreen = Label("Moves", centre, "", 96, kGold);
}

// At x 60 and 620 the two 400-wide buttons leave equal margins of 60 on the 1080-wide layout.
ui::Button* LevelButton(const std::string& name, engine::GameObject& canvas, float x, const LabelText& caption) {
    return AddButton(*Box(name, &canvas, x, 1700, 400, 140), kGold, caption, 52, kInk);
}

}  // namespace

void BuildColourWheel(engine::Scene&) {
    auto* canvas = engine::GameObject::Create("WheelCanvas");
    canvas->AddComponent<ui::Canvas>();
    AddImage(*canvas, kNight);
    Managers m = AddManagers();

    // Taps anywhere the level buttons are not go to the wheel.
    auto* tapArea = Fill("TapArea", canvas);
    // Draws nothing, but gives the button below a full-screen graphic for taps to hit.
    AddImage(*tapArea, media::Color::clear);
    const engine::Ref<wheel::WheelRotator> rotator(m.rotator);
    tapArea->AddComponent<ui::Button>()->onClick.Add([rotator] {
        if (rotator) rotator->InputPressed();
    });

    m.game->playerName =
        AddLabel(*Box("PlayerName", canvas, 40, 40, 600, 90), "", 44, kWhite, ui::TextAnchor::MiddleLeft);
    m.game->triesLabel = AddLabel(*Box("Tries", canvas, 640, 40, 400, 90), "", 44, kWhite, ui::TextAnchor::MiddleRight);
    m.game->levelTopScreen = AddLabel(*Box("LevelTop", canvas, 0, 160, 1080, 120), "", 72, kGold);
    BuildLevel(*canvas, m);
    m.game->buttonPreviousLevel = LevelButton("PreviousLevel", *canvas, 60, Caption{"previousBtnTxt"});
    m.game->buttonNextLevel = LevelButton("NextLevel", *canvas, 620, Caption{"nextBtnTxt"});
}

}  // namespace scenes
