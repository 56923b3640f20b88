/*
 * Points Room at a client on the fixture's own core and registers the scenes before a test loads
 * one, then unloads them and clears that pointer while the client still exists.
 */
#include "tests/support/MainGameFixture.h"

#include <gtest/gtest.h>

#include "platform/net/room/Room.h"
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

void MainGameFixture::RegisterAndStart(const std::string& name, const std::function<void()>& beforeStart) {
    const std::string failure = StartGameAs(loop, *client, name, beforeStart);
    // ASSERT_TRUE ends only this function, so a caller that must stop too has to check for the
    // fatal failure.
    ASSERT_TRUE(failure.empty()) << failure;
}

}  // namespace testsupport
