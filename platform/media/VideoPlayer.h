#pragma once
// Plays one video on its object: a file inside the data folder or an http(s) address, nothing else.
// Frames are chosen by presentation time on the main loop's (scaled) clock and drawn as the sprite of
// `targetImage`; the sound track plays through the mixer on a source of the player's own. A video
// starts playing as soon as it is open. A hidden (disabled) player pauses and resumes when shown.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Object.h"
#include "platform/media/Texture.h"

namespace ui {
class Image;
}

namespace media {

class AudioSource;
class VideoDecoder;

class VideoPlayer : public engine::Component {
public:
    engine::Ref<ui::Image> targetImage;  // scene data: where the frames show
    float maxSoundSeconds = 300;         // longer sound tracks are cut (five minutes take 53 MB decoded)

    // Raised once when the last frame's time has passed.
    engine::ListenerList<void(VideoPlayer&)> finished;

    VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    // Opens and starts a video: an absolute path inside the data folder, or an http or https address.
    // False (logged) for any other address, a file outside the data folder, or what FFmpeg cannot read;
    // the player is then empty.
    bool Open(const std::string& pathOrAddress);
    void Play();
    void Pause();
    // Back to the first frame, shown and paused.
    void Rewind();
    void SetMute(bool muted);

    bool isOpen() const { return decoder_ != nullptr; }
    bool isPlaying() const { return playing_; }
    bool isMuted() const { return muted_; }
    // The last frame's time has passed (until the next Play or Rewind).
    bool isFinished() const { return finished_; }
    const std::string& url() const { return url_; }
    int64_t frameCount() const;
    // Index of the frame on show, from 0; -1 when none.
    int64_t frame() const { return frame_; }
    double time() const { return clock_; }
    const std::shared_ptr<Texture>& texture() const { return picture_; }

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The FFmpeg address and protocol list for `pathOrAddress`, or false when it may not be opened.
    static bool Admit(const std::string& pathOrAddress, std::string& url, std::string& protocols);
    void Close();
    void ShowCurrent();
    void StartSound();

    std::unique_ptr<VideoDecoder> decoder_;
    engine::Ref<AudioSource> sound_;
    std::string url_;
    bool hasNext_ = false;
    bool playing_ = false;
    bool finished_ = false;
    bool muted_ = false;
    bool soundStarted_ = false;
    double clock_ = 0;
    double frameSeconds_ = 1.0 / 30;
    double shownTime_ = 0;
    int64_t frame_ = -1;
    std::shared_ptr<Texture> picture_;
};

}  // namespace media
