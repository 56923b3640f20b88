/*
 * Turns the argument list into CommandLine fields in one left-to-right pass and supplies the help
 * text. Each branch sets a flag or also consumes the next argument as its value. The first problem
 * ends the pass with an error string, so nullopt means every argument was accepted. A repeated
 * option overwrites its earlier value, except --set, whose pairs accumulate in order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

std::optional<double> PositiveNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "1.5x" stops at the x and is refused. from_chars also accepts
    // "inf" and "nan", hence the isfinite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so an option may call it only once. The next argument is taken
        // even if it looks like an option: "--scene --help" sets the scene to "--help".
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--data-dir" || arg == "--screenshot" || arg == "--scene" || arg == "--input") {
            const std::string* v = value();
            if (!v || v->empty()) return arg + " needs a value";
            if (arg == "--data-dir") out.dataDir = *v;
            if (arg == "--screenshot") out.screenshot = *v;
            if (arg == "--scene") out.scene = *v;
            if (arg == "--input") out.input = *v;
        } else if (arg == "--time-scale" || arg == "--quit-after") {
            const std::string* v = value();
            if (!v) return arg + " needs a number";
            const auto number = PositiveNumber(*v);
            if (!number) return arg + " needs a positive number, not '" + *v + "'";
            if (arg == "--time-scale") out.timeScale = *number;
            if (arg == "--quit-after") out.quitAfterSeconds = *number;
        } else if (arg == "--set") {
            const std::string* v = value();
            // Splits at the first '=': "A=b=c" gives key A and value "b=c". "A=" is accepted with
            // an empty value, "=b" is not.
            const size_t eq = v ? v->find('=') : std::string::npos;
            if (!v || eq == 0 || eq == std::string::npos) return "--set needs KEY=VALUE";
            out.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else {
            return "unknown option '" + arg + "' (see --help)";
        }
    }
    return std::nullopt;
}

const char* CommandLine::Usage() {
    return "usage: quiz [options]\n"
           "  --headless            run without a window\n"
           "  --data-dir DIR        folder for stored settings and downloaded content\n"
           "  --time-scale X        run the game clock X times as fast as the wall clock\n"
           "  --set KEY=VALUE       override a build setting (repeatable)\n"
           "  --screenshot FILE     write the last frame as a PNG at exit\n"
           "  --quit-after SECONDS  quit after this much game time\n"
           "  --scene NAME          start in the scene of this name\n"
           "  --input FILE          play the device from a script (wait, waitfor, tap, type, key)\n"
           "  --help                show this text\n";
}
