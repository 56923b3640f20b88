/*
 * Builds a campaigns document in JSON and, alongside it, the bodies its links point to.
 * MakeStandinContent passes one StandinContent by reference through Campaign and AddAdvertTips,
 * which put files into its map as they write the links to them. A link is `base` plus a path and
 * the map key is the path alone, so the two must be changed together. Names, texts and pictures
 * are mostly computed from ids and indexes, so a test can work out what to expect.
 */
#include "tests/support/StandinContent.h"

#include <array>

#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"
#include "platform/media/ImageCodec.h"
#include "platform/media/Texture.h"
#include "content/InterfaceText.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestVideo.h"

namespace testsupport {
namespace {

using Json = nlohmann::ordered_json;

const std::array<const char*, 2> kLanguages = {"en", "ro"};

// The red channel comes from `seed` and wraps at 256: seed 7 gives 259, stored as 3. Green and
// blue run from 0 to 240 across the 16 pixels, so the casts lose nothing there.
std::string Picture(int seed) {
    media::Texture texture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture.SetPixel(x, y, {static_cast<uint8_t>(seed * 37), static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 255});
    const auto png = media::EncodePng(texture);
    return std::string(png.begin(), png.end());
}

// One translation per language, made by `make(language)`.
template <class Make>
Json PerLanguage(const std::vector<std::string>& languages, Make make) {
    Json list = Json::array();
    for (const auto& language : languages) {
        Json entry = make(language);
        // Set after `make` returns, so this value wins over a "language" that `make` may have put
        // in.
        entry["language"] = language;
        list.push_back(std::move(entry));
    }
    return list;
}

Json InterfaceTexts(const std::vector<std::string>& languages) {
    // A missing resource or unparsable text ends as an empty object, so `texts` is then empty and
    // the list below still gets an entry for each identifier.
    Json builtIn = io::ParseJson(io::Resources::LoadText("Quiz/UIText").value_or("{}")).value_or(Json::object());
    const Json texts = builtIn.value("textContent", Json::array());
    Json list = Json::array();
    const auto& identifiers = content::InterfaceTextIdentifiers();
    for (size_t i = 0; i < identifiers.size(); ++i) {
        // Texts pair with identifiers by position; a missing or non-string one becomes empty. A
        // text "Play" stays "Play" in "en" and reads "[ro] Play" in "ro".
        const std::string text = i < texts.size() && texts[i].is_string() ? texts[i].get<std::string>() : "";
        list.push_back({{"identifier", identifiers[i]}, {"translations", PerLanguage(languages, [&](const std::string& l) {
                            return Json{{"text", l == "en" ? text : "[" + l + "] " + text}};
                        })}});
    }
    return list;
}

// A short test video's bytes, for the video tip.
std::string AdvertVideo() {
    // TempDir only chooses the path, so the folder is made here; it is removed on return, after
    // the bytes have been read into the result.
    io::TempDir folder("standin-video");
    io::Files::CreateDirectories(folder.Path());
    // When encoding fails the caller still stores the file, with an empty body.
    if (!EncodeTestVideo(folder / "advert.mkv", {})) return {};
    return io::Files::ReadAll(folder / "advert.mkv").value_or("");
}

// Adverts on, with one text, one video and one picture tip in every language.
void AddAdvertTips(Json& campaign, const std::string& name, const std::vector<std::string>& languages,
                   const std::string& base, StandinContent& content) {
    // No `base` here, because the string also starts the map keys; the links add it.
    const std::string media = "/media/" + name + "/";
    campaign["adsActive"] = true;
    // The nested braces make an array holding one object: nlohmann::json reads a brace list of
    // name and value pairs as an object.
    campaign["textTips"] = Json::array({{{"text", name + " advert"}, {"translations", PerLanguage(languages, [&](const std::string& l) {
                                             return Json{{"text", name + " advert (" + l + ")"}};
                                         })}}});
    campaign["videoTips"] = Json::array({{{"name", "advert"}, {"translations", PerLanguage(languages, [&](const std::string&) {
                                              return Json{{"video", base + media + "advert.mkv"}};
                                          })}}});
    campaign["imageTips"] = Json::array({{{"name", "poster"}, {"translations", PerLanguage(languages, [&](const std::string&) {
                                              return Json{{"image", base + media + "poster.png"}};
                                          })}}});
    content.files[media + "advert.mkv"] = AdvertVideo();
    content.files[media + "poster.png"] = Picture(7);
}

Json Campaign(int id, const std::string& name, const std::string& model, const std::vector<std::string>& games,
              const std::vector<std::string>& languages, int questions, int pictures, const std::string& base,
              StandinContent& content) {
    const std::array<const char*, 3> characters = {"Light", "Water", "Stone"};
    Json campaign = {{"id", id},
                     {"name", name},
                     {"adsActive", false},
                     {"voicesBundleLink", ""},
                     {"isVoiceChatAvailable", false},
                     {"distributionModel", model},
                     {"compatibleGames", games}};
    // Unlike the paths used as map keys, this one carries `base`, so it serves for links only.
    const std::string media = base + "/media/" + name + "/";
    campaign["translations"] = PerLanguage(languages, [&](const std::string& l) {
        return Json{{"name", name + " " + l},         {"description", "A stand-in campaign"},
                    {"logo", media + "logo.png"},     {"backgroundImage", media + "background.png"},
                    {"splashScreenImage", media + "splash.png"}, {"tutorBonusGameImage", media + "tutorial.png"},
                    {"backgroundVideo", ""},          {"serverTutorialVideo", ""},
                    {"clientTutorialVideo", ""}};
    });
    for (const char* picture : {"logo", "background", "splash", "tutorial"})
        content.files["/media/" + name + "/" + picture + ".png"] = Picture(id);
    campaign["characters"] = Json::array();
    for (size_t c = 0; c < characters.size(); ++c) {
        const std::string image = "/media/" + name + "/character-" + std::to_string(c) + ".png";
        content.files[image] = Picture(static_cast<int>(c));
        // `code` counts from 1 while the image name counts from 0: "Water" has code "2" and
        // character-1.png.
        campaign["characters"].push_back(
            {{"name", characters[c]},
             {"code", std::to_string(c + 1)},
             {"image", base + image},
             {"translations", PerLanguage(languages, [&](const std::string&) { return Json{{"name", characters[c]}}; })}});
    }
    campaign["textTips"] = Json::array();
    campaign["videoTips"] = Json::array();
    campaign["imageTips"] = Json::array();
    // This must follow the empty tip arrays above, which would otherwise overwrite the adverts.
    if (name == "Lantern") AddAdvertTips(campaign, name, languages, base, content);
    campaign["userInterfaceTexts"] = InterfaceTexts(languages);
    campaign["questions"] = Json::array();
    for (int q = 0; q < questions; ++q) {
        // Characters repeat every three questions: question 4 gets 4 % 3 = 1, which is "Water"
        // with category id 301.
        const char* character = characters[static_cast<size_t>(q) % characters.size()];
        // An empty path marks a question without a picture, so no file is stored and the link
        // stays empty rather than being `base` alone. Asking for more pictures than questions adds
        // none.
        const std::string image = q < pictures ? "/media/" + name + "/question-" + std::to_string(q) + ".png" : "";
        if (!image.empty()) content.files[image] = Picture(q);
        // Answer 0 is the correct one. The answer's own text counts from 0 and its translations
        // from 1, so "answer 0" reads "en answer 1" in "en".
        Json answers = Json::array();
        for (int a = 0; a < 4; ++a)
            answers.push_back({{"answer", "answer " + std::to_string(a)},
                               {"isCorrect", a == 0},
                               {"translations", PerLanguage(languages, [&](const std::string& l) {
                                    return Json{{"answer", l + " answer " + std::to_string(a + 1)}};
                                })}});
        // Ids stay distinct across campaigns while each has at most 1000 questions: campaign 21
        // gets 21000 to 21999, and one more would be 22000, the first id of campaign 22.
        campaign["questions"].push_back(
            {{"id", id * 1000 + q},
             {"question", "question " + std::to_string(q)},
             {"translations", PerLanguage(languages, [&](const std::string& l) {
                  return Json{{"text", name == "Lantern" ? LanternQuestionText(q, l) : name + " question " + std::to_string(q)},
                              {"image", image.empty() ? "" : base + image},
                              {"video", ""}};
              })},
             {"category", {{"id", 300 + static_cast<int>(q % characters.size())},
                           {"name", character},
                           {"translations", PerLanguage(languages, [&](const std::string&) { return Json{{"name", character}}; })}}},
             {"answers", std::move(answers)}});
    }
    return campaign;
}

}  // namespace

// `index` counts from 0 and the text from 1: index 0 in "ro" gives "Lantern question 1 (ro)".
std::string LanternQuestionText(int index, const std::string& language) {
    return "Lantern question " + std::to_string(index + 1) + " (" + language + ")";
}

StandinContent MakeStandinContent(const std::string& base, int questions, int pictures) {
    StandinContent content;
    const std::vector<std::string> both = {kLanguages.begin(), kLanguages.end()};
    Json campaigns = Json::array();
    // The campaign name is part of each media path, which keeps the files of the four campaigns
    // apart in the one map.
    campaigns.push_back(Campaign(21, "Lantern", "B2C", {"Quillora", "Corvask 10"}, both, questions, pictures, base, content));
    campaigns.push_back(Campaign(22, "Compass", "B2C", {"Quillora"}, {"en"}, 4, 0, base, content));
    campaigns.push_back(Campaign(23, "Harbour", "B2B", {"Quillora"}, {"en"}, 4, 0, base, content));
    campaigns.push_back(Campaign(24, "Orchard", "B2C", {"Other game"}, {"en"}, 4, 0, base, content));
    content.document = io::DumpJson(Json{{"campaigns", std::move(campaigns)}}, false);
    for (const char* code : {"ar", "bg", "en", "ro", "ru"}) {
        content.files[std::string("/termsandConditions/") + code + ".txt"] = std::string("Terms of use (") + code + ")";
        content.files[std::string("/privacypolicy/") + code + ".txt"] = std::string("Privacy policy (") + code + ")";
    }
    return content;
}

}  // namespace testsupport
