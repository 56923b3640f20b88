// Voice frames put back in order: held while a few later ones arrive and the playout has enough, given up as
// lost after that, late and repeated ones dropped, and the stream started over after a playout pause or a jump
// in the numbering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/VoiceJitterBuffer.h"

namespace {

using Playout = media::VoiceJitterBuffer::Playout;

struct Arrival {
    uint32_t sequence;
    Playout playout = Playout::Ample;
};

struct OrderCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::string played;  // per arrival "|", then each frame decoded: its sequence, or "~" for a concealed one
};

// The frames each arrival released, written as the case expects them.
std::string Play(const std::vector<Arrival>& arrivals) {
    media::VoiceJitterBuffer buffer;
    std::string played;
    for (const auto& arrival : arrivals) {
        const std::vector<uint8_t> packet{static_cast<uint8_t>(arrival.sequence & 0xff)};
        played += "|";
        for (const auto& step : buffer.Push(arrival.sequence, packet, arrival.playout))
            played += step.packet ? std::to_string(step.packet->at(0)) + " " : std::string("~ ");
    }
    return played;
}

class VoiceOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VoiceOrderTest, ReleasesFramesInOrder) { EXPECT_EQ(Play(GetParam().arrivals), GetParam().played); }

constexpr uint32_t kLast = 0xffffffff;

INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceOrderTest,
    ::testing::Values(
        OrderCase{"InOrder", {{5}, {6}, {7}}, "|5 |6 |7 "},
        OrderCase{"SwappedPairWaitsForTheEarlierOne", {{0}, {2}, {1}, {3}}, "|0 ||1 2 |3 "},
        OrderCase{"LostFrameConcealedAfterTwoLaterOnes", {{0}, {2}, {3}, {4}, {5}}, "|0 |||~ 2 3 4 |5 "},
        OrderCase{"TwoLostInARow", {{0}, {3}, {4}, {5}}, "|0 |||~ ~ 3 4 5 "},
        OrderCase{"LateAfterConcealmentDropped", {{0}, {2}, {3}, {4}, {1}, {5}}, "|0 |||~ 2 3 4 ||5 "},
        OrderCase{"RepeatedDropped", {{0}, {1}, {1}, {0}, {2}}, "|0 |1 |||2 "},
        OrderCase{"RepeatedWhileHeldKeptOnce", {{0}, {2}, {2}, {1}}, "|0 |||1 2 "},
        OrderCase{"NumbersWrapAround", {{kLast - 1}, {kLast}, {0}, {1}}, "|254 |255 |0 |1 "},
        OrderCase{"ReorderAcrossTheWrap", {{kLast - 1}, {0}, {kLast}, {1}}, "|254 ||255 0 |1 "},
        OrderCase{"LowPlayoutConcealsAtOnce", {{0}, {2, Playout::Low}, {4}, {5}, {6}}, "|0 |~ 2 |||~ 4 5 6 "},
        OrderCase{"AfterAPlayoutPauseStartsOverWithoutConcealment",
                  {{0}, {1}, {2, Playout::Idle}, {9, Playout::Idle}, {10}}, "|0 |1 |2 |9 |10 "},
        OrderCase{"PlayoutPauseDropsHeldFrames", {{0}, {2}, {5, Playout::Idle}, {6}}, "|0 ||5 |6 "},
        OrderCase{"FarJumpStartsOver", {{0}, {1}, {40}, {41}}, "|0 |1 |40 |41 "},
        OrderCase{"FarBehindMeansTheSpeakerStartedAgain", {{1000}, {1001}, {3}, {4}}, "|232 |233 |3 |4 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
