// The main scene in a real window, for tests/e2e/layout_window.sh: it plays to each of its states
// (the player form, the question screen, and the end of the session after the wheel, the quiz ended as
// the game timer ends it) and, whenever the script asks, runs
// the layout check over the object tree as laid out for the window's present size. The script turns the
// window with xdotool and takes its screenshots; this tool only reads its own lines on stdin:
//   check   the layout faults of what is shown now, one "fault ..." line each, then "checked SHAPE"
//   next    go on to the next state; "state NAME" when it is shown, "end" after the last
// Game time is virtual (1/60 s a frame); the window shows and takes events every frame.
#include <SDL.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "platform/media/AudioMixer.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomView.h"
#include "platform/net/room/RoomCore.h"
#include "platform/render/WindowBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/QuizMngr.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MainGameDriving.h"

namespace {

// Lines from stdin, read on a thread of their own so the window keeps drawing meanwhile.
class Commands {
public:
    Commands() : reader_([this] {
        for (std::string line; std::getline(std::cin, line);) {
            const std::lock_guard lock(mutex_);
            lines_.push_back(line);
        }
        const std::lock_guard lock(mutex_);
        lines_.push_back("quit");
    }) {
        reader_.detach();
    }
    bool Take(std::string& line) {
        const std::lock_guard lock(mutex_);
        if (lines_.empty()) return false;
        line = lines_.front();
        lines_.pop_front();
        return true;
    }

private:
    std::mutex mutex_;
    std::deque<std::string> lines_;
    std::thread reader_;
};

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

// Frames with the window's events until `done` holds or `seconds` of game time have passed.
template <class Condition>
bool FramesUntil(engine::MainLoop& loop, Condition done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        if (done()) return true;
        loop.Step(1.0 / 60.0);
    }
    return done();
}

// Ends the quiz as the game timer's end does (every device opens the bonus wheel), then spins it through.
bool PlayToTheEnd(engine::MainLoop& loop) {
    auto* bonus = GameMngr::Instance->BonusGameGO.get();
    auto& events = *ui::EventSystem::Instance;
    GameMngr::Instance->photonView->RPC("StartBonusGameForAllUsers", net::RpcTarget::All);
    if (!FramesUntil(loop, [&] { return bonus->activeSelf(); }, 10)) return false;
    for (const char* field : {"PlayerForm/Name", "PlayerForm/Email", "PlayerForm/Mobile"}) {
        if (!events.Click(*bonus->FindChild(field))) return false;
        events.TextInput(std::string(field) == "PlayerForm/Email" ? "ada@example.org" : "Ada");
    }
    loop.Step(1.0 / 60.0);
    if (!events.Click(*bonus->FindChild("PlayerForm/Start"))) return false;
    auto* spin = bonus->FindChild("Turn")->GetComponent<ui::Button>();
    for (int i = 0; i < 3; ++i) {
        if (!FramesUntil(loop, [&] { return spin->interactable; }, 15)) return false;
        events.Click(spin->gameObject());
    }
    return FramesUntil(loop, [] { return GameUIMngr::Instance->endSessionUIGO->activeSelf(); }, 20) &&
           !FramesUntil(loop, [] { return false; }, 3);
}

// Runs frames and answers "check" until the script says "next"; false when it quits.
bool Serve(engine::MainLoop& loop, Commands& commands) {
    for (;;) {
        std::string line;
        while (!commands.Take(line)) {
            loop.Step(1.0 / 60.0);
            SDL_Delay(5);
        }
        if (line == "next") return true;
        if (line == "quit") return false;
        if (line != "check") continue;
        // The canvases take the window's size when the frame is drawn: two frames settle a turn.
        loop.Step(1.0 / 60.0);
        loop.Step(1.0 / 60.0);
        for (const auto& fault : testsupport::LayoutFaults()) Say("fault " + fault);
        Say("checked " + std::to_string(device::Screen::width()) + "x" + std::to_string(device::Screen::height()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) io::DataFolder::SetPath(argv[1]);
    io::BuildSettings::Load();
    media::AudioMixer::EnsureOpen();
    net::RoomCore core;
    net::EmbeddedRoomClient client(core);
    net::Room::SetClient(&client);
    int status = 0;
    {
        engine::MainLoop loop;
        net::Room::PollEachFrame(loop);
        scenes::RegisterAll(loop.scenes());
        loop.scenes().LoadScene(scenes::kMainGame);
        // Frames run on virtual time: waiting for the display's refresh would only slow the run.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        auto window = render::WindowBackend::Open(loop, "Quillora layout", 540, 960);
        if (!window) return 1;
        Commands commands;
        const auto shown = [](const char* path) {
            auto* object = engine::GameObject::Find(path);
            return object && object->activeInHierarchy();
        };
        // Each state is reached from the one before; the script checks it, then says "next".
        const auto toForm = [&] {
            const bool form = FramesUntil(loop, [&] {
                return shown("MainCanvas/RegistrationCanvas/CreateJoinRoom/PlayerForm/Name") && client.IsConnected();
            }, 15);
            FramesUntil(loop, [] { return false; }, 1);  // the saved-form offer is decided
            return form;
        };
        const auto toQuestion = [&] {
            return testsupport::StartGameAs(loop, client, "Ada").empty() &&
                   FramesUntil(loop, [] { return QuizMngr::Instance->quizCanvas->activeSelf(); }, 40) &&
                   !FramesUntil(loop, [] { return false; }, 3);  // the answers are typed
        };
        const auto toEnd = [&] { return PlayToTheEnd(loop); };
        const struct {
            const char* name;
            std::function<bool()> reach;
        } states[] = {{"form", toForm}, {"question", toQuestion}, {"end", toEnd}};
        for (const auto& state : states) {
            if (!state.reach()) {
                Say(std::string("error the state ") + state.name + " was never reached");
                status = 1;
                break;
            }
            Say(std::string("state ") + state.name);
            if (!Serve(loop, commands)) break;
        }
        Say("end");
        window.reset();
        loop.scenes().UnloadAll();
    }
    net::Room::SetClient(nullptr);
    return status;
}
