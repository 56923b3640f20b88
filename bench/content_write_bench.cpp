// Writing the content of a 5,000-question, two-language campaigns document with 200 pictures served
// from loopback, while the main loop runs frames at 60 per second: the wall time, the frames it
// spanned and the longest frame's CPU time on the main thread. A second case times the question
// files alone (no pictures), the loop stepping as fast as it can.
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolders.h"

namespace {

constexpr int kQuestions = 5000;
constexpr int kPictureQuestions = 100;  // each with a picture in both languages: 200 pictures
// The picture questions share these files by index: question 13 uses /pic3.jpg in both languages,
// so 200 image fields name 10 distinct URLs.
constexpr int kServedPictures = 10;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

// The pixels depend only on side and seed, so runs encode the same input; the seed shifts the
// pattern, starting it at 0 for seed 0 and at 31 for seed 1.
std::string JpegOf(int side, int seed) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 3));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7 + seed * 31) % 251);
    std::string bytes;
    // The encoder hands over its output in pieces, so the callback appends to the string instead
    // of assigning it.
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &bytes, side, side, 3, pixels.data(), 85);
    return bytes;
}

// Builds the same document on each call, apart from the picture URLs. A null server leaves the
// image fields unset. Only URLs are stored, so the server must stay alive until the write has
// ended, not just for this call.
std::shared_ptr<CampaignsUpdateData> DocumentOf(const testsupport::LocalHttpServer* pictures) {
    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData campaign;
    campaign.id = 1;
    campaign.name = "Bench";
    for (const char* language : {"en", "ro"}) {
        CampaignTranslations t;
        t.language = language;
        campaign.translations.push_back(t);
    }
    for (int c = 1; c <= 6; ++c) {
        CharacterUpdateData character;
        character.name = "Category " + std::to_string(c);
        character.code = std::to_string(c);
        for (const char* language : {"en", "ro"}) character.translations.push_back({language, character.name, ""});
        campaign.characters.push_back(character);
    }
    for (int i = 0; i < kQuestions; ++i) {
        QuestionsUpdateData q;
        q.id = i;
        // Category ids run from 1 to 6 to match the codes and names of the characters above:
        // question 7 gets 1 + 7 % 6 = 2, "Category 2".
        q.category.id = 1 + i % 6;
        q.category.name = "Category " + std::to_string(q.category.id);
        for (const char* language : {"en", "ro"}) {
            QuestionTranslations t;
            t.language = language;
            t.text = "Which of these is question number " + std::to_string(i) + " in " + language + "?";
            if (pictures && i < kPictureQuestions)
                t.image = pictures->Url("/pic" + std::to_string(i % kServedPictures) + ".jpg");
            q.translations.push_back(t);
            // The name is dereferenced here, so it has to be assigned before this loop over the
            // languages.
            q.category.translations.push_back({language, *q.category.name + " " + language});
        }
        for (int a = 0; a < 4; ++a) {
            AnswerUpdateData answer;
            answer.isCorrect = a == 0;
            for (const char* language : {"en", "ro"})
                answer.translations.push_back({language, "Answer " + std::to_string(a) + " " + language});
            q.answers.push_back(answer);
        }
        campaign.questions.push_back(std::move(q));
    }
    document->campaigns.push_back(std::move(campaign));
    return document;
}

// Counts the calling thread's CPU time only: sleeping and work on other threads don't add to it.
// Both readings of a pair must come from the thread that steps the loop.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sets the flag only after the wrapped routine has completed, which lets the plain loop in
// RunWrite see the end of a coroutine. The parameters are taken by value, so the coroutine's frame
// keeps its own share of the flag across suspensions.
engine::Routine Flagged(engine::Routine routine, std::shared_ptr<bool> done) {
    co_await std::move(routine);
    *done = true;
}

// With pictures: the interface texts, the tips and the questions with their pictures; without: the
// question files alone.
engine::Routine WriteContent(UpdateAPIManager* manager, std::shared_ptr<CampaignsUpdateData> document, bool pictures) {
    // Each save is awaited before the next starts, so the wall time is that of the steps one after
    // another.
    if (pictures) {
        co_await manager->SaveUITextToJsonFile(document);
        co_await manager->SaveTextTips(document);
    }
    co_await manager->SaveQuestionsToJsonFile(document, pictures);
}

struct Outcome {
    double wallMs = 0;
    int frames = 0;
    double longestFrameCpuMs = 0;
};

// Runs the write to its end on a fresh content scene; with pictures the loop keeps 60 frames a second.
Outcome RunWrite(std::shared_ptr<CampaignsUpdateData> document, bool pictures) {
    // Declared before the loop and so destroyed after it: the temporary folder outlasts everything
    // that the loop owns.
    io::TempDataFolder data;
    engine::LogCapture log;
    engine::MainLoop loop;
    UpdateAPIManager* manager = nullptr;
    {
        // The inner braces end the deferral once both components have been added, and before the
        // first step.
        engine::MainLoop::AwakeDeferral building;
        auto* scene = engine::GameObject::Create("Content");
        manager = scene->AddComponent<UpdateAPIManager>();
        scene->AddComponent<UITextHolder>();
    }
    // This step comes before the clock starts, so its cost enters neither the wall time nor the
    // longest frame.
    loop.Step(1.0 / 60);
    auto done = std::make_shared<bool>(false);
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    manager->StartCoroutine(Flagged(WriteContent(manager, document, pictures), done));
    while (!*done) {
        const auto frameStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        // Game time advances by a fixed 1/60 s per step, however long the frame really took.
        loop.Step(1.0 / 60);
        outcome.longestFrameCpuMs = std::max(outcome.longestFrameCpuMs, ThreadCpuMs() - cpuStart);
        ++outcome.frames;
        // Waits until a point counted from the frame's start: after 5 ms of work it sleeps about
        // 11.7 ms, and after more than 16.7 ms it returns at once. Without pictures there is no
        // wait, so the pace doesn't pad the wall time.
        if (pictures) std::this_thread::sleep_until(frameStart + kFramePeriod);
    }
    outcome.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Unloading comes after the wall time is taken and is not part of the result.
    loop.scenes().UnloadAll();
    return outcome;
}

void Report(benchmark::State& state, const Outcome& outcome) {
    // Manual timing expects seconds, so 250 ms is passed as 0.25. The counters are assigned, not
    // summed: with several iterations they show the last one, while the reported time covers them
    // all.
    state.SetIterationTime(outcome.wallMs / 1e3);
    state.counters["wall_ms"] = outcome.wallMs;
    state.counters["frames"] = outcome.frames;
    state.counters["longest_frame_cpu_ms"] = outcome.longestFrameCpuMs;
}

void BM_WriteDocumentWith200Pictures(benchmark::State& state) {
    testsupport::LocalHttpServer pictures;
    // The server and the document are set up once and shared by the iterations; RunWrite gives
    // each one a new data folder and scene.
    for (int p = 0; p < kServedPictures; ++p)
        pictures.Serve("/pic" + std::to_string(p) + ".jpg", {200, JpegOf(512, p), "image/jpeg"});
    const auto document = DocumentOf(&pictures);
    for (auto _ : state) Report(state, RunWrite(document, true));
}
BENCHMARK(BM_WriteDocumentWith200Pictures)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteQuestionFiles(benchmark::State& state) {
    // The null server and the false below go together: no image URLs in the document, and no
    // pictures asked for in the write.
    const auto document = DocumentOf(nullptr);
    for (auto _ : state) Report(state, RunWrite(document, false));
}
BENCHMARK(BM_WriteQuestionFiles)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
