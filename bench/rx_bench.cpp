// Stream emission cost: one Subject value delivered to 10 subscribers.
#include <benchmark/benchmark.h>

#include "engine/Rx/Rx.h"

static void BM_SubjectEmitTo10Subscribers(benchmark::State& state) {
    Engine::Subject<int> subject;
    long sum = 0;
    for (int i = 0; i < 10; ++i) (void)subject.Subscribe([&sum](int v) { sum += v; });
    int v = 0;
    for (auto _ : state) {
        subject.OnNext(++v);
    }
    benchmark::DoNotOptimize(sum);
    // One emission is one item, although it makes ten calls.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubjectEmitTo10Subscribers);

static void BM_PropertyThroughOperatorsTo10Subscribers(benchmark::State& state) {
    Engine::ReactiveProperty<int> property(0);
    long sum = 0;
    // Each subscriber has its own Where and Select, so one assignment runs ten filters and ten
    // mappings: the value 3 adds 6 ten times, 60 in all.
    for (int i = 0; i < 10; ++i)
        (void)property.AsObservable().Where([](int x) { return x >= 0; }).Select([](int x) { return x * 2; }).Subscribe([&sum](int x) { sum += x; });
    int v = 0;
    for (auto _ : state) {
        // Counting up from the initial 0 makes each assignment a real change, so even a property
        // that skips equal values emits.
        property = ++v;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PropertyThroughOperatorsTo10Subscribers);

BENCHMARK_MAIN();
