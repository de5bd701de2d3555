// 1,000 coroutines waiting on Delay, all resumed in one frame.
#include <benchmark/benchmark.h>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/Tasks.h"

namespace {
// The counter is written after the wait ends, so whatever it points to must outlive the pending
// coroutine.
Engine::Task<> Waiter(int* resumed) {
    co_await Engine::Delay(10);
    ++*resumed;
}
}  // namespace

static void BM_Resume1000PendingDelays(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::FrameLoop loop(clock);
    int resumed = 0;
    for (auto _ : state) {
        // Starting the waiters is kept off the clock, so only the advance and the resuming frame
        // are measured.
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i) Waiter(&resumed).Forget();
        state.ResumeTiming();
        // The step has to cover the whole wait; if any delay were still pending after the frame,
        // the count check below would fail.
        clock.Advance(0.02);
        loop.RunFrame();  // every delay is due: 1,000 resumptions
    }
    if (resumed != 1000 * static_cast<int>(state.iterations())) state.SkipWithError("not every waiter resumed");
    // Rate plus invert yields elapsed time divided by delays: 50 microseconds per iteration over
    // 1,000 delays shows as 50n.
    state.counters["ns_per_delay"] =
        benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume1000PendingDelays)->Unit(benchmark::kMicrosecond);

static void BM_StartAndResume1000Delays(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::FrameLoop loop(clock);
    int resumed = 0;
    for (auto _ : state) {
        // Unlike the benchmark above, creation is inside the timed region, so the result includes
        // the cost of starting each coroutine.
        for (int i = 0; i < 1000; ++i) Waiter(&resumed).Forget();
        clock.Advance(0.02);
        loop.RunFrame();
    }
    state.counters["ns_per_delay"] =
        benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndResume1000Delays)->Unit(benchmark::kMicrosecond);

static void BM_FrameWith1000PendingDelays(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::FrameLoop loop(clock);
    int resumed = 0;
    // Started once, outside the timed loop: the same 1,000 waits stay pending through every
    // iteration.
    for (int i = 0; i < 1000; ++i) Waiter(&resumed).Forget();
    for (auto _ : state) {
        loop.RunFrame();  // the clock stands still: nothing is due, every wait is polled
    }
}
BENCHMARK(BM_FrameWith1000PendingDelays)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
