#pragma once
// Scripted player input for a headless device, one command a line:
//   wait 2.5                  game seconds before the next line
//   waitfor Canvas/Panel 30   until the object is active (at most 30 s, default 60)
//   tap Canvas/Panel/Button   click the object as a player would
//   tapwhen Canvas/Button 30  click it as soon as it takes a click (at most 30 s, default 60)
//   type Canvas/Form/Name Ada type into an input field (focuses it first)
//   key Escape                Escape, Return, Backspace or Tab
// Blank lines and lines starting with '#' are skipped. A line that cannot be carried out is
// logged with its number and the script goes on.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MainLoop.h"

namespace ui {

class InputScript {
public:
    // Reads the script; nullopt (logged) when the file cannot be read.
    static std::optional<InputScript> Load(const std::filesystem::path& path);
    static InputScript Parse(const std::string& text);

    // Runs the script on the loop's input step from the next frame on.
    void Attach(engine::MainLoop& loop);
    bool Finished() const { return next_ >= lines_.size(); }

private:
    struct Line {
        int number;
        std::string command;
        std::string rest;
    };
    void RunDue(double now);
    // False while the line still waits.
    bool Run(const Line& line, double now);

    std::vector<Line> lines_;
    size_t next_ = 0;
    double resumeAt_ = 0;
    std::optional<double> waitingSince_;
};

}  // namespace ui
