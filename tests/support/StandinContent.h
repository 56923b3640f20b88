#pragma once
// What the content stand-in serves: a campaigns document with media links into the stand-in itself,
// and the files behind those links (pictures, terms and privacy texts), by path.
#include <map>
#include <string>

namespace testsupport {

struct StandinContent {
    std::string document;                      // the campaigns document
    std::map<std::string, std::string> files;  // path -> body
};

// Campaigns: "Lantern" (id 21, this game, B2C, "en" and "ro", `questions` questions of three
// characters, the first `pictures` of them with a picture per language, common pictures, adverts on with a
// text, a video and a picture tip), "Compass"
// (id 22, this game, B2C, "en", four questions), "Harbour" (id 23, B2B) and "Orchard" (id 24, another
// game). `base` is the stand-in's address without a trailing '/'.
StandinContent MakeStandinContent(const std::string& base, int questions, int pictures);

// The text the question at `index` of "Lantern" has in `language`, as the device shows it.
std::string LanternQuestionText(int index, const std::string& language);

}  // namespace testsupport
