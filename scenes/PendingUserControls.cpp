#include "scenes/PendingUserControls.h"

#include "room/SaveStatsOffline.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

void BuildPendingUserControls(engine::GameObject& parent, SaveStatsOffline& store) {
    using namespace palette;
    engine::Ref<SaveStatsOffline> target(&store);
    // Below every player control, small and dark, so a player does not take them for part of the form.
    auto* strip = Box("PendingUserFiles", &parent, 0, 1820, 1080, 80);
    AddButton(*Box("SaveOffline", strip, 20, 0, 380, 80), kInk, Caption{"savePendingBtnTxt"}, 40, kWhite)->onClick.Add([target] {
        if (target) target->DummyDataSaving();
    });
    AddButton(*Box("SendPending", strip, 680, 0, 380, 80), kInk, Caption{"sendPendingBtnTxt"}, 40, kWhite)->onClick.Add([target] {
        if (target) target->CheckForPendingUserFiles();
    });
}

}  // namespace scenes
