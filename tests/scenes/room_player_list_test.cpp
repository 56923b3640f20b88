// A full room's player list in the main scene: 50 names in a scroll view that starts at the top, clipped
// above the Start button, each name whole at a readable size, and the last rows reached by a drag.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/net/room/Room.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "room/LobbyManager.h"
#include "tests/support/MainGameFixture.h"

namespace {

constexpr const char* kList = "MainCanvas/RegistrationCanvas/PlayersList/";

class RoomPlayerList : public testsupport::MainGameFixture {
protected:
    // 49 more devices join this device's room; the first has a long name.
    void FillRoom() {
        for (int i = 1; i < 50; ++i) {
            auto& guest = *guests.emplace_back(std::make_unique<net::EmbeddedRoomClient>(core));
            guest.SetNickName((i == 1 ? std::string("Maximiliana-Konstantina") : "Guest" + std::to_string(i)) + "_x");
            guest.Connect("quillora", "1");
        }
        loop.onInput.Add([this] {
            for (auto& guest : guests) guest->Poll();
        });
        Advance(0.1);
        for (auto& guest : guests) guest->JoinRoom(LobbyManager::Instance->CreatedRoomName());
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.xMax() <= outer.xMax() && inner.y >= outer.y && inner.yMax() <= outer.yMax();
    }
    std::vector<std::unique_ptr<net::EmbeddedRoomClient>> guests;
};

TEST_F(RoomPlayerList, FiftyPlayersScrollInsideTheViewAboveTheStartButton) {
    LoadMainGame();
    RegisterAndStart("Ada", [this] {
        FillRoom();
        ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find(std::string(kList) + "PlayersScroll/Grid/Player50"); }, 5));
        Advance(0.1);
        engine::GameObject* view = engine::GameObject::Find(std::string(kList) + "PlayersScroll");
        engine::GameObject* start = engine::GameObject::Find(std::string(kList) + "Start");
        auto* scroll = view->GetComponent<ui::ScrollRect>();
        const engine::Rect viewRect = ui::WorldRect(*view);
        EXPECT_GT(viewRect.y, ui::WorldRect(*start).yMax()) << "the list reaches down to the Start button";
        EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);

        const auto block = [](int n) {
            return engine::GameObject::Find(std::string(kList) + "PlayersScroll/Grid/Player" + std::to_string(n));
        };
        for (int n = 1; n <= 50; ++n) {
            auto* label = block(n)->GetChild(0)->GetComponent<ui::Text>();
            const ui::TextLayout layout = label->Layout();
            EXPECT_FALSE(label->text.empty()) << n;
            ASSERT_EQ(layout.lines.size(), 1u) << label->text;
            EXPECT_GE(layout.fontSizeUsedForBestFit, 24) << label->text;
            EXPECT_LE(layout.lines[0].width, ui::LocalRect(label->gameObject()).width) << label->text;
        }
        EXPECT_EQ(block(2)->GetChild(0)->GetComponent<ui::Text>()->text, "Maximiliana-Konstantina");
        EXPECT_TRUE(Inside(ui::WorldRect(*block(1)), viewRect));
        EXPECT_FALSE(Inside(ui::WorldRect(*block(50)), viewRect));
        // A press on the Start button reaches it, not a name drawn under it.
        bool onStart = false;
        for (auto* at = ui::EventSystem::Instance->Raycast(ui::WorldRect(*start).center()); at; at = at->parent())
            onStart = onStart || at == start;
        EXPECT_TRUE(onStart);

        // A drag upwards over the whole list brings the last row into the view.
        auto& events = *ui::EventSystem::Instance;
        const engine::Vec2 from = viewRect.center();
        events.PointerDown({from, {}});
        events.PointerDrag({{from.x, from.y + 5000}, {}});
        events.PointerUp({{from.x, from.y + 5000}, {}});
        Advance(0.1);
        EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
        EXPECT_TRUE(Inside(ui::WorldRect(*block(50)), viewRect));
        EXPECT_FALSE(Inside(ui::WorldRect(*block(1)), viewRect));

        // A player who leaves changes the list, which shows from the top again.
        guests.back()->LeaveRoom(false);
        ASSERT_TRUE(RunUntil([&] { return !block(50); }, 5));
        EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
    });
}

}  // namespace
