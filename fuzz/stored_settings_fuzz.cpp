// The stored settings file, whatever an earlier run, a crash or a user left in it. Nothing may crash; the
// settings read give a value for every key asked, and a change is stored and read back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/DataFolder.h"
#include "platform/io/Prefs.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("quillora-fuzz-settings-" + std::to_string(::getpid()));
        io::DataFolder::SetPath(path);
        io::DataFolder::Path();  // creates it
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / io::Prefs::kFileName;
    std::filesystem::remove(Folder() / (std::string(io::Prefs::kFileName) + ".corrupt"));
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    io::Prefs::Reload();
    for (const char* key : {"Player Name", "CURRENT_LEVEL", "SelectedCampaignPrefs", ""}) {
        io::Prefs::GetString(key, "none");
        io::Prefs::GetInt(key, -1);
        io::Prefs::HasKey(key);
    }
    io::Prefs::SetInt("CURRENT_LEVEL", 3);
    io::Prefs::Reload();
    if (io::Prefs::GetInt("CURRENT_LEVEL") != 3) std::abort();
    return 0;
}
