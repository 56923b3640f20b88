// Showing an advert: the checks of ShowAd, the show routine, the video advert and the placeholder text.
#include "content/InterfaceText.h"
#include "content/UITextHolder.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/media/Sprite.h"
#include "services/InternalAdsCtrl.h"

namespace {

// Serves both as the key in the interface text table and as the key of the built-in fallback.
constexpr const char* kPlaceholderIdentifier = "waitingForServerResponse";

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Passes null through, and SetActive ignores null, so scene references that are not set need no
// checks at the call sites.
engine::GameObject* ObjectOf(engine::Component* component) { return component ? &component->gameObject() : nullptr; }

}  // namespace

// Anything unknown means no: no parser, no document, or a selected name that no campaign carries.
// The first campaign with the name decides.
bool InternalAdsCtrl::IsAllowedByCampaign() const {
    const auto* parser = UpdateDataParser::Instance.get();
    const auto document = parser ? parser->campaignsUpdateDataObj() : nullptr;
    if (!document || document->campaigns.empty()) return false;
    const std::string selected = io::Prefs::GetString("SelectedCampaignPrefs");
    for (const auto& campaign : document->campaigns)
        if (campaign.name == selected) return campaign.adsActive;
    return false;
}

void InternalAdsCtrl::ShowAd() {
    if (!IsAllowedByCampaign()) {
        engine::Log::Info("Can't to show a new interstitial because a it's not allowed by campaign settings");
        return;
    }
    if (IsAdActive()) {
        engine::Log::Info("Can't to show a new interstitial because a previous one is still running");
        return;
    }
    if (!isAdsReady) {
        engine::Log::Info("Can't to show a new interstitial it's not ready yet");
        return;
    }
    // The routine gets its own shared pointer, so a load that replaces adToShow during the show
    // does not take the advert away.
    StartCoroutine(ShowAdRoutine(adToShow));
}

// Puts the advert on the canvas, counts it, waits and hides it. The count goes up before LoadAd
// runs at the end, so that load already sees this show and can turn to another advert. A video
// that fell back to the placeholder counts as shown too.
engine::Routine InternalAdsCtrl::ShowAdRoutine(std::shared_ptr<AdsData> ad) {
    if (adText) adText->text = ad->adText;
    switch (ad->type) {
        case AdType::TEXT_AD: ShowCanvasWith(ObjectOf(adText.get())); break;
        case AdType::IMAGE_AD:
            ShowCanvasWith(ObjectOf(adImg.get()));
            if (!ad->imgAdLink.empty() && ad->imgAd) {
                if (adImg) {
                    // The sprite covers the whole picture, with its pivot at the centre.
                    const engine::Rect whole{0, 0, static_cast<float>(ad->imgAd->width),
                                             static_cast<float>(ad->imgAd->height)};
                    adImg->sprite = media::Sprite::Create(ad->imgAd, whole, {0.5f, 0.5f}, 100.0f);
                }
            } else if (adText) {
                adText->text = "";
            }
            break;
        case AdType::VIDEO_AD:
            // PlayVideoAd takes the advert by reference; the `ad` held in this routine's frame
            // keeps it alive across the wait.
            if (!ad->videoPath.empty() && io::Files::Exists(ad->videoPath)) co_await PlayVideoAd(*ad);
            else ShowPlaceholderText();
            break;
    }
    ++ad->impressionsNum;
    engine::Log::Info("Advert shown: ", ToString(ad->type), " ", ad->id);
    onAdShowed.Raise(ad->type);
    // The time starts after PlayVideoAd returns, so a video whose first frame takes 4 s has the
    // canvas up for about 4 + 15 = 19 s.
    co_await engine::WaitForSeconds(timeToShow);
    HideAd();
    // Raised after HideAd, so a listener that asks IsAdActive gets false.
    onAdClosed.Raise(ad->type);
    LoadAd();
}

// Opens the file, waits for a first frame and then starts playback. It returns once playback has
// started, not when the video ends; ShowAdRoutine times the show. Each failure ends in the
// placeholder text, so the canvas is up either way.
engine::Routine InternalAdsCtrl::PlayVideoAd(const AdsData& ad) {
    media::VideoPlayer* player = adMediaPlayer.get();
    if (!player || !player->Open(ad.videoPath)) {
        engine::Log::Warning("Failed to open video!");
        ShowPlaceholderText();
        co_return;
    }
    player->Pause();
    // The canvas is on screen from the start, so the quiz waits while the first frame comes. A video that
    // never produces a picture is given up, so a show never hangs on it.
    ShowCanvasWith(nullptr);
    // With the wait limit of 5 s, a wait begun at time 40 ends at 45 at the latest.
    const double giveUpAt = engine::Time::time() + videoFrameWaitLimit;
    co_await engine::WaitUntil([this, giveUpAt] {
        return !adMediaPlayer || adMediaPlayer->frame() >= 0 || engine::Time::time() >= giveUpAt;
    });
    // The player may have gone during the wait, so the pointer taken before it must not be used
    // again; the reference is asked anew.
    player = adMediaPlayer.get();
    if (!player || player->frame() < 0) {
        engine::Log::Warning("Video advert shows no picture: placeholder text shown");
        ShowPlaceholderText();
        co_return;
    }
    ShowCanvasWith(videoAdTextureGO.get());
    // Goes back to the beginning, so the advert plays in full whatever position the player reached
    // while producing its first frame.
    player->Rewind();
    player->Play();
}

// Hides all three elements before showing the wanted one, so nothing from the previous advert
// stays beside it. With null, the canvas is up and none of the three shows.
void InternalAdsCtrl::ShowCanvasWith(engine::GameObject* element) {
    SetActive(adCanvasGO.get(), true);
    SetActive(ObjectOf(adImg.get()), false);
    SetActive(videoAdTextureGO.get(), false);
    SetActive(ObjectOf(adText.get()), false);
    SetActive(element, true);
}

// Turning the canvas off makes IsAdActive false, which lets the next ShowAd through. StartRoutine
// also calls this before any show, to clear what the scene left active.
void InternalAdsCtrl::HideAd() {
    // A hidden advert's video is paused, so its sound does not play over the quiz or come back with the next one.
    if (adMediaPlayer) adMediaPlayer->Pause();
    SetActive(adCanvasGO.get(), false);
    SetActive(ObjectOf(adImg.get()), false);
    SetActive(videoAdTextureGO.get(), false);
    SetActive(ObjectOf(adText.get()), false);
}

void InternalAdsCtrl::ShowPlaceholderText() {
    if (adText) adText->text = PlaceholderText();
    ShowCanvasWith(ObjectOf(adText.get()));
}

// The two lists run in parallel: if the identifier is at allText[7], its text is textContent[7].
// The text list may be shorter or hold null entries, hence the checks before it is read. Only the
// first match is tried; if its text is missing or empty, the built-in text is used, as it is
// without a table.
std::string InternalAdsCtrl::PlaceholderText() const {
    const auto* table = UITextHolder::Instance.get();
    if (table && table->uIInterfaceText) {
        const auto& texts = table->uIInterfaceText->textContent;
        for (size_t i = 0; i < table->allText.size(); ++i)
            if (table->allText[i].uiTextIdentifiers == kPlaceholderIdentifier) {
                if (i < texts.size() && texts[i] && !texts[i]->empty()) return *texts[i];
                break;
            }
    }
    engine::Log::Warning("Can't to find uiTextIdentifiers for dummy ads");
    return content::BuiltInInterfaceText(kPlaceholderIdentifier);
}
