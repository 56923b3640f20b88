/*
 * Builds sample campaign content and a small scene that takes it in. The free functions make image
 * bytes, translations, questions and characters from which a test puts its document together. The
 * fixture holds the update manager, the loader, the text table and the parser, and runs their
 * coroutines on its own main loop. WriteAll() passes the ordered steps to RunToEnd(), which steps
 * the loop until a shared flag reports the end. Routines advance only while that loop is stepped.
 */
#include "tests/content/ContentFixture.h"

#include <stb/stb_image_write.h>

#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/media/ImageCodec.h"
#include "tests/support/LocalServerWait.h"

namespace contenttest {
namespace {

// The colour follows the position, so pixel (2, 1) is {80, 30, 90, 255}. The casts wrap in larger
// pictures: x = 7 gives 280, stored as 24.
media::Texture Picture(int width, int height) {
    media::Texture texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(30 * y), 90, 255});
    return texture;
}

// The flag is shared and held by the coroutine, so a routine still running after a failed wait
// does not write to a dead local.
engine::Routine Signal(engine::Routine routine, std::shared_ptr<bool> done) {
    co_await std::move(routine);
    *done = true;
}

// Each awaited step ends before the next begins. The parser gets the document before
// CreateCampaignNamesFile(), which takes no argument and so depends on what was set.
engine::Routine WriteInOrder(UpdateAPIManager* manager, UpdateDataParser* parser,
                             std::shared_ptr<CampaignsUpdateData> document) {
    co_await manager->WriteCampaignsCopy(document);
    parser->SetCampaignsUpdateData(document);
    parser->CreateCampaignNamesFile();
    co_await manager->SaveUITextToJsonFile(document);
    co_await manager->DownloadCharacterImages(document);
    co_await manager->SaveTextTips(document);
    co_await manager->SaveQuestionsToJsonFile(document, true);
    co_await manager->DownloadUIImagesVideos(document);
}

}  // namespace

std::string PngBytes(int width, int height) {
    const auto png = media::EncodePng(Picture(width, height));
    return {png.begin(), png.end()};
}

std::string JpegBytes(int width, int height) {
    const media::Texture texture = Picture(width, height);
    std::string bytes;
    // The encoder may hand over its output in several pieces, so the callback appends. The 4 is
    // the number of channels per pixel and the 90 is the JPEG quality.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &bytes, width, height, 4, texture.pixels.data(), 90);
    return bytes;
}

bool IsPng(const std::string& path) {
    const auto bytes = io::Files::ReadAll(path);
    // A file that cannot be read gives false. Only the eight signature bytes are compared, so a
    // damaged picture can still pass.
    return bytes && bytes->starts_with("\x89PNG\r\n\x1a\n");
}

CampaignTranslations Language(const std::string& code) {
    CampaignTranslations t;
    t.language = code;
    t.name = "name-" + code;
    return t;
}

// With id 3, "Art", languages en and de and one link, the category id is 103, the texts are Q3-en
// and Q3-de, and just the English translation has an image.
QuestionsUpdateData QuestionIn(int id, const std::string& category, const std::vector<std::string>& languages,
                               const std::vector<std::string>& imageLinks) {
    QuestionsUpdateData q;
    q.id = id;
    q.category.id = 100 + id;
    q.category.name = category;
    for (size_t k = 0; k < languages.size(); ++k) {
        QuestionTranslations t;
        t.language = languages[k];
        t.text = "Q" + std::to_string(id) + "-" + languages[k];
        if (k < imageLinks.size()) t.image = imageLinks[k];
        q.translations.push_back(t);
        q.category.translations.push_back({languages[k], category + "-" + languages[k]});
    }
    // The wrong answer comes first, so the right one is at index 1.
    for (const bool correct : {false, true}) {
        AnswerUpdateData a;
        a.isCorrect = correct;
        for (const auto& language : languages)
            a.translations.push_back({language, std::string(correct ? "right-" : "wrong-") + language});
        q.answers.push_back(a);
    }
    return q;
}

CharacterUpdateData Character(const std::string& name, const std::string& code, const std::string& image,
                              const std::vector<std::string>& languages) {
    CharacterUpdateData c;
    c.name = name;
    c.code = code;
    c.image = image;
    for (const auto& language : languages) c.translations.push_back({language, name, ""});
    return c;
}

ContentFixture::ContentFixture(std::vector<std::string> identifiers) {
    io::Prefs::Reload();
    // Lives until the constructor ends, so the components awake after the text table has been
    // filled.
    engine::MainLoop::AwakeDeferral building;
    auto* scene = engine::GameObject::Create("Content");
    manager = scene->AddComponent<UpdateAPIManager>();
    loader = scene->AddComponent<QuizLoader>();
    table = scene->AddComponent<UITextHolder>();
    for (const auto& identifier : identifiers)
        table->allText.push_back(
            {identifier, {engine::GameObject::Create(identifier, scene)->AddComponent<ui::Text>()}});
    parser = engine::GameObject::Create("Parser")->AddComponent<UpdateDataParser>();
}

void ContentFixture::SetUp() { Frame(); }  // the components start

// The scene goes in the destructor's body, while the loop and the other members still exist.
ContentFixture::~ContentFixture() { loop.scenes().UnloadAll(); }

void ContentFixture::RunToEnd(engine::Routine routine) {
    auto done = std::make_shared<bool>(false);
    manager->StartCoroutine(Signal(std::move(routine), done));
    // A failed wait returns from this function alone; the calling test continues with the routine
    // unfinished.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return *done; }));
}

void ContentFixture::WriteAll(std::shared_ptr<CampaignsUpdateData> document) {
    RunToEnd(WriteInOrder(manager, parser, std::move(document)));
}

}  // namespace contenttest
