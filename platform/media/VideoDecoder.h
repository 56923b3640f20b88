#pragma once
// Decodes one video's picture frames in order with FFmpeg (libavformat, libavcodec) and turns a frame
// into an RGBA texture (libswscale); its sound track is decoded whole, resampled to the mixer's format
// (libswresample). Only the protocols named at open are used, for nested opens too, and only common
// video containers are read (a playlist or concat file cannot reach other files or protocols).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Texture.h"

namespace media {

class VideoDecoder {
public:
    // `url` is "file:<path>" or an http(s) address; `protocols` is FFmpeg's comma-separated whitelist.
    // nullptr with a log line when it cannot be opened or holds no picture stream.
    static std::unique_ptr<VideoDecoder> Open(const std::string& url, const std::string& protocols);
    // The sound track as interleaved stereo samples at the mixer's rate, at most `maxSeconds` of it; empty
    // when the video has none.
    static std::vector<int16_t> DecodeSound(const std::string& url, const std::string& protocols, double maxSeconds);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // Frames per second as the stream states it; 0 when unknown.
    double frameRate() const;
    // The stream's frame count, or its length times its rate when the container does not say.
    int64_t frameCount() const;

    // Decodes the frame after the last one into the look-ahead; false at the end of the video.
    bool DecodeNext();
    // Presentation time of the look-ahead frame, in seconds from the first frame.
    double NextTime() const { return nextTime_; }
    // The look-ahead frame becomes the current one.
    void TakeNext();
    // The current frame as a new texture.
    std::shared_ptr<Texture> CurrentPicture();
    // Back to the first frame (the look-ahead then holds it).
    bool Rewind();

private:
    struct Streams;
    explicit VideoDecoder(std::unique_ptr<Streams> streams);
    std::unique_ptr<Streams> s_;
    double nextTime_ = 0;
};

}  // namespace media
