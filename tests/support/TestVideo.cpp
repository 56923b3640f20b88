/*
 * Encodes a small Matroska file through FFmpeg: EncodeTestVideo opens one encoder per stream,
 * writes the header, feeds in the pictures and then the sound, and ends with the trailer. Each
 * step runs only if the ones before it succeeded, while the cleanup runs either way.
 * TestVideoLevel is both the source of the pictures and the value a test expects back.
 */
#include "tests/support/TestVideo.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace testsupport {
namespace {

// Owns the codec context alone; the stream belongs to the output context and is freed with it.
struct Encoder {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    ~Encoder() { avcodec_free_context(&codec); }
};

bool Open(AVFormatContext* output, Encoder& encoder, AVCodecID id, void (*configure)(AVCodecContext*, const TestVideoSpec&),
          const TestVideoSpec& spec) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return false;
    encoder.stream = avformat_new_stream(output, nullptr);
    encoder.codec = avcodec_alloc_context3(codec);
    if (!encoder.stream || !encoder.codec) return false;
    configure(encoder.codec, spec);
    // Has to be set before avcodec_open2, which is when the encoder decides where its headers go.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder.codec, codec, nullptr) < 0) return false;
    encoder.stream->time_base = encoder.codec->time_base;
    return avcodec_parameters_from_context(encoder.stream->codecpar, encoder.codec) >= 0;
}

// Sends `frame` (nullptr: the end) and writes every packet the encoder gives back.
bool Write(AVFormatContext* output, Encoder& encoder, AVFrame* frame) {
    if (avcodec_send_frame(encoder.codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    // One frame may yield no packet or several, so this drains until the encoder wants more input
    // or has ended. It goes on draining after a failed write but remembers the failure.
    while (avcodec_receive_packet(encoder.codec, packet) == 0) {
        // The muxer may change the stream's time base when it writes the header. Frame 3 at 1/10 s
        // becomes 300 if the stream counts in 1/1000 s.
        av_packet_rescale_ts(packet, encoder.codec->time_base, encoder.stream->time_base);
        packet->stream_index = encoder.stream->index;
        ok = ok && av_interleaved_write_frame(output, packet) >= 0;
    }
    av_packet_free(&packet);
    return ok;
}

void ConfigurePictures(AVCodecContext* codec, const TestVideoSpec& spec) {
    codec->width = spec.width;
    codec->height = spec.height;
    codec->time_base = {1, spec.framesPerSecond};
    codec->framerate = {spec.framesPerSecond, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = 5;
    codec->bit_rate = 400000;
}

void ConfigureSound(AVCodecContext* codec, const TestVideoSpec&) {
    codec->sample_rate = 44100;
    codec->sample_fmt = AV_SAMPLE_FMT_S16;
    codec->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    codec->time_base = {1, 44100};
}

bool WritePictures(AVFormatContext* output, Encoder& encoder, const TestVideoSpec& spec) {
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = spec.width;
    frame->height = spec.height;
    bool ok = av_frame_get_buffer(frame, 0) >= 0;
    // With 20 frames the first has level 20 and is stored as luma 33, and the last has level 220,
    // stored as 204.
    for (int i = 0; ok && i < spec.frames; ++i) {
        // The encoder may still hold the previous frame's buffer; this gives the frame a buffer of
        // its own before it is painted over.
        ok = av_frame_make_writable(frame) >= 0;
        // Full-range grey written as limited-range luma, flat chroma.
        const int luma = 16 + TestVideoLevel(i, spec.frames) * 219 / 255;
        for (int y = 0; y < spec.height; ++y) std::fill_n(frame->data[0] + y * frame->linesize[0], spec.width, luma);
        // In YUV420P the two colour planes have half the width and height, and 128 means no
        // colour.
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < spec.height / 2; ++y)
                std::fill_n(frame->data[plane] + y * frame->linesize[plane], spec.width / 2, 128);
        frame->pts = i;
        ok = ok && Write(output, encoder, frame);
    }
    av_frame_free(&frame);
    // The null frame flushes packets the encoder still holds back.
    return ok && Write(output, encoder, nullptr);
}

bool WriteSound(AVFormatContext* output, Encoder& encoder, const TestVideoSpec& spec) {
    constexpr int kChunk = 1024;
    // As long as the pictures: 20 frames at 10 per second make 88200 samples, sent as 86 full
    // chunks and a last one of 136.
    const int total = 44100 * spec.frames / spec.framesPerSecond;
    AVFrame* frame = av_frame_alloc();
    bool ok = true;
    for (int at = 0; ok && at < total; at += kChunk) {
        // Unref clears the fields as well as the buffer, so format, layout and rate are set again
        // for each chunk.
        av_frame_unref(frame);
        frame->format = AV_SAMPLE_FMT_S16;
        frame->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
        frame->sample_rate = 44100;
        frame->nb_samples = std::min(kChunk, total - at);
        ok = av_frame_get_buffer(frame, 0) >= 0;
        auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; ok && i < frame->nb_samples; ++i)
            samples[2 * i] = samples[2 * i + 1] =
                static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * (at + i) / 44100.0));
        // Counted in samples, matching the sound encoder's time base of 1/44100.
        frame->pts = at;
        ok = ok && Write(output, encoder, frame);
    }
    av_frame_free(&frame);
    return ok && Write(output, encoder, nullptr);
}

}  // namespace

// Rises from 20 to 220 in whole steps: of 20 frames, index 1 has level 30. The max keeps a
// one-frame video from dividing by zero.
int TestVideoLevel(int index, int frames) { return 20 + index * 200 / std::max(frames - 1, 1); }

bool EncodeTestVideo(const std::filesystem::path& file, const TestVideoSpec& spec) {
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, "matroska", file.c_str()) < 0) return false;
    Encoder pictures, sound;
    // Both streams have to exist before the header is written, since it describes them.
    bool ok = Open(output, pictures, AV_CODEC_ID_MPEG4, ConfigurePictures, spec) &&
              (!spec.withSound || Open(output, sound, AV_CODEC_ID_PCM_S16LE, ConfigureSound, spec)) &&
              avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(output, nullptr) >= 0;
    // All pictures go in before any sound; the interleaving writer buffers packets to order them
    // by time.
    ok = ok && WritePictures(output, pictures, spec) && (!spec.withSound || WriteSound(output, sound, spec));
    ok = ok && av_write_trailer(output) >= 0;
    // The file is closed before the context that holds its handle is freed. A failed run can leave
    // a partial file behind.
    avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}

}  // namespace testsupport
