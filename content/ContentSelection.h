#pragma once
// The campaign and language the player selected, from the stored settings, checked before they
// become parts of a path.
#include <optional>
#include <string>

namespace content {

inline constexpr const char* kSelectedCampaignPrefs = "SelectedCampaignPrefs";
inline constexpr const char* kSelectedLanguagePrefs = "SelectedLanguagePrefs";

std::string SelectedCampaign();
std::string SelectedLanguage();

// True when a name from the content server (campaign, language, tip) can be one folder or file
// name; otherwise logs that the `what` is skipped.
bool IsUsableName(const std::optional<std::string>& name, const char* what);

// folder + "/" + campaign [+ "/" + language] [+ "/" + file]; none (logged) when the stored campaign or
// language is not a safe single folder name, so nothing outside the content tree is ever named.
std::optional<std::string> CampaignPath(const std::string& folder, const std::string& file = "");
std::optional<std::string> CampaignLanguagePath(const std::string& folder, const std::string& file = "");

}  // namespace content
