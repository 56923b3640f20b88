/*
 * Plays a video by adding up the main loop's frame times in a clock and comparing it with the
 * presentation times the decoder reports. Open admits the address, opens the decoder, gives the
 * decoded sound track to an AudioSource, then rewinds and plays. From there the decoder works with
 * two frames, the current one on show and a look-ahead that Update takes once the clock reaches
 * its time. hasNext_ tells whether that look-ahead is filled, and soundStarted_ whether the source
 * has to be started or only resumed.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/io/DataFolder.h"
#include "platform/io/SafeName.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/media/VideoDecoder.h"
#include "platform/ui/Image.h"

namespace media {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Awake() {
    sound_ = gameObject().AddComponent<AudioSource>();
    sound_->internalSource = true;
}

bool VideoPlayer::Admit(const std::string& pathOrAddress, std::string& url, std::string& protocols) {
    if (StartsWith(pathOrAddress, "http://") || StartsWith(pathOrAddress, "https://")) {
        url = pathOrAddress;
        protocols = "http,https,tcp,tls";
        return true;
    }
    const std::filesystem::path path(pathOrAddress);
    const std::filesystem::path root = io::DataFolder::Path();
    // lexically_relative works on the text alone: with the root /data, /data/a/b.mp4 becomes
    // a/b.mp4 and /other/b.mp4 becomes ../other/b.mp4.
    if (!path.is_absolute() || !io::ResolveInside(root, path.lexically_relative(root))) return false;
    url = "file:" + pathOrAddress;
    protocols = "file";
    return true;
}

bool VideoPlayer::Open(const std::string& pathOrAddress) {
    Close();
    std::string url, protocols;
    if (!Admit(pathOrAddress, url, protocols)) {
        engine::Log::Warning("Video: refused ", io::QuotedForLog(pathOrAddress),
                             " (only files in the data folder and http or https addresses are played)");
        return false;
    }
    decoder_ = VideoDecoder::Open(url, protocols);
    if (!decoder_) return false;
    url_ = pathOrAddress;
    const double rate = decoder_->frameRate();
    // Used only for how long the last frame stays on show: 0.04 s at 25 frames a second, a
    // thirtieth of a second when the rate is unknown.
    frameSeconds_ = rate > 0 ? 1 / rate : 1.0 / 30;
    if (sound_) {
        sound_->clip = AudioClip::FromSamples(VideoDecoder::DecodeSound(url, protocols, maxSoundSeconds), "video");
        sound_->loop = false;
    }
    Rewind();
    Play();
    return true;
}

void VideoPlayer::Close() {
    if (sound_) sound_->Stop();
    decoder_.reset();
    url_.clear();
    playing_ = finished_ = soundStarted_ = hasNext_ = false;
    clock_ = 0;
    frame_ = -1;
    picture_.reset();
}

void VideoPlayer::Play() {
    if (!decoder_) return;
    // Rewind clears playing_ and soundStarted_, so it has to come before the flag is set and the
    // sound is started.
    if (finished_) Rewind();
    playing_ = true;
    // For a hidden player only the flag is set; once it is shown, Update starts a sound not yet
    // started and OnEnable resumes a paused one.
    if (!sound_ || !isActiveAndEnabled()) return;
    if (!soundStarted_) StartSound();
    else sound_->UnPause();
}

void VideoPlayer::StartSound() {
    soundStarted_ = true;
    sound_->SetMute(muted_);
    sound_->Play();
}

void VideoPlayer::Pause() {
    playing_ = false;
    if (sound_) sound_->Pause();
}

void VideoPlayer::Rewind() {
    if (!decoder_) return;
    playing_ = finished_ = soundStarted_ = false;
    if (sound_) sound_->Stop();
    clock_ = 0;
    frame_ = -1;
    hasNext_ = decoder_->Rewind();
    if (!hasNext_) return;
    decoder_->TakeNext();
    frame_ = 0;
    // Read before DecodeNext, which replaces the look-ahead and its time with those of the second
    // frame.
    shownTime_ = decoder_->NextTime();
    hasNext_ = decoder_->DecodeNext();
    ShowCurrent();
}

void VideoPlayer::SetMute(bool muted) {
    muted_ = muted;
    if (sound_) sound_->SetMute(muted);
}

int64_t VideoPlayer::frameCount() const { return decoder_ ? decoder_->frameCount() : 0; }

void VideoPlayer::ShowCurrent() {
    picture_ = decoder_->CurrentPicture();
    ui::Image* image = targetImage.get();
    if (!image || !picture_) return;
    image->sprite = Sprite::Create(picture_, {0, 0, static_cast<float>(picture_->width), static_cast<float>(picture_->height)});
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) return;
    if (!soundStarted_ && sound_) StartSound();
    clock_ += engine::Time::deltaTime();
    // Frames whose time has come are skipped over to the last of them, which alone is converted.
    bool advanced = false;
    // At 25 frames a second with frame 0 on show, a clock of 0.1 s takes the frames at 0.04 and
    // 0.08 s, and the one at 0.12 s waits in the look-ahead.
    while (hasNext_ && decoder_->NextTime() <= clock_) {
        decoder_->TakeNext();
        shownTime_ = decoder_->NextTime();
        ++frame_;
        advanced = true;
        hasNext_ = decoder_->DecodeNext();
    }
    if (advanced) ShowCurrent();
    // The last frame gets its full duration: shown at 9.96 s with 0.04 s a frame, it ends at 10 s.
    // Both flags change before the listeners run, so one that calls Play starts the video over.
    if (!hasNext_ && clock_ >= shownTime_ + frameSeconds_) {
        playing_ = false;
        finished_ = true;
        finished.Raise(*this);
    }
}

void VideoPlayer::OnEnable() {
    if (playing_ && soundStarted_ && sound_) sound_->UnPause();
}

void VideoPlayer::OnDisable() {
    // The player keeps its place; Update does not run while it is hidden.
    if (sound_) sound_->Pause();
}

}  // namespace media
