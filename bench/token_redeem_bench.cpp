// What redeeming a single-use voice or chat token costs as the tokens presented before it pile up: with 4,000 to
// 64,000 presented and not yet expired, one more is issued and redeemed per iteration. The cost should stay flat
// (the signature check, a hash lookup, a heap push), not grow with the tokens already kept.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/net/chat/ChatTokens.h"
#include "platform/net/voice/VoiceTokens.h"

namespace {

using Clock = net::TokenSigner::Clock;

void BM_RedeemAVoiceToken(benchmark::State& state) {
    net::VoiceTokens tokens;
    Clock::time_point now{std::chrono::hours(1)};
    const net::VoiceTokens::Claims claims{net::VoiceTokens::Purpose::Connect, "0123456789abcdef", "Quiz_Spring_1",
                                          "Quiz_Spring_1"};
    for (int64_t i = 0; i < state.range(0); ++i) tokens.Redeem(tokens.Issue(claims, now), now);
    for (auto _ : state) benchmark::DoNotOptimize(tokens.Redeem(tokens.Issue(claims, now), now));
    state.counters["kept"] = static_cast<double>(tokens.Remembered());
}
BENCHMARK(BM_RedeemAVoiceToken)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

void BM_RedeemAChatToken(benchmark::State& state) {
    net::ChatTokens tokens;
    Clock::time_point now{std::chrono::hours(1)};
    for (int64_t i = 0; i < state.range(0); ++i) tokens.Redeem(tokens.Issue("0123456789abcdef", now), now);
    for (auto _ : state) benchmark::DoNotOptimize(tokens.Redeem(tokens.Issue("0123456789abcdef", now), now));
    state.counters["kept"] = static_cast<double>(tokens.Remembered());
}
BENCHMARK(BM_RedeemAChatToken)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Tokens issued 1 ms apart while the clock moves on: the expired ones are forgotten as new ones come, so what is
// kept stays at one lifetime's worth (90,000 here) however long it runs.
void BM_RedeemWhileTheOldestExpire(benchmark::State& state) {
    net::VoiceTokens tokens;
    Clock::time_point now{std::chrono::hours(1)};
    const net::VoiceTokens::Claims claims{net::VoiceTokens::Purpose::Login, "0123456789abcdef", "Quiz_Spring_1", "Ann"};
    for (auto _ : state) {
        now += std::chrono::milliseconds(1);
        benchmark::DoNotOptimize(tokens.Redeem(tokens.Issue(claims, now), now));
    }
    state.counters["kept"] = static_cast<double>(tokens.Remembered());
}
BENCHMARK(BM_RedeemWhileTheOldestExpire)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
