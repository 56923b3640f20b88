#pragma once
// Makes a label pulse while it is shown: its alpha fades to 0.2 and back to 1, 1.5 s each way, again
// and again on its first showing; once hidden, a later showing runs one pulse unless canFade is set.
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

class Fader : public engine::Component {
public:
    engine::Ref<ui::Text> textToFade;  // scene data
    bool canFade = true;

    void OnEnable() override { StartCoroutine(FadeLoop()); }
    void OnDisable() override { canFade = false; }

private:
    engine::Routine FadeLoop();
};
