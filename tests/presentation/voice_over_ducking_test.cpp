// The music lowered by 6 dB while the voice-over speaks, and given back its volume when the last clip ends,
// unless a new track set a volume of its own meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/GameObject.h"
#include "presentation/VoiceOverDucking.h"
#include "presentation/VoicesCtrl.h"
#include "tests/support/EngineFixture.h"

namespace {

class VoiceOverDuckingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* object = engine::GameObject::Create("Sound");
        music = object->AddComponent<media::AudioSource>();
        object->AddComponent<VoiceOverDucking>()->music = music;
    }
    static void Starts() { VoicesCtrl::onPlayVoiceStarted.Raise(1.5f); }
    static void Ends() { VoicesCtrl::onPlayVoiceFinished.Raise(); }
    media::AudioSource* music = nullptr;
};

TEST_F(VoiceOverDuckingTest, MusicIsLoweredOnlyWhileAVoiceSpeaks) {
    struct Case {
        const char* what;
        std::function<void(media::AudioSource&)> steps;
        float during, after;
    } cases[] = {
        {"one clip", [](media::AudioSource&) { Starts(); }, 0.5f, 1},
        {"two clips overlapping", [](media::AudioSource&) { Starts(); Starts(); Ends(); }, 0.5f, 1},
        {"a new track while it speaks", [](media::AudioSource& m) { Starts(); m.SetVolume(0.08f); }, 0.08f, 0.08f},
        {"an end with no clip", [](media::AudioSource&) { Ends(); }, 1, 1},
    };
    for (const auto& c : cases) {
        music->SetVolume(1);
        c.steps(*music);
        EXPECT_FLOAT_EQ(music->volume, c.during) << c.what;
        Ends();
        EXPECT_FLOAT_EQ(music->volume, c.after) << c.what;
    }
}

}  // namespace
