#pragma once
// The in-house advert controller. It turns the stored campaigns copy into a list of adverts (the campaigns'
// text, image and video tips), keeps one advert of the selected campaign and language loaded (its picture or
// video fetched into the advert store) and, when the session flow asks, shows it on the advert canvas for a
// fixed time. Shows take the candidate shown least often, ties in list order. A campaign that does not allow
// adverts shows none.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdMediaStore.h"
#include "services/AdsData.h"

class InternalAdsCtrl : public engine::Component {
public:
    static engine::Ref<InternalAdsCtrl> Instance;  // a second copy removes only itself

    using AdLoaded = void(AdType type);
    using AdShowed = void(AdType type);
    using AdClosed = void(AdType type);
    static engine::Event<AdLoaded> onAdLoaded;
    static engine::Event<AdShowed> onAdShowed;
    static engine::Event<AdClosed> onAdClosed;

    // Scene data.
    engine::Ref<engine::GameObject> adCanvasGO;
    engine::Ref<ui::Image> adImg;
    engine::Ref<ui::Text> adText;
    engine::Ref<engine::GameObject> videoAdTextureGO;
    engine::Ref<media::VideoPlayer> adMediaPlayer;

    static constexpr float timeToShow = 15;        // seconds an advert stays on screen
    static constexpr double videoFrameWaitLimit = 5;  // seconds a video advert may take to show its first frame

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void ShowAd();
    bool IsAdActive() const { return adCanvasGO && adCanvasGO->activeSelf(); }
    bool IsAdsReady() const { return isAdsReady; }
    media::VideoPlayer* AdMediaPlayer() const { return adMediaPlayer.get(); }

    const AdsDataContainer& adsList() const { return adsDataContainer; }
    const std::shared_ptr<AdsData>& currentAd() const { return adToShow; }

private:
    engine::Routine StartRoutine();
    void CheckForChangingCampaignOrLanguage();
    // Reloads the adverts from the stored campaigns copy, read on a worker; `onlyWhenChanged`: only when the
    // copy's digest differs from the one loaded last.
    engine::Routine CheckApiJsonFile(bool onlyWhenChanged);
    void LoadAd() { StartCoroutine(_LoadAd()); }
    engine::Routine _LoadAd();

    bool IsAllowedByCampaign() const;
    engine::Routine ShowAdRoutine(std::shared_ptr<AdsData> ad);  // `ad` is set: a ready load always chose one
    engine::Routine PlayVideoAd(const AdsData& ad);
    void ShowCanvasWith(engine::GameObject* element);
    void HideAd();
    void ShowPlaceholderText();
    std::string PlaceholderText() const;

    bool isAdsReady = false;
    std::string apiJsonFilePath;
    std::string curApiJsonHashSum;
    bool checkingApiJsonFile_ = false;
    std::shared_ptr<AdsData> adToShow;
    AdsDataContainer adsDataContainer;
    std::optional<std::string> curCampaignName, curCampaignLang;  // none before the first load
    double iterDelay = 10, nextIterTime = 12;
    double iterDelay2 = 20, nextIterTime2 = 25;
    AdMediaStore store_;
};
