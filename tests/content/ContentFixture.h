#pragma once
// A content scene on a fresh data folder: the content manager, the campaign loader, an interface-text
// table with one label per entry, the question loader and a local HTTP server for media; plus small
// builders of campaigns documents and pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/CampaignsUpdateData.h"
#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Routine.h"
#include "quiz/QuizLoader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolders.h"

namespace contenttest {

// A picture of `width` x `height` as PNG or JPEG bytes.
std::string PngBytes(int width, int height);
std::string JpegBytes(int width, int height);
bool IsPng(const std::string& path);

// A translation record of any kind: language plus the one text field the builder sets.
CampaignTranslations Language(const std::string& code);
QuestionsUpdateData QuestionIn(int id, const std::string& category, const std::vector<std::string>& languages,
                               const std::vector<std::string>& imageLinks = {});
CharacterUpdateData Character(const std::string& name, const std::string& code, const std::string& image,
                              const std::vector<std::string>& languages);

class ContentFixture : public testsupport::EngineFixture {
protected:
    explicit ContentFixture(std::vector<std::string> identifiers = {"greetTxt", "campaignLoadedTxt"});
    ~ContentFixture() override;
    void SetUp() override;

    // Steps frames until the routine has run to its end.
    void RunToEnd(engine::Routine routine);
    // The writers in the order the campaigns download calls them.
    void WriteAll(std::shared_ptr<CampaignsUpdateData> document);
    std::string Root() const { return (data / "UpdateData").string(); }
    ui::Text* LabelOf(size_t entry) const { return table->allText[entry].textComponent.front().get(); }

    io::TempDataFolder data;
    testsupport::LocalHttpServer http;
    UpdateAPIManager* manager = nullptr;
    UpdateDataParser* parser = nullptr;
    UITextHolder* table = nullptr;
    QuizLoader* loader = nullptr;
};

}  // namespace contenttest
