#pragma once
// Decides which captured frames are sent: a frame at or above the speech level opens the gate, and it stays
// open for a short hang-over after the level falls, so the quiet ends of words are not cut off. Below that,
// nothing passes.
namespace media {

class SilenceGate {
public:
    static constexpr int kHangoverFrames = 5;  // 100 ms of 20 ms frames

    explicit SilenceGate(float speechLevel) : speechLevel_(speechLevel) {}
    bool Pass(float level);
    void Reset() { hangover_ = 0; }

private:
    float speechLevel_;
    int hangover_ = 0;
};

}  // namespace media
