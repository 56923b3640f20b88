#pragma once
// Places some objects one way while the screen is portrait and another while it is landscape, and, for
// those given lobby placements, other ways again while the lobby screen is shown: the elements that
// share the screen with both layouts of the quiz and with the lobby (the chats' buttons and panels). It
// sits on an object that stays active, so a placement is right before the element shows; it acts when the
// shape or the screen changes, leaving tweens of the elements alone in between.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

class OrientationPlacements : public engine::Component {
public:
    struct Placement {
        engine::Ref<engine::GameObject> object;
        engine::RectTransform portrait, landscape;
        std::optional<engine::RectTransform> lobbyPortrait, lobbyLandscape;
    };
    std::vector<Placement> placements;     // scene data
    engine::Ref<engine::GameObject> lobby;  // scene data: the lobby screen, if any placement has a lobby form

    // Also when it is shown, so a panel shown after the frame's updates is placed for the shape it shows in.
    void OnEnable() override { Update(); }
    void Update() override;

private:
    int placed_ = -1;  // the shape and screen placed last: -1 none yet
};
