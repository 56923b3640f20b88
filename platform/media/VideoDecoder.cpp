/*
 * Decodes a video's pictures one by one and, separately, its whole sound track into memory. The
 * picture path has two slots: DecodeNext fills the input's frame and notes its time, and TakeNext
 * moves that frame into current, so a caller can compare the time before showing it.
 * CurrentPicture then converts the current frame to RGBA. DecodeSound opens its own input, so it
 * does not disturb the position of any decoder.
 */
#include "platform/media/VideoDecoder.h"

#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/media/AudioMixer.h"
#include "platform/media/FfmpegInput.h"

namespace media {

struct VideoDecoder::Streams {
    FfmpegInput input;
    AVFrame* current = av_frame_alloc();
    SwsContext* scaler = nullptr;
    ~Streams() {
        sws_freeContext(scaler);
        av_frame_free(&current);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Streams> streams) : s_(std::move(streams)) {}
// Defaulted here, where Streams is a complete type, as the unique_ptr needs in order to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& url, const std::string& protocols) {
    auto streams = std::make_unique<Streams>();
    if (!streams->current || !streams->input.Open(url, protocols, AVMEDIA_TYPE_VIDEO)) return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(streams)));
}

int VideoDecoder::width() const { return s_->input.codec->width; }
int VideoDecoder::height() const { return s_->input.codec->height; }

double VideoDecoder::frameRate() const {
    const AVRational rate = av_guess_frame_rate(s_->input.format, s_->input.stream, nullptr);
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
}

// Prefers the count stored in the container, else estimates it from the duration: 900000 ticks of
// 1/90000 are 10 seconds, which at 25 frames a second gives 250. Without a known duration or frame
// rate the result is 0.
int64_t VideoDecoder::frameCount() const {
    const AVStream* stream = s_->input.stream;
    if (stream->nb_frames > 0) return stream->nb_frames;
    double seconds = 0;
    if (stream->duration != AV_NOPTS_VALUE) seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (s_->input.format->duration != AV_NOPTS_VALUE)
        seconds = static_cast<double>(s_->input.format->duration) / AV_TIME_BASE;
    return static_cast<int64_t>(std::llround(seconds * frameRate()));
}

bool VideoDecoder::DecodeNext() {
    if (!s_->input.Receive()) return false;
    nextTime_ = s_->input.FrameTime();
    return true;
}

void VideoDecoder::TakeNext() {
    // av_frame_move_ref overwrites its target without releasing it, so the old picture's buffers
    // would leak without this. The move leaves the input's frame empty, so a second TakeNext
    // without a DecodeNext between them leaves no current picture.
    av_frame_unref(s_->current);
    av_frame_move_ref(s_->current, s_->input.frame);
}

std::shared_ptr<Texture> VideoDecoder::CurrentPicture() {
    const AVFrame* frame = s_->current;
    if (frame->width <= 0 || frame->height <= 0) return nullptr;
    // Returns the same scaler while size and pixel format stay the same, and replaces it when a
    // stream changes them midway.
    s_->scaler = sws_getCachedContext(s_->scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                      nullptr);
    if (!s_->scaler) return nullptr;
    auto picture = std::make_shared<Texture>(frame->width, frame->height);
    uint8_t* planes[1] = {picture->pixels.data()};
    const int strides[1] = {frame->width * 4};
    sws_scale(s_->scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return picture;
}

// Seeks to the stream's own start time, which need not be 0, and decodes the first picture into
// the next slot. The current picture stays until TakeNext.
bool VideoDecoder::Rewind() {
    FfmpegInput& input = s_->input;
    if (av_seek_frame(input.format, input.stream->index, input.stream->start_time == AV_NOPTS_VALUE ? 0 : input.stream->start_time,
                      AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // The decoder still holds frames from before the seek, or is in its drained state. Flushing
    // clears both, and inputEnded must be cleared too, or Receive would give up instead of reading
    // packets.
    avcodec_flush_buffers(input.codec);
    input.inputEnded = false;
    return DecodeNext();
}

std::vector<int16_t> VideoDecoder::DecodeSound(const std::string& url, const std::string& protocols, double maxSeconds) {
    std::vector<int16_t> samples;
    FfmpegInput input;
    if (!input.Open(url, protocols, AVMEDIA_TYPE_AUDIO)) return samples;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* resampler = nullptr;
    if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, AudioMixer::kFrequency, &input.codec->ch_layout,
                            input.codec->sample_fmt, input.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
        swr_free(&resampler);
        return samples;
    }
    // Counted in whole stereo frames, so the cut never splits a left and right pair: 2 seconds
    // give 88200 frames, or 176400 samples.
    const size_t cap = static_cast<size_t>(maxSeconds * AudioMixer::kFrequency) * AudioMixer::kChannels;
    while (samples.size() < cap && input.Receive()) {
        // An upper bound for what this frame can produce, including samples the resampler still
        // holds. The vector grows by that much, then shrinks to what was really made.
        const int room = swr_get_out_samples(resampler, input.frame->nb_samples);
        if (room <= 0) continue;
        const size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(room) * AudioMixer::kChannels);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
        const int made = swr_convert(resampler, out, room, const_cast<const uint8_t**>(input.frame->extended_data),
                                     input.frame->nb_samples);
        samples.resize(at + static_cast<size_t>(made > 0 ? made : 0) * AudioMixer::kChannels);
    }
    swr_free(&resampler);
    // The loop tests the cap only between frames, so the last one may run over it.
    if (samples.size() > cap) samples.resize(cap);
    return samples;
}

}  // namespace media
