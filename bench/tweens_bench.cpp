// One frame of 1,000 running tweens (the whole frame loop, tween phase included).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Tweens/Tweens.h"

static void BM_FrameOf1000Tweens(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::FrameLoop loop(clock);
    const int count = static_cast<int>(state.range(0));
    // Sized once up front because the tween lambdas keep raw pointers to the elements; growing the
    // vector later would leave them dangling.
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        float* v = &values[i];
        // One pass lasts 1.0, about 60 frames of 1/60, so looping is what keeps the tweens running
        // however many iterations the benchmark picks.
        Engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.0)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    // One untimed frame comes first, so work done only on a tween's first update stays out of the
    // measurement.
    loop.RunFrame();
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(values.data());
    // Gives time per tween rather than per frame: the total is iterations times count, and the
    // inverted rate divides elapsed time by it.
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_FrameOf1000TweensInSequences(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::FrameLoop loop(clock);
    std::vector<float> values(1000);
    // Each sequence takes two neighbouring values, so 1,000 values make 500 sequences.
    for (int i = 0; i < 1000; i += 2) {
        float* a = &values[i];
        float* b = &values[i + 1];
        Engine::Tweens::CreateSequence()
            .Append(Engine::Tweens::To<float>([a] { return *a; }, [a](float x) { *a = x; }, 1.f, 1.0))
            .Join(Engine::Tweens::To<float>([b] { return *b; }, [b](float x) { *b = x; }, 1.f, 0.5))
            .AppendCallback([] {})
            .SetLoops(-1);
    }
    loop.RunFrame();
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FrameOf1000TweensInSequences)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
