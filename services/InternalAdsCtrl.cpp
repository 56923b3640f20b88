/*
 * Keeps one advert ready for the selected campaign and language. CheckApiJsonFile turns the stored
 * campaigns copy into the advert list, and _LoadAd picks an entry, fetches its media and sets
 * isAdsReady, which ShowAd tests. FixedUpdate drives both on two timers: one watches the
 * selection, the other the copy's digest. The routines share adToShow and the list across their
 * waits, so values read before a co_await may have changed after it.
 */
#include "services/InternalAdsCtrl.h"

#include <limits>

#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/io/Files.h"
#include "platform/io/JsonStream.h"
#include "platform/io/Md5.h"
#include "platform/io/Prefs.h"
#include "platform/rx/Background.h"
#include "services/AdsListBuilder.h"

engine::Ref<InternalAdsCtrl> InternalAdsCtrl::Instance;
engine::Event<InternalAdsCtrl::AdLoaded> InternalAdsCtrl::onAdLoaded;
engine::Event<InternalAdsCtrl::AdShowed> InternalAdsCtrl::onAdShowed;
engine::Event<InternalAdsCtrl::AdClosed> InternalAdsCtrl::onAdClosed;

void InternalAdsCtrl::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void InternalAdsCtrl::Start() { StartCoroutine(StartRoutine()); }

// The store is emptied before the first check is started, so that check's load does not lose files
// it has just fetched. Without an UpdateAPIManager the path stays empty, and each check then finds
// no copy.
engine::Routine InternalAdsCtrl::StartRoutine() {
    co_await engine::WaitForSeconds(1);
    engine::Log::Info("adsSaveFolderPath: ", AdMediaStore::Root().string(), "/");
    if (UpdateAPIManager::Instance) apiJsonFilePath = UpdateAPIManager::Instance->allApiFilePath;
    HideAd();
    AdMediaStore::Clear();
    co_await engine::WaitForSeconds(10);
    StartCoroutine(CheckApiJsonFile(false));
}

// The next run is counted from the current time, so missed periods are not made up: a selection
// check at 12.02 sets the next one for after 22.02.
void InternalAdsCtrl::FixedUpdate() {
    const double now = engine::Time::time();
    if (now > nextIterTime) {
        CheckForChangingCampaignOrLanguage();
        nextIterTime = now + iterDelay;
    }
    if (now > nextIterTime2) {
        StartCoroutine(CheckApiJsonFile(true));
        nextIterTime2 = now + iterDelay2;
    }
}

// The remembered names are empty optionals before the first load, and an empty optional differs
// even from an empty preference string, so the first call loads.
void InternalAdsCtrl::CheckForChangingCampaignOrLanguage() {
    if (curCampaignName == io::Prefs::GetString("SelectedCampaignPrefs") &&
        curCampaignLang == io::Prefs::GetString("SelectedLanguagePrefs"))
        return;
    engine::Log::Info("CheckForChangingCampaignOrLanguage. Campaign or lang changed -> LoadAd()");
    LoadAd();
}

// Both StartRoutine and the timer start this; the flag turns a second call away while a worker is
// still reading.
engine::Routine InternalAdsCtrl::CheckApiJsonFile(bool onlyWhenChanged) {
    if (checkingApiJsonFile_) co_return;
    checkingApiJsonFile_ = true;
    // Reading, hashing and parsing a large stored copy would stall frames: a worker does it.
    struct Check {
        std::string digest;  // "" when there is no file
        std::optional<AdsDataContainer> ads;
        std::string error;
    };
    auto check = std::make_shared<Check>();
    // The worker gets copies of the path and digest and shares only `check`, so it touches no
    // member of the component from its own thread.
    const engine::Wait checked = rx::WaitForBackground(
        [check, path = apiJsonFilePath, known = curApiJsonHashSum, onlyWhenChanged] {
            const auto text = path.empty() ? std::nullopt : io::Files::ReadAll(path);
            check->digest = text ? io::Md5Hex(*text) : "";
            // An unchanged copy stops here, after hashing and before the costlier parse.
            if (!text || (onlyWhenChanged && check->digest == known)) return;
            CampaignsUpdateData document;
            if (const auto result = io::FromJsonStreamed(*text, document); !result)
                check->error = result.error;
            else
                check->ads = BuildAdsList(document);
        });
    co_await checked;
    checkingApiJsonFile_ = false;
    if (onlyWhenChanged && check->digest == curApiJsonHashSum) co_return;
    if (onlyWhenChanged)
        engine::Log::Info("CheckForChangingDownloadedAPIFile. Hash sum of the apiJsonFile changed -> CheckApiJsonFile()");
    if (!check->error.empty()) engine::Log::Warning("Adverts: the stored campaigns copy is unreadable: ", check->error);
    // The digest is stored only along with a parsed list. A missing or unreadable copy therefore
    // leaves the old list in use, and the next check tries again.
    if (!check->ads) co_return;
    curApiJsonHashSum = check->digest;
    adsDataContainer = std::move(*check->ads);
    LoadAd();
}

// Readiness is withdrawn first, so ShowAd refuses while the media is being fetched. The selection
// is recorded even if no advert matches, which keeps the periodic check from repeating a fruitless
// load.
engine::Routine InternalAdsCtrl::_LoadAd() {
    isAdsReady = false;
    adToShow = nullptr;
    curCampaignName = io::Prefs::GetString("SelectedCampaignPrefs");
    curCampaignLang = io::Prefs::GetString("SelectedLanguagePrefs");
    std::shared_ptr<AdsData> ad;
    int fewest = std::numeric_limits<int>::max();
    // The strict comparison keeps the earliest of equals: with counts 1, 0, 0 the second is taken,
    // and after its show, with 1, 1, 0, the third.
    for (const auto& candidate : adsDataContainer.adsList)
        if (candidate->campaignName == *curCampaignName && candidate->language == *curCampaignLang &&
            candidate->impressionsNum < fewest) {
            ad = candidate;
            fewest = candidate->impressionsNum;
        }
    if (!ad) co_return;
    adToShow = ad;
    // Without a folder the fetches are skipped, yet the advert still becomes ready; the show
    // routine copes with missing media.
    if (const auto folder = AdMediaStore::FolderFor(ad->campaignName, ad->language)) {
        if (ad->type == AdType::IMAGE_AD && !ad->imgAdLink.empty() && !ad->imgAd) {
            co_await store_.FetchPicture(ad->imgAdLink, "adimg" + ad->id, *folder);
            // A failed fetch leaves no file, so imgAd stays null and a later load of this advert
            // tries again.
            ad->imgAd = AdMediaStore::LoadPicture(*folder / ("adimg" + ad->id + ".png"));
        }
        if (ad->type == AdType::VIDEO_AD && !ad->videoAdLink.empty()) {
            // The path is set before the fetch and stays set if it fails, so the show routine
            // checks that the file exists.
            ad->videoPath = (*folder / ("advideo" + ad->id + ".mp4")).string();
            if (!io::Files::Exists(ad->videoPath)) co_await store_.FetchVideo(ad->videoAdLink, "advideo" + ad->id, *folder);
        }
    }
    // The member is read again, not the local `ad`, because another load may have replaced or
    // cleared it during a fetch.
    isAdsReady = adToShow != nullptr;
    if (isAdsReady) onAdLoaded.Raise(adToShow->type);
}
