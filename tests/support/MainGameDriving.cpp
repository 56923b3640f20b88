/*
 * Plays the registration steps through the UI event system, finding objects by scene path and
 * sending them clicks and text. StartGameAs runs SubmitPlayerFormAs first and passes its failure
 * text on, so an empty string means that the steps so far succeeded. Waiting is done by stepping
 * the caller's loop, which makes the time limits game time.
 */
#include "tests/support/MainGameDriving.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"

namespace testsupport {

namespace {

// False when no object is found at `path`, so callers report a missing object and a refused click
// alike.
bool ClickAt(const std::string& path) {
    engine::GameObject* target = engine::GameObject::Find(path);
    return target && ui::EventSystem::Instance->Click(*target);
}

}  // namespace

void PressAndRelease(engine::MainLoop& loop, const engine::GameObject& object) {
    const engine::Vec2 centre = ui::WorldRect(object).center();
    auto& events = *ui::EventSystem::Instance;
    events.PointerDown({centre, centre});
    events.PointerUp({centre, centre});
    events.PointerClick(centre, centre);
    loop.Step(1.0 / 60.0);
}

std::string SubmitPlayerFormAs(engine::MainLoop& loop, const net::EmbeddedRoomClient& client, const std::string& name) {
    const std::string form = "MainCanvas/RegistrationCanvas/CreateJoinRoom/";
    // The condition is tested before the first frame, so a ready form costs none; at 1/60 s a
    // frame the limit allows about 900.
    if (!StepUntil(loop, [&] { return engine::GameObject::Find(form + "PlayerForm/Name") && client.IsConnected(); }, 15))
        return "no player form, or the room service never connected";
    const std::pair<const char*, std::string> fields[] = {
        {"PlayerForm/Name", name}, {"PlayerForm/Email", "player@example.org"}, {"PlayerForm/Division", "North"}};
    for (const auto& [path, text] : fields) {
        if (!ClickAt(form + path)) return std::string("cannot click ") + path;
        // TextInput names no field, so the click before it is what chooses where the text goes.
        ui::EventSystem::Instance->TextInput(text);
    }
    if (!ClickAt(form + "Consent/Toggle")) return "cannot click Consent/Toggle";
    loop.Advance(0.2);
    if (!ClickAt(form + "Play")) return "cannot click Play";
    return {};
}

std::string StartGameAs(engine::MainLoop& loop, const net::EmbeddedRoomClient& client, const std::string& name,
                        const std::function<void()>& beforeStart) {
    const std::string room = "MainCanvas/RegistrationCanvas/";
    if (std::string failure = SubmitPlayerFormAs(loop, client, name); !failure.empty()) return failure;
    if (!StepUntil(loop, [&] {
        // The button is looked up again on each test, as it may not exist yet.
        auto* start = engine::GameObject::Find(room + "PlayersList/Start");
        return start && start->GetComponent<ui::Button>()->interactable;
    }, 10))
        return "the room's Start button never became clickable";
    if (beforeStart) beforeStart();
    if (!ClickAt(room + "PlayersList/Start")) return "cannot click PlayersList/Start";
    return {};
}

}  // namespace testsupport
