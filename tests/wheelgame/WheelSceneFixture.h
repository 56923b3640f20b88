#pragma once
// The colour-wheel scene loaded in process on a fresh data folder, stepped by hand. A test may change
// the scene's data before it wakes, and taps the wheel when the slice under the pointer does or does
// not have the pointer's colour.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ColourWheelScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"
#include "wheelgame/ColorManager.h"
#include "wheelgame/GameManager.h"
#include "wheelgame/Util.h"
#include "wheelgame/WheelLogic.h"
#include "wheelgame/WheelRotator.h"

namespace wheeltest {

namespace wheel = Quenloft::Trundora;

class WheelSceneFixture : public testsupport::EngineFixture {
protected:
    WheelSceneFixture() {
        wheel::Util::Random().seed(20240611);
        loop.scenes().Register(scenes::kColourWheel, [this](engine::Scene& scene) {
            scenes::BuildColourWheel(scene);
            if (adjust_) adjust_();
        });
    }
    ~WheelSceneFixture() override { loop.scenes().UnloadAll(); }

    // Loads the scene and runs its first frame; `adjust` changes its data before it wakes, at every load.
    void Load(std::function<void()> adjust = {}) {
        adjust_ = std::move(adjust);
        loop.scenes().LoadScene(scenes::kColourWheel);
        Frame();
    }

    static wheel::GameManager& Game() { return *engine::FindObjectOfType<wheel::GameManager>(); }
    static wheel::WheelLogic& Logic() { return *engine::FindObjectOfType<wheel::WheelLogic>(); }
    static wheel::WheelRotator& Rotator() { return *engine::FindObjectOfType<wheel::WheelRotator>(); }
    static wheel::ColorManager& Palette() { return *engine::FindObjectOfType<wheel::ColorManager>(true); }
    static engine::GameObject& Object(const std::string& path) { return *engine::GameObject::Find(path); }
    static std::vector<std::string> Sounds() {
        return Object("Managers").GetComponent<media::AudioSource>()->History();
    }

    // Taps the scene's tap area as a player would; the tap is handled in the next frame.
    void Tap() {
        ui::EventSystem::Instance->Click(Object("WheelCanvas/TapArea"));
        Frame();
    }
    // Lets the wheel turn until the slice under the pointer matches the pointer (or does not), then taps.
    bool TapWhen(bool matching) {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (Logic().CheckIfTriangleEqualWheelColor() == matching) {
                Tap();
                return true;
            }
            Frame();
        }
        return false;
    }
    // The level slides out and the scene loads again.
    void FinishLevel() { Advance(Game().levelMoveSeconds + 0.1); }

    io::TempDataFolder data;

private:
    std::function<void()> adjust_;
};

}  // namespace wheeltest
