#pragma once
// Switches the quiz screen between its landscape and portrait layouts: on a request for an orientation
// it applies that orientation's layout record to the question box, the question picture, the answer
// grid and the grid of category counters. A layout that fails part-way (a counter without its picture
// or label) keeps what it applied and is applied again on the next request.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/GridLayoutGroup.h"
#include "presentation/WebGLQuizScreenUIData.h"

class CheckWebGLQuizUI : public engine::Component {
public:
    // Scene data; any may be absent.
    engine::Ref<engine::GameObject> questionTextBoxHolder;
    engine::Ref<engine::GameObject> questionImgBoxHolder;
    engine::Ref<ui::GridLayoutGroup> answersGridHolder;
    engine::Ref<ui::GridLayoutGroup> characterProgressGridHolder;
    std::vector<WebGLQuizScreenUIData> quizScreenSetting;

    webGLScreenOrientationTypes currentWebGLQuizOrientation = webGLScreenOrientationTypes::None;

    void Awake() override;
    void Start() override;

    // "Landscape" or "Portrait" (exactly); any other text is ignored.
    void AutoCheckDeviceOrientationForQuizView(const std::string& changeOrientationTo);
    void SetQuizWebGLUI(webGLScreenOrientationTypes recvdScreenOrientation);
    // Requests the layout of the screen's current shape.
    void CheckForWebGLDesktop();

private:
    // Empty when applied; otherwise what failed.
    std::string ApplyProgressGrid(const CharacterProgressData& details);
    bool retryPending_ = false;
};
