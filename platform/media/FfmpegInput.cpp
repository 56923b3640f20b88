/*
 * Opens a media address with FFmpeg, picks one stream and hands out its decoded frames one at a
 * time. Open has to succeed before Receive, and Receive before FrameTime, since each uses what the
 * one before it set up. Every Receive reuses the same packet and frame, so a caller that wants to
 * keep a picture must move or copy it out before the next call.
 */
#include "platform/media/FfmpegInput.h"

#include "platform/engine/Log.h"

namespace media {
namespace {

// Containers a question or tutorial video comes in; demuxers that open further addresses (playlists,
// concat lists, image sequences) are left out.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpeg,mpegts,ogg,flv";

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// The FFmpeg free functions accept null pointers, so this also cleans up after an Open that
// stopped halfway. The stream pointer belongs to the format context and is not freed separately.
FfmpegInput::~FfmpegInput() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

bool FfmpegInput::Open(const std::string& url, const std::string& protocols, AVMediaType type) {
    av_log_set_level(AV_LOG_ERROR);  // FFmpeg's own notes would flood the game's log
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", protocols.c_str(), 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    av_dict_set(&options, "rw_timeout", "10000000", 0);  // microseconds, for addresses
    int result = avformat_open_input(&format, url.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and on
    // failure alike.
    av_dict_free(&options);
    if (result < 0) {
        engine::Log::Warning("Video: cannot open ", url, ": ", ErrorText(result));
        return false;
    }
    if ((result = avformat_find_stream_info(format, nullptr)) < 0) {
        engine::Log::Warning("Video: cannot read ", url, ": ", ErrorText(result));
        return false;
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) {
        if (type == AVMEDIA_TYPE_VIDEO) engine::Log::Warning("Video: no picture stream in ", url);
        return false;
    }
    stream = format->streams[index];
    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!codec || !packet || !frame || avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        (result = avcodec_open2(codec, decoder, nullptr)) < 0) {
        engine::Log::Warning("Video: cannot decode ", url, ": ", ErrorText(result));
        return false;
    }
    return true;
}

// Asks the decoder first and reads a packet only when it answers EAGAIN, because one packet may
// yield no frame or several. Packets of other streams are skipped. A failed read counts as the end
// of the input: the null packet starts the drain, and the remaining frames come out over the
// following calls until the decoder reports its end.
bool FfmpegInput::Receive() {
    for (;;) {
        const int got = avcodec_receive_frame(codec, frame);
        if (got == 0) return true;
        if (got != AVERROR(EAGAIN) || inputEnded) return false;
        const int read = av_read_frame(format, packet);
        if (read < 0) {
            inputEnded = true;
            avcodec_send_packet(codec, nullptr);  // drains the frames the decoder still holds
            continue;
        }
        if (packet->stream_index == stream->index) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
}

// A frame without any timestamp counts as time 0. With a time base of 1/90000, a stream start of
// 9000 and a timestamp of 99000, the result is 90000 / 90000 = 1 second.
double FfmpegInput::FrameTime() const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame->pts;
    if (pts == AV_NOPTS_VALUE) return 0;
    if (stream->start_time != AV_NOPTS_VALUE) pts -= stream->start_time;
    return static_cast<double>(pts) * av_q2d(stream->time_base);
}

}  // namespace media
