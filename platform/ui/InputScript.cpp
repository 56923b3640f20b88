/*
 * Plays a list of text commands as player input, driven by the game clock. Parse keeps the
 * meaningful lines with their numbers, and Attach hands the script to a listener that calls RunDue
 * on the loop's input step. RunDue carries out lines in order until one has to wait, and Run
 * reports whether a line is done. A failed line counts as done, so an error never blocks the lines
 * after it. Progress lives in next_, resumeAt_ and waitingSince_.
 */
#include "platform/ui/InputScript.h"

#include <charconv>
#include <memory>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace ui {
namespace {

std::optional<double> Seconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so "2.5s" is refused. Writing the test as !(value >= 0)
    // turns away NaN as well as negatives.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0)) return std::nullopt;
    return value;
}

std::optional<engine::KeyCode> KeyNamed(const std::string& name) {
    if (name == "Escape") return engine::KeyCode::Escape;
    if (name == "Return") return engine::KeyCode::Return;
    if (name == "Backspace") return engine::KeyCode::Backspace;
    if (name == "Tab") return engine::KeyCode::Tab;
    return std::nullopt;
}

// "path rest of line" split at the first blank.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, ""};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path) {
    const auto text = io::Files::ReadAll(path);
    if (!text) {
        engine::Log::Error("Input script unreadable: ", path.string());
        return std::nullopt;
    }
    return Parse(*text);
}

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    // Skipped lines are counted too, so logged numbers match the script's own lines.
    for (int number = 1; std::getline(in, raw); ++number) {
        // getline drops only the '\n'; a '\r' left from a CRLF ending would become part of the
        // last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        auto [command, rest] = FirstWord(raw.substr(start));
        script.lines_.push_back({number, command, rest});
    }
    return script;
}

void InputScript::Attach(engine::MainLoop& loop) {
    // The script's state moves into an object the listener owns, so this one may go away after
    // Attach and should not be used further. The loop is captured by reference and must outlive
    // the listener.
    auto shared = std::make_shared<InputScript>(std::move(*this));
    loop.onInput.Add([shared, &loop] { shared->RunDue(loop.time().time); });
}

void InputScript::RunDue(double now) {
    // Several lines can run in one frame. A wait raises resumeAt_, which ends the loop until that
    // time comes.
    while (!Finished() && now >= resumeAt_) {
        if (!Run(lines_[next_], now)) return;
        ++next_;
        // Each waiting line needs its own clock; a kept start time would make the next one time
        // out early.
        waitingSince_.reset();
    }
}

bool InputScript::Run(const Line& line, double now) {
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Input script line ", line.number, ": ", why);
        return true;
    };
    if (line.command == "wait") {
        const auto seconds = Seconds(line.rest);
        if (!seconds) return fail("wait needs a number of seconds, not '" + line.rest + "'");
        // Counted from the frame that runs the line: at 10.0, "wait 2.5" resumes on the first
        // frame at or after 12.5.
        resumeAt_ = now + *seconds;
        return true;
    }
    if (line.command == "key") {
        const auto key = KeyNamed(line.rest);
        if (!key) return fail("unknown key '" + line.rest + "'");
        if (EventSystem::Instance) EventSystem::Instance->KeyDown(*key);
        return true;
    }
    // "type Form/Name Ada B" gives the path "Form/Name" and the argument "Ada B": typed text may
    // hold blanks, a path may not.
    const auto [path, argument] = FirstWord(line.rest);
    if (line.command == "waitfor") {
        // An argument that is not a valid number of seconds also falls back to 60.
        const double limit = argument.empty() ? 60 : Seconds(argument).value_or(60);
        if (!waitingSince_) waitingSince_ = now;
        // Tested before the limit, so an object found on the very frame the time runs out still
        // counts.
        if (engine::GameObject::Find(path)) return true;
        if (now - *waitingSince_ >= limit) return fail("'" + path + "' did not appear");
        return false;
    }
    if (line.command == "tapwhen") {
        const double limit = argument.empty() ? 60 : Seconds(argument).value_or(60);
        if (!waitingSince_) waitingSince_ = now;
        engine::GameObject* object = engine::GameObject::Find(path);
        // A click that is not taken is tried again on the next frame, until the limit.
        if (object && EventSystem::Instance && EventSystem::Instance->Click(*object)) return true;
        if (now - *waitingSince_ >= limit) return fail("'" + path + "' could not be tapped in time");
        return false;
    }
    if (line.command != "tap" && line.command != "type") return fail("unknown command '" + line.command + "'");
    engine::GameObject* object = path.empty() ? nullptr : engine::GameObject::Find(path);
    if (!object) return fail("no active object '" + path + "'");
    if (!EventSystem::Instance) return fail("no event system");
    if (line.command == "tap") {
        if (!EventSystem::Instance->Click(*object)) return fail("'" + path + "' cannot be tapped now");
        return true;
    }
    auto* field = object->GetComponent<InputField>();
    if (!field) return fail("'" + path + "' is not an input field");
    // TextInput names no target, so the click has to give this field the focus first.
    if (!EventSystem::Instance->Click(*object)) return fail("'" + path + "' cannot take input now");
    EventSystem::Instance->TextInput(argument);
    return true;
}

}  // namespace ui
