/*
 * Carries the consent texts from the server to disk and from disk to the labels, and tracks the
 * consent toggle. The two halves meet only in the files: a download writes them without touching a
 * label, and ShowText reads them at the next init or language change. init has to run before
 * either, because it fills the folders and links from which both build their paths. Each step that
 * fails leaves something to show, since a refused download keeps the earlier file and an unusable
 * file gives way to the scene's own text.
 */
#include "content/GDRPScreenCtrl.h"

#include <algorithm>
#include <array>

#include "content/ContentSelection.h"
#include "content/ContentServer.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Files.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Focus.h"

engine::Ref<GDRPScreenCtrl> GDRPScreenCtrl::Instance;

namespace {

// Drives both sides: the download loop fetches two files for each code, and ShowText looks for a
// file only for these codes. A language added here is therefore requested and displayed without
// further changes.
constexpr std::array<const char*, 5> kTextLanguages = {"ar", "bg", "en", "ro", "ru"};

bool HasTexts(const std::string& lang) {
    return std::find(kTextLanguages.begin(), kTextLanguages.end(), lang) != kTextLanguages.end();
}

// Valid UTF-8 throughout: a U+FFFD read from anything but its own three bytes marks a bad sequence.
bool IsUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t start = pos;
        // The decoder moves pos past what it read, so the slice from start shows the source of a
        // U+FFFD. A stray byte FF gives a slice that differs from EF BF BD and is refused, while a
        // genuine U+FFFD passes.
        if (text::NextCodePoint(bytes, pos) == text::kReplacementCharacter &&
            bytes.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    // Empty input also ends here, so an empty body is stored as an empty file, for which ShowText
    // then shows the fallback.
    return true;
}

}  // namespace

void GDRPScreenCtrl::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void GDRPScreenCtrl::Start() {
    if (!consentToggle) return;
    // The callback below reports changes only, so the state the toggle starts with is copied here.
    isGDRPSelected = consentToggle->isOn;
    // Holds a Ref and tests it on each call, so a toggle that outlives this component does
    // nothing.
    consentToggle->onValueChanged.Add([self = engine::Ref<GDRPScreenCtrl>(this)](bool on) {
        if (self) self->SelectGDRPCheckMark(on);
    });
}

void GDRPScreenCtrl::init() {
    const std::string root = UpdateAPIManager::Instance ? UpdateAPIManager::Instance->campaingsFileFolderPath : "";
    termsAndConditionsLocalFolder = root + "/TermsAndConditions/";
    privacyPolicyLocalFolder = root + "/PrivacyPolicy/";
    downloadTermsAndConditionsLink = content::ContentServerAddress("/termsandConditions/");
    downloadPrivacyPolicyLink = content::ContentServerAddress("/privacypolicy/");
    // init may run again whenever the paths change. The defaults must be taken once, before the
    // ChangeGDPRLang call below overwrites the labels, or a later run would keep a downloaded text
    // as the fallback. A repeated Listen would also handle each language change more than once.
    if (!setUpOnce_) {
        setUpOnce_ = true;
        if (termsAndConditionsText) defaultTermsAndConditions = termsAndConditionsText->text;
        if (privacyPolicyText) defaultPrivacyPolicy = privacyPolicyText->text;
        UpdateAPIManager::onLangChanged.Listen(*this, [this](const std::string& lang) { ChangeGDPRLang(lang); });
    }
    if (const std::string lang = content::SelectedLanguage(); !lang.empty()) ChangeGDPRLang(lang);
}

void GDRPScreenCtrl::ChangeGDPRLang(const std::string& lang) {
    ChangeTermsAndConditionsLang(lang);
    ChangePrivacyPolicyLang(lang);
}

void GDRPScreenCtrl::ChangeTermsAndConditionsLang(const std::string& lang) {
    ShowText(termsAndConditionsText, termsAndConditionsLocalFolder, defaultTermsAndConditions, lang);
}

void GDRPScreenCtrl::ChangePrivacyPolicyLang(const std::string& lang) {
    ShowText(privacyPolicyText, privacyPolicyLocalFolder, defaultPrivacyPolicy, lang);
}

void GDRPScreenCtrl::ShowText(const engine::Ref<ui::Text>& label, const std::string& folder,
                              const std::string& fallback, const std::string& lang) {
    if (!label) return;
    // A language outside the list, such as "de", takes the fallback directly, so its name never
    // becomes part of a path.
    label->text = HasTexts(lang) ? ReadTextFromFile(folder + lang + ".txt") : fallback;
    // ReadTextFromFile returns an empty text for a missing, unreadable or empty file alike, and
    // all three end in the fallback.
    if (label->text.empty()) label->text = fallback;
}

std::string GDRPScreenCtrl::ReadTextFromFile(const std::string& path) {
    if (path.empty() || !io::Files::Exists(path)) {
        engine::Log::Info("ReadTextFromFile readed file is not exist");
        return {};
    }
    const auto text = io::Files::ReadAll(path);
    if (!text) {
        engine::Log::Warning("ReadTextFromFile exception in GDRPScreenCtrl\ncould not read ", path);
        return {};
    }
    return *text;
}

// Needs the folders and links set by init. For "en" the terms link plus "en.txt" is saved as
// "en.txt" in the terms folder. A failed or refused text is only logged inside DownloadTextFile,
// so the loop carries on with the others.
engine::Routine GDRPScreenCtrl::DownloadGdrpDataFromServer() {
    io::Files::CreateDirectories(termsAndConditionsLocalFolder);
    io::Files::CreateDirectories(privacyPolicyLocalFolder);
    for (const char* code : kTextLanguages) {
        const std::string file = std::string(code) + ".txt";
        co_await DownloadTextFile(downloadTermsAndConditionsLink + file, termsAndConditionsLocalFolder + file);
        co_await DownloadTextFile(downloadPrivacyPolicyLink + file, privacyPolicyLocalFolder + file);
    }
}

// The strings are taken by value because the coroutine suspends several times, and references
// could outlive the caller's strings.
engine::Routine GDRPScreenCtrl::DownloadTextFile(std::string downloadlink, std::string saveLocalFilePath) {
    // Created at the first download and reused by the later ones.
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    const auto request = http_->Get(downloadlink);
    co_await *request;
    const auto& body = request->body();
    // A view into the request's body, not a copy, so it may be used only before the Dispose call
    // below.
    const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning("DownloadImage error: ", request->error(), "\tPath : ", saveLocalFilePath,
                             "\tLink : ", downloadlink);
    } else if (bytes.size() > kMaxTextBytes || !IsUtf8(bytes)) {
        // The size is tested first, so an oversized body is never decoded. The limit is inclusive:
        // 512 * 1024 = 524288 bytes are accepted, one more is refused.
        engine::Log::Warning("Consent text refused (not UTF-8 text of at most ", kMaxTextBytes,
                             " bytes), the earlier file stays: ", downloadlink);
    } else {
        // The atomic write means ShowText finds either the earlier text or the complete new one,
        // never a part.
        io::Files::WriteAtomically(saveLocalFilePath, bytes);
    }
    // Success and failure both pass through these three waits, so the ten texts of a full download
    // take thirty of them on top of the network time.
    co_await engine::WaitForEndOfFrame();
    request->Abort();
    co_await engine::WaitForEndOfFrame();
    request->Dispose();
    co_await engine::WaitForEndOfFrame();
}

void GDRPScreenCtrl::SelectGDRPCheckMark(bool isOn) { isGDRPSelected = isOn; }

// Both views share GDPRCanvas, so closing one hides the canvas even if the other view is still
// active.
void GDRPScreenCtrl::ShowView(const engine::Ref<engine::GameObject>& view, bool show) {
    ui::SetActive(view, show);
    ui::SetActive(GDPRCanvas, show);
}

void GDRPScreenCtrl::OpenTermsOfUseScreen() { ShowView(termsOfUseTextViewGO, true); }
void GDRPScreenCtrl::CloseTermsOfUseScreen() { ShowView(termsOfUseTextViewGO, false); }
void GDRPScreenCtrl::OpenPrivacyPolicyScreen() { ShowView(privacyPolicyTextViewGO, true); }
void GDRPScreenCtrl::ClosePrivacyPolicyScreen() { ShowView(privacyPolicyTextViewGO, false); }
