// Right-to-left display costs on the real font metrics: shaping and re-wrapping one long Arabic answer
// label, and switching the translators of 300 labels on and off.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Prefs.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "presentation/ArabicTranslatorCtrl.h"
#include "presentation/RightToLeftWrap.h"

namespace {

// About 200 code points of Arabic words, digits and a Latin name.
std::string LongAnswer() {
    const std::string words = "القاهرة هي عاصمة مصر وأكبر مدنها ويبلغ عدد سكانها 20 مليون نسمة في عام 2024 ";
    std::string text;
    while (text::CodePointCount(text) < 200) text += words;
    return std::string(text::FirstCodePoints(text, 200));
}

// An answer label of the question screen: 640 by 130 units, 40-unit type, wrapping.
ui::Text& AnswerLabel() {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* object = engine::GameObject::Create("AnswerText", canvas);
    object->rect.sizeDelta = {640, 130};
    auto* label = object->AddComponent<ui::Text>();
    label->fontSize = 40;
    label->alignment = ui::TextAnchor::MiddleRight;
    return *label;
}

void BM_ShapeAndWrapLongAnswer(benchmark::State& state) {
    engine::MainLoop loop;
    ui::Text& label = AnswerLabel();
    const std::string answer = LongAnswer();
    WrapRightToLeft(label, answer, {});  // fonts opened and advances cached, as after the first question
    for (auto _ : state) {
        WrapRightToLeft(label, answer, {});
        benchmark::DoNotOptimize(label.text.data());
    }
    state.counters["lines"] = static_cast<double>(std::count(label.text.begin(), label.text.end(), '\n') + 1);
}
BENCHMARK(BM_ShapeAndWrapLongAnswer)->Unit(benchmark::kMicrosecond);

void BM_SwitchThreeHundredLabelsOnAndOff(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("quillora-bench-" + std::to_string(::getpid()));
    io::DataFolder::SetPath(folder);
    io::Prefs::SetString("SelectedLanguagePrefs", "ar");
    const auto previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        engine::MainLoop loop;
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        for (int i = 0; i < 300; ++i) {
            auto* object = engine::GameObject::Create("Label" + std::to_string(i), canvas);
            object->rect.sizeDelta = {400, 60};
            object->AddComponent<ui::Text>()->text = "سؤال رقم " + std::to_string(i);
        }
        auto* ctrl = engine::GameObject::Create("Managers")->AddComponent<ArabicTranslatorCtrl>();
        ctrl->UIRoots = {canvas};
        loop.Advance(5.1);  // the start-up set-up attaches and switches on
        loop.Advance(2.1);
        for (auto _ : state) {
            ctrl->SetTranslatorsActive(false);
            ctrl->SetTranslatorsActive(true);
        }
        state.counters["labels"] = static_cast<double>(ctrl->textsArr.size());
    }
    engine::Log::SetSink(previousSink);
    io::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SwitchThreeHundredLabelsOnAndOff)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
