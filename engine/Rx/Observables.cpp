/*
 * Builds streams from steps scheduled at the wait update point. Each subscription gets its own
 * sink and its own step; the step pushes values into the sink and returns whether the sink is
 * done, and the sink's upstream disposable cancels the step.
 */
#include "engine/Rx/Observables.h"

namespace Engine::Observables {

namespace Detail {
Observable<long> Periodic(double period, bool realtime, bool repeat) {
    return Observable<long>([period, realtime, repeat](Observer<long> down) -> Disposable {
        auto& scheduler = FrameScheduler::Current();
        auto& loop = scheduler.Loop();
        auto sink = std::make_shared<Engine::Detail::Sink<long>>(std::move(down));
        struct Timing {
            double start;
            std::int64_t frame;
            bool inFrame;
            long next = 0;
        };
        auto timing = std::make_shared<Timing>(Timing{realtime ? loop.RealTime() : loop.Time(), loop.FrameCount(), loop.InFrame()});
        auto step = scheduler.Schedule(WaitPoint::WaitUpdate, [sink, timing, &loop, period, realtime, repeat] {
            if (sink->IsDone()) return true;
            // Only a subscription made inside a frame has to wait for a later frame number; one
            // made between frames may tick in the next frame that runs.
            if (timing->inFrame && loop.FrameCount() <= timing->frame) return false;
            double now = realtime ? loop.RealTime() : loop.Time();
            if (period <= 0) {
                sink->Next(timing->next++);
            } else {
                // Deadlines count from the start, not from the last tick, so lateness does not add
                // up. With start 10, period 0.5 and next 0, a frame at 11.2 delivers 0 (due 10.5)
                // and 1 (due 11.0), then waits for 11.5.
                while (!sink->IsDone() && now + FrameScheduler::TimeEpsilon >= timing->start + period * double(timing->next + 1)) {
                    sink->Next(timing->next++);
                    if (!repeat) break;
                }
            }
            if (!repeat && timing->next > 0) sink->Complete();
            return sink->IsDone();
        });
        sink->AddUpstream(MakeDisposable([step] { step.Cancel(); }));
        return sink->MakeHandle();
    });
}
}  // namespace Detail

Observable<Unit> EveryUpdate() {
    return Observable<Unit>([](Observer<Unit> down) -> Disposable {
        auto& scheduler = FrameScheduler::Current();
        auto sink = std::make_shared<Engine::Detail::Sink<Unit>>(std::move(down));
        auto step = scheduler.Schedule(WaitPoint::WaitUpdate, [sink] {
            sink->Next(Unit{});
            return sink->IsDone();
        });
        sink->AddUpstream(MakeDisposable([step] { step.Cancel(); }));
        return sink->MakeHandle();
    });
}

}  // namespace Engine::Observables
