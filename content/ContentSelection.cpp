/*
 * Builds content paths from the stored campaign and language, reading both settings afresh on each
 * call. CampaignLanguagePath extends what CampaignPath returns, so the campaign is checked in one
 * place.
 */
#include "content/ContentSelection.h"

#include "platform/engine/Log.h"
#include "platform/io/Prefs.h"
#include "platform/io/SafeName.h"

namespace content {
namespace {

// An empty name that is refused stays out of the log; IsUsableName below logs empty and missing
// ones too.
bool Usable(const std::string& name, const char* what) {
    if (io::IsSafeName(name)) return true;
    if (!name.empty()) engine::Log::Warning("Ignoring unsafe stored ", what, " ", io::QuotedForLog(name));
    return false;
}

std::string Joined(std::string path, const std::string& file) { return file.empty() ? path : path + "/" + file; }

}  // namespace

bool IsUsableName(const std::optional<std::string>& name, const char* what) {
    if (name && io::IsSafeName(*name)) return true;
    engine::Log::Warning("Skipping the ", what, " ", io::QuotedForLog(name.value_or("")), ": not a usable folder name");
    return false;
}

std::string SelectedCampaign() { return io::Prefs::GetString(kSelectedCampaignPrefs); }
std::string SelectedLanguage() { return io::Prefs::GetString(kSelectedLanguagePrefs); }

std::optional<std::string> CampaignPath(const std::string& folder, const std::string& file) {
    const std::string campaign = SelectedCampaign();
    if (!Usable(campaign, "campaign")) return std::nullopt;
    return Joined(folder + "/" + campaign, file);
}

std::optional<std::string> CampaignLanguagePath(const std::string& folder, const std::string& file) {
    const std::string language = SelectedLanguage();
    const auto campaignFolder = CampaignPath(folder);
    // A refused campaign ends the test here, so the language is not checked or logged as well.
    if (!campaignFolder || !Usable(language, "language")) return std::nullopt;
    // Folder "A", campaign "b", language "en" and file "x.txt" give "A/b/en/x.txt"; without a
    // file, "A/b/en".
    return Joined(*campaignFolder + "/" + language, file);
}

}  // namespace content
