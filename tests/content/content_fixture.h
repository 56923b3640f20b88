/*
 * Gives tests the main scene with its content settings pointed at a local HTTP server, so that
 * what a test serves is what the game downloads. The settings are overridden in the constructor,
 * before a derived class loads the scene, and reset in the destructor so they do not reach other
 * tests. Manager() and Loader() dereference the running instances and need the scene loaded first.
 */
#pragma once
// The main scene on a device whose content server is a local HTTP server of the test.
#include <string>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Prefs.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/MainGameFixture.h"

namespace testsupport {

inline constexpr const char* kCampaignsPath = "/api/v1/campaigns";

// Two campaigns of this game (B2C, "Quillora") and one of another distribution model.
inline std::string CampaignsDocument() {
    return R"({"campaigns":[
 {"id":11,"name":"Harbour","distributionModel":"B2C","compatibleGames":["Quillora"],
  "translations":[{"language":"en"},{"language":"ro"}],
  "questions":[{"id":1,"question":"q","category":{"id":3,"name":"Sea"}}]},
 {"id":12,"name":"Forest","distributionModel":"B2B","compatibleGames":["Quillora"],"translations":[{"language":"en"}]},
 {"id":13,"name":"Meadow","distributionModel":"B2C","compatibleGames":["Quillora","Other"],"translations":[{"language":"ro"}]}
]})";
}

class ContentFixture : public MainGameFixture {
protected:
    ContentFixture() {
        io::Prefs::Reload();
        // `http` is a member, so it is already constructed when this body asks for its address.
        io::BuildSettings::Override("content.server", http.Url(""));
        io::BuildSettings::Override("productId", "quillora");
        io::BuildSettings::Override("gameName", "Quillora");
        io::BuildSettings::Override("distributionModel", "B2C");
    }
    ~ContentFixture() override { io::BuildSettings::Reset(); }

    size_t CampaignRequests() const {
        size_t count = 0;
        // The comparison adds 1 for an exact path match and 0 otherwise.
        for (const auto& r : http.Requests()) count += r.path == kCampaignsPath;
        return count;
    }
    // An empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    UpdateAPIManager& Manager() { return *UpdateAPIManager::Instance; }
    UpdateDataParser& Loader() { return *UpdateDataParser::Instance; }

    LocalHttpServer http;
};

}  // namespace testsupport
