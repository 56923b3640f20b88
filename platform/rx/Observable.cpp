/*
 * Turns two of the main loop's listener lists into streams of the frame count. The loop is looked
 * up at subscription, not when the stream is made, and must outlive the subscription, which refers
 * to its list directly.
 */
#include "platform/rx/Observable.h"

#include "platform/engine/MainLoop.h"

namespace rx {
namespace {

Observable<int64_t> FromLoopHook(engine::ListenerList<void()>& (*hook)(engine::MainLoop&)) {
    return Observable<int64_t>([hook](Observable<int64_t>::Sink sink) {
        engine::MainLoop& loop = engine::MainLoop::Current();
        auto& list = hook(loop);
        const auto id = list.Add([&loop, sink = std::move(sink)] { sink(loop.time().frameCount); });
        return Subscription([&list, id] { list.Remove(id); });
    });
}

}  // namespace

Observable<int64_t> EveryUpdate() {
    return FromLoopHook([](engine::MainLoop& loop) -> engine::ListenerList<void()>& { return loop.onUpdate; });
}

Observable<int64_t> EveryFixedUpdate() {
    return FromLoopHook([](engine::MainLoop& loop) -> engine::ListenerList<void()>& { return loop.onPhysicsStep; });
}

}  // namespace rx
