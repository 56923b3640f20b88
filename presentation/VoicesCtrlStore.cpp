// The voice-over store: bundle folders, downloads and loads, and the campaign and language hooks.
#include <utility>

#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Wait.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/io/SafeName.h"
#include "platform/net/http/UrlReference.h"
#include "presentation/VoicesBundle.h"
#include "presentation/VoicesCtrl.h"

namespace {

// Equals 16 × 1,048,576 = 16,777,216 bytes. InstallBundle passes it as the default of the
// voices.maxBundleBytes setting.
constexpr int kDefaultMaxBundleBytes = 16 << 20;
constexpr const char* kDefaultLanguage = "en";

// The built-in English bundle of assets/, used when nothing is stored.
std::string BuiltInBundlePath() { return (io::Resources::Root() / "Voices" / kDefaultLanguage / "voices").string(); }

// The result points into the parser's own document, so it is good only while that document lives;
// use it at once and don't keep it across a co_await. Null stands for no parser, no document or no
// campaign with the selected name. If two campaigns share that name, the first one wins.
const CampaignData* SelectedCampaign() {
    const UpdateDataParser* parser = UpdateDataParser::Instance.get();
    const auto& document = parser ? parser->campaignsUpdateDataObj() : nullptr;
    if (!document) return nullptr;
    const std::string selected = io::Prefs::GetString("SelectedCampaignPrefs");
    for (const CampaignData& campaign : document->campaigns)
        if (campaign.name && *campaign.name == selected) return &campaign;
    return nullptr;
}

// `reference` resolved against the campaign's link; empty for an empty link, and for a malformed one
// (logged), which then counts as no link at all.
std::string BundleAddress(const std::string& link, const std::string& reference) {
    if (link.empty()) return {};
    auto address = net::ResolveUrlReference(link, reference);
    if (!address) engine::Log::Warning("VOICE voicesBundleLink is not a valid address: ", io::QuotedForLog(link));
    return address.value_or(std::string());
}

}  // namespace

// The language is read from the preferences at each call, so CurVoicesBundleLang has to be written
// before a path for a new language is asked for.
std::string VoicesCtrl::GetCurVoicesBundleFolderPath() const {
    const std::string lang = io::Prefs::GetString("CurVoicesBundleLang");
    // An empty language passes and gives the storage folder itself followed by "/". Any other name
    // must be a safe one, because it becomes part of a path that is read and also deleted.
    if (!lang.empty() && !io::IsSafeName(lang)) return {};
    return voicesBundlesStorageFolderPath + lang + "/";
}

std::string VoicesCtrl::GetDefaultVoicesBundleFolderPath() const {
    return voicesBundlesStorageFolderPath + kDefaultLanguage + "/";
}

std::string VoicesCtrl::GetCurVoicesBundleFilePath() const {
    const std::string folder = GetCurVoicesBundleFolderPath();
    // An empty folder must stay empty: adding the file name would turn it into the relative path
    // "voices", and callers test for empty to skip the file.
    return folder.empty() ? folder : folder + voicesBundleFileName;
}

std::string VoicesCtrl::GetDefaultVoicesBundleFilePath() const {
    return GetDefaultVoicesBundleFolderPath() + voicesBundleFileName;
}

// Returns a copy, so the link stays usable after a wait even if the campaign document changes.
// Empty means there is nothing to download from.
std::string VoicesCtrl::GetDownloadVoicesStorageURL() const {
    const CampaignData* campaign = SelectedCampaign();
    return campaign && campaign->voicesBundleLink ? *campaign->voicesBundleLink : std::string();
}

net::HttpClient& VoicesCtrl::Http() {
    // Built at the first request and then kept, so later downloads share one client.
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    return *http_;
}

// The argument is unused: the language comes from SelectedLanguagePrefs after the first wait, so a
// choice made during those five seconds counts. Nothing is fetched unless NeedToDownloadVoices is
// set. InstallBundle removes that key on success; after a failure it stays, and a later run tries
// again.
engine::Routine VoicesCtrl::DownloadVoicesBundle(std::string) {
    co_await engine::WaitForSeconds(5);
    if (io::Prefs::HasKey("NeedToDownloadVoices")) {
        const std::string lang = io::Prefs::GetString("SelectedLanguagePrefs");
        const std::string link = GetDownloadVoicesStorageURL();
        // The name goes into both the download address and a folder path, so it is checked before
        // either is built.
        if (!io::IsSafeName(lang)) {
            engine::Log::Warning("VOICE language ", io::QuotedForLog(lang), " is not a safe name: no download");
        } else if (const std::string address = BundleAddress(link, lang + "/" + voicesBundleFileName); !address.empty()) {
            engine::Log::Info("VOICE voicesBundleURL: ", address);
            // FetchBundle writes its result here by reference. This coroutine's frame, and so the
            // variable, stays alive while it awaits the fetch.
            bool failed = false;
            co_await FetchBundle(address, lang, "VOICE Voices asset bundle download error: ",
                                 "Can't download the Voices asset bundle. Exception: ", failed);
            // With "fr" selected and its download failed, the default "en" bundle is fetched only
            // if none is stored yet. If one is stored, the branch below loads from what is on
            // disk.
            if (failed && !io::Files::Exists(GetDefaultVoicesBundleFilePath())) {
                const std::string fallback = BundleAddress(link, std::string(kDefaultLanguage) + "/" + voicesBundleFileName);
                // Installing the default also records "en" as the current bundle language, so a
                // later switch to "fr" still counts as a change in UpdateVoicesOnLangChanged.
                co_await FetchBundle(fallback, kDefaultLanguage, "VOICE Default voices asset bundle download error: ",
                                     "Can't download the Default Voices asset bundle. Exception: ", failed);
            } else if (failed) {
                LoadAssedBundleFromLocalStorage();
            }
        } else {
            engine::Log::Info("VOICE voicesBundleURL: ");
        }
    }
    co_await engine::WaitForSeconds(1);
}

// The strings are taken by value because the coroutine outlives the call expression. The two text
// pointers and `failed` are not copied and must stay valid until it ends.
engine::Routine VoicesCtrl::FetchBundle(std::string address, std::string lang, const char* errorText,
                                        const char* failureText, bool& failed) {
    // The selection is compared with its own earlier value, not with `lang`: the fallback fetch
    // passes "en" while another language is selected, and a comparison with `lang` would drop it.
    const std::string selected = io::Prefs::GetString("SelectedLanguagePrefs");
    auto request = Http().Get(address);
    co_await *request;
    // Failure is assumed first, so the error branch only has to log.
    failed = true;
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning(errorText, request->error());
    } else if (io::Prefs::GetString("SelectedLanguagePrefs") != selected) {
        // A slower, older download: another language was chosen meanwhile.
        engine::Log::Warning("VOICE dropped the ", lang, " bundle: the selected language changed meanwhile");
        // A dropped bundle is no failure; otherwise the caller would go on to fetch or load a
        // replacement for a language nobody wants now.
        failed = false;
    } else {
        engine::Log::Info("VOICE DownloadVoicesBundle curLang: ", lang);
        failed = !InstallBundle(request->body(), lang, failureText);
    }
    // Disposed last, since InstallBundle works directly on the request's body.
    request->Dispose();
}

// Checks run from cheap to costly: size, format, then writing. Each refusal returns before the
// preferences are touched, so the current language and the pending download request stay as they
// were. `lang` must already be a safe name, as it is used in the path unchecked.
bool VoicesCtrl::InstallBundle(const std::vector<uint8_t>& body, const std::string& lang, const char* failureText) {
    const auto cap = static_cast<size_t>(io::BuildSettings::GetInt("voices.maxBundleBytes", kDefaultMaxBundleBytes));
    if (body.size() > cap) {
        engine::Log::Warning(failureText, "the bundle has ", body.size(), " bytes, more than the ", cap, " allowed");
        return false;
    }
    // A view without a copy, valid only while `body` lives.
    const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    // Only the validity matters here; the parsed lists are discarded and the load below reads the
    // stored file again.
    if (!VoicesBundle::Read(bytes)) {
        engine::Log::Warning(failureText, "the download is not a voice-over bundle");
        return false;
    }
    const std::string path = voicesBundlesStorageFolderPath + lang + "/" + voicesBundleFileName;
    if (!io::Files::CreateDirectories(voicesBundlesStorageFolderPath + lang) || !io::Files::WriteAtomically(path, bytes)) {
        engine::Log::Warning(failureText, "cannot write ", path);
        return false;
    }
    // Must come before the load, which finds its file through this preference.
    io::Prefs::SetString("CurVoicesBundleLang", lang);
    io::Prefs::DeleteKey("NeedToDownloadVoices");
    LoadAssedBundleFromLocalStorage();
    return true;
}

// Tries the current language's file, then the stored default, then the built-in bundle, and loads
// the first that exists.
void VoicesCtrl::LoadAssedBundleFromLocalStorage() {
    std::string path = GetCurVoicesBundleFilePath();
    if (path.empty() || !io::Files::Exists(path)) path = GetDefaultVoicesBundleFilePath();
    if (!io::Files::Exists(path)) path = BuiltInBundlePath();
    if (!io::Files::Exists(path)) {
        engine::Log::Info("VOICE START. VOICES Bundle file does not exist");
        return;
    }
    StartCoroutine(_LoadAssedBundleFromLocalStorage(path));
}

engine::Routine VoicesCtrl::_LoadAssedBundleFromLocalStorage(std::string bundleFilePath) {
    if (!io::Files::Exists(bundleFilePath)) co_return;
    engine::Log::Info("VOICE START TO LOAD VOICES BUNDLE");
    const auto bytes = io::Files::ReadAll(bundleFilePath);
    auto lists = bytes ? VoicesBundle::Read(*bytes) : std::nullopt;
    if (!lists) {
        // The holder in use, if any, stays.
        engine::Log::Warning("VOICE cannot load the bundle ", bundleFilePath);
        co_return;
    }
    // The lists are already in memory, so the file is no longer needed after this wait, and the
    // old holder keeps serving clips until the new one is ready.
    co_await engine::WaitForSeconds(0.1);
    if (VoicesHolder::Instance) engine::Destroy(&VoicesHolder::Instance->gameObject());
    auto* holder = engine::GameObject::Create("VoicesHolder")->AddComponent<VoicesHolder>();
    // The cast limits the move to the clip lists; the component part of the new holder is left
    // alone.
    static_cast<VoiceClipLists&>(*holder) = std::move(*lists);
    engine::Log::Info("VOICE VoicesHolder has been created on the scene");
}

// Only records that a download is wanted and removes the current language's file;
// DownloadVoicesBundle does the fetching when it runs. Folders of other languages are not touched.
void VoicesCtrl::VoicesDownloadDemandAfterCampaignUpdate(bool updateSuccesful, const std::string&) {
    // A failed campaign download leaves the stored bundle as it is.
    if (!updateSuccesful) return;
    if (!GetDownloadVoicesStorageURL().empty()) io::Prefs::SetInt("NeedToDownloadVoices", 1);
    const std::string current = GetCurVoicesBundleFilePath();
    if (!current.empty() && io::Files::Exists(current)) io::Files::Delete(current);
}

void VoicesCtrl::UpdateVoicesOnLangChanged(const std::string& newLang) {
    engine::Log::Info("VOICE======================UpdateVoicesOnLangChanged========================");
    engine::Log::Info("VOICE newLang: ", newLang);
    engine::Log::Info("VOICE CurVoicesBundleLang: ", io::Prefs::GetString("CurVoicesBundleLang"));
    if (!io::IsSafeName(newLang)) {
        engine::Log::Warning("VOICE language ", io::QuotedForLog(newLang), " is not a safe name: ignored");
        return;
    }
    // Choosing the same language again neither reloads nor downloads anything.
    if (io::Prefs::HasKey("CurVoicesBundleLang") && io::Prefs::GetString("CurVoicesBundleLang") == newLang) return;
    // Stored before the path is built, because GetCurVoicesBundleFilePath reads the language from
    // here.
    io::Prefs::SetString("CurVoicesBundleLang", newLang);
    engine::Log::Info("VOICE newLang != CurVoicesBundleLang");
    const std::string current = GetCurVoicesBundleFilePath();
    if (io::Files::Exists(current)) {
        engine::Log::Info("VOICE UpdateVoicesOnLangChanged.  LoadAssedBundleFromLocalStorage: ", current);
        StartCoroutine(_LoadAssedBundleFromLocalStorage(current));
        return;
    }
    engine::Log::Info("VOICE UpdateVoicesOnLangChanged Bundle file does not exist. Try to download it");
    // Has to be set before the routine gets past its first wait, as it fetches nothing without
    // this key.
    io::Prefs::SetInt("NeedToDownloadVoices", 1);
    StartCoroutine(DownloadVoicesBundle(newLang));
}
