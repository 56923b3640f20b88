/*
 * Counts overlapping clips, so the music drops at the first start and comes back at the last
 * finish.
 */
#include "presentation/VoiceOverDucking.h"

#include "presentation/VoicesCtrl.h"

void VoiceOverDucking::Awake() {
    VoicesCtrl::onPlayVoiceStarted.Listen(*this, [this](float) { VoiceStarted(); });
    VoicesCtrl::onPlayVoiceFinished.Listen(*this, [this] { VoiceFinished(); });
}

void VoiceOverDucking::VoiceStarted() {
    if (speaking_++ > 0 || !music) return;
    restoreTo_ = music->volume;
    duckedTo_ = restoreTo_ * duckedScale;
    music->SetVolume(duckedTo_);
}

void VoiceOverDucking::VoiceFinished() {
    if (speaking_ == 0 || --speaking_ > 0 || !music) return;
    // From 0.8 the music drops to 0.4 and returns to 0.8 only if still at 0.4.
    if (music->volume == duckedTo_) music->SetVolume(restoreTo_);
}
