#include "tests/support/MainGameFixture.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/net/Room.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/SceneCatalog.h"

namespace testsupport {

MainGameFixture::MainGameFixture() : client(std::make_unique<net::EmbeddedRoomClient>(core)) {
    net::Room::SetClient(client.get());
    net::Room::PollEachFrame(loop);
    scenes::RegisterAll(loop.scenes());
}

MainGameFixture::~MainGameFixture() {
    loop.scenes().UnloadAll();  // the scene's listeners leave before the client goes
    net::Room::SetClient(nullptr);
}

void MainGameFixture::LoadMainGame() {
    loop.scenes().LoadScene(scenes::kMainGame);
    Frame();
}

}  // namespace testsupport

namespace testsupport {

void MainGameFixture::RegisterAndStart(const std::string& name) {
    const std::string form = "MainCanvas/RegistrationCanvas/CreateJoinRoom/";
    const std::string room = "MainCanvas/RegistrationCanvas/";
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find(form + "PlayerForm/Name") && client->IsConnected(); }, 15));
    auto& events = *ui::EventSystem::Instance;
    const std::pair<const char*, std::string> fields[] = {
        {"PlayerForm/Name", name}, {"PlayerForm/Email", "player@example.org"}, {"PlayerForm/Division", "North"}};
    for (const auto& [path, text] : fields) {
        ASSERT_TRUE(events.Click(*engine::GameObject::Find(form + path))) << path;
        events.TextInput(text);
    }
    ASSERT_TRUE(events.Click(*engine::GameObject::Find(form + "Consent/Toggle")));
    Advance(0.2);
    ASSERT_TRUE(events.Click(*engine::GameObject::Find(form + "Play")));
    ASSERT_TRUE(RunUntil([&] {
        auto* start = engine::GameObject::Find(room + "PlayersList/Start");
        return start && start->GetComponent<ui::Button>()->interactable;
    }, 10));
    ASSERT_TRUE(events.Click(*engine::GameObject::Find(room + "PlayersList/Start")));
}

}  // namespace testsupport
