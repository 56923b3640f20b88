#pragma once
// The start-up content check. This part shows the connecting canvas and, where the check ends,
// closes it, which starts the lobby's connection to the room service; comparing and downloading
// the campaigns document comes with the content work.
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class AutoUpdateFromApiCtrl : public engine::Component {
public:
    engine::Ref<engine::GameObject> autoUpdateCanvas;  // scene data

    void Start() override;
    void OpenAutoUpdCanvas();
    void CloseAutoUpdCanvas();

private:
    engine::Routine CheckAtStart();
};
