#pragma once
// Resumable routines: C++20 coroutines that the main loop resumes when what they wait for has come.
//   engine::Routine Blink() { while (true) { co_await engine::WaitForSeconds(0.5); Toggle(); } }
//   StartCoroutine(Blink());
// A routine runs synchronously up to its first wait when started, belongs to the component that
// started it, and is stopped with it. `co_await OtherRoutine()` starts the other routine under the
// same owner and resumes when it has finished.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/engine/Wait.h"

namespace engine {

struct RoutineState;
class Routine;

// Anything with `engine::Wait ToWait() const` can be awaited by a routine (requests, async loads).
template <class T>
concept Waitable = requires(const T& t) {
    { t.ToWait() } -> std::same_as<Wait>;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait wait;
        RoutineState* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        RoutineState* state;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<>);  // false when the child finished at once
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
        WaitAwaiter await_transform(Wait wait) { return {std::move(wait), state}; }
        template <Waitable W> WaitAwaiter await_transform(const W& waitable) { return {waitable.ToWait(), state}; }
        ChildAwaiter await_transform(Routine child) { return {child.Release(), state}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A started routine, as seen by its starter: stop it or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
