#pragma once
// The wall clock the main loop runs by: the steady clock of the machine in the game, a clock moved by
// hand in tests.
namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since some fixed moment.
    virtual double Now() = 0;
    // Returns once Now() has reached `seconds`.
    virtual void SleepUntil(double seconds) = 0;

    // The machine's steady clock.
    static WallClock& Steady();
};

}  // namespace engine
