#pragma once
// An Arabic campaign in a data folder: its questions, the stored selection of it and an Arabic
// interface-text table.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

// Three questions of campaign "Sahara" in Arabic under `updateData` (the content root), selected.
void WriteArabicCampaign(const std::filesystem::path& updateData);
// An Arabic text for every entry of the interface-text table that holds one in English.
const std::map<std::string, std::string>& ArabicInterfaceTexts();
// The campaign's interface-text file: the text `texts` holds for each entry, null for the others.
void WriteArabicInterfaceTexts(const std::filesystem::path& updateData, const std::map<std::string, std::string>& texts);

}  // namespace testsupport
