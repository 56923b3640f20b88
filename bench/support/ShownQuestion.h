#pragma once
// The main scene played headless on its own room service and temp data folder up to the first
// question, at the moment its answers start being typed. Shared by the question-screen benchmarks.
#include <string>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/RoomCore.h"
#include "tests/support/TempFolders.h"

namespace bench {

class ShownQuestion {
public:
    ShownQuestion();
    ~ShownQuestion();
    ShownQuestion(const ShownQuestion&) = delete;
    ShownQuestion& operator=(const ShownQuestion&) = delete;

    // Empty once the question is shown, else what stopped the game short of it.
    const std::string& failure() const { return failure_; }
    void Frame() { loop_.Step(1.0 / 60.0); }
    void Advance(double seconds) { loop_.Advance(seconds); }
    // Code points in the answer labels now.
    size_t TypedCodePoints() const;

private:
    std::string Reach();

    engine::LogCapture quiet_;
    io::TempDataFolder data_;
    engine::MainLoop loop_;
    net::RoomCore core_;
    net::EmbeddedRoomClient client_{core_};
    std::string failure_;
};

}  // namespace bench
