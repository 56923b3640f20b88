/*
 * Collects three form texts, keeps them after the form is hidden and appends them with a reward to
 * a local CSV file. Start sets the file path, so it has to run before a save. ClickStartBtn takes
 * the copies that SaveRegisteredPlayerToFile writes, and the reward comes from outside through
 * FinalReward, which must be set before the save.
 */
#include "quiz/Registration.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"

engine::Ref<Registration> Registration::Instance;

namespace {

std::string LocalTimeText(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

void Registration::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void Registration::Start() {
    playerFilePath = (io::DataFolder::Path() / "SpinningPlayers.csv").string();
    engine::Log::Info("Data folder: ", io::DataFolder::Path().string());
    // An existing file is kept, so rows add up over several runs and the header is written once.
    if (io::Files::Exists(playerFilePath)) return;
    // The file is created empty first, so its permissions are already narrowed when the first text
    // goes in.
    io::Files::WriteAll(playerFilePath, "");
    // The log holds players' names and addresses: readable by the owner only.
    std::error_code ignored;
    // Errors go into `ignored` instead of being thrown, so the header is still written where
    // permissions cannot be set.
    std::filesystem::permissions(playerFilePath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    engine::Log::Info("Created ", playerFilePath);
    io::Files::Append(playerFilePath, std::string(kHeader) + "\n");
}

void Registration::Update() {
    auto filled = [](const engine::Ref<ui::InputField>& field) { return field && !field->text().empty(); };
    // Runs every frame. Without the isStarted test the button would be unlocked again right after
    // the click, as the fields are still filled.
    if (!isStarted && startBtn && filled(nameInput) && filled(emailInput) && filled(mobileInput))
        startBtn->interactable = true;
}

void Registration::ClickStartBtn() {
    if (startBtn) startBtn->interactable = false;
    isStarted = true;
    userName = nameInput ? nameInput->text() : "";
    email = emailInput ? emailInput->text() : "";
    mobile = mobileInput ? mobileInput->text() : "";
    if (registrationGO) registrationGO->SetActive(false);
}

void Registration::ClickStartNewGame() { engine::MainLoop::Current().scenes().LoadScene("GameScene"); }

std::string Registration::CsvField(const std::string& value) {
    std::string safe = value;
    // The prefix comes before the quoting test, so both can apply: =1,2 becomes '=1,2 and then
    // "'=1,2". A mobile number such as +123 is stored as '+123.
    if (!safe.empty() && std::string("=+-@\t\r").find(safe.front()) != std::string::npos) safe.insert(0, "'");
    if (safe.find_first_of(",\"\r\n") == std::string::npos) return safe;
    std::string quoted = "\"";
    for (char c : safe) {
        // A quote inside the value is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void Registration::SaveRegisteredPlayerToFile() {
    // The order of the fields must match kHeader. The date passes through CsvField too, because %x
    // follows the C locale and its text is not fixed.
    const std::string line = CsvField(userName) + "," + CsvField(email) + "," + CsvField(mobile) + "," +
                             CsvField(finalReward) + "," + CsvField(LocalTimeText("%x")) + "," +
                             CsvField(LocalTimeText("%H:%M")) + "\n";
    if (!io::Files::Append(playerFilePath, line)) engine::Log::Error("Could not write the wheel log ", playerFilePath);
}
