#pragma once
// An FFmpeg input opened with a protocol and container whitelist, with one stream's decoder.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace media {

struct FfmpegInput {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    bool inputEnded = false;  // every packet read and the decoder told so

    FfmpegInput() = default;
    FfmpegInput(const FfmpegInput&) = delete;
    FfmpegInput& operator=(const FfmpegInput&) = delete;
    ~FfmpegInput();

    // Opens `url` and the best stream of `type`; false with a log line (none for a missing stream of sound).
    bool Open(const std::string& url, const std::string& protocols, AVMediaType type);
    // The next decoded frame of the stream into `frame`; false at its end or on an error.
    bool Receive();
    // Seconds from the stream's start of `frame`.
    double FrameTime() const;
};

}  // namespace media
