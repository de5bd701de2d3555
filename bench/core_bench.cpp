// The per-frame cost of the component walk and the cost of building a template.
#include <benchmark/benchmark.h>

#include "engine/Core/Core.h"
#include "engine/Core/Testing/EngineFixture.h"

namespace {

struct Spinner : Engine::Component {
    float angle = 0;
    void Update() override { angle += 1; }
};

void BM_UpdateWalk(benchmark::State& state) {
    Engine::Testing::EngineFixture engine;
    for (int i = 0; i < state.range(0); ++i) Engine::SceneObject::Create("O")->AddComponent<Spinner>();
    // One step before timing keeps the new components' first-frame work out of the figure.
    engine.Step();
    for (auto _ : state) engine.Step();
    // Counted per component, not per frame: 50 iterations over 1000 objects report 50000 items, so
    // the two sizes compare by rate.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateWalk)->Arg(1000)->Arg(10000);

struct Cellish : Engine::Component {
    float scale = 1;
    Engine::Ref<Engine::SceneObject> base;
    void BindFields(Engine::FieldBinder& f) override {
        f.Field("scale", scale);
        f.Field("base", base);
    }
};

void BM_InstantiateTemplate(benchmark::State& state) {
    Engine::Testing::EngineFixture engine;
    // The template text names its component by this string, so the type is registered before the
    // text is loaded.
    Engine::TypeRegistry::Instance().RegisterComponent<Cellish>("BenchCellish");
    auto* t = engine.Assets().LoadFromString("templates/BenchCell", R"({ "type": "Template", "root": {
        "name": "Cell", "components": [ { "type": "BenchCellish", "scale": 0.8, "base": "#Base" } ],
        "children": [ { "name": "Base", "children": [ { "name": "Highlight", "active": false } ] } ] } })");
    auto& tmpl = dynamic_cast<Engine::Template&>(*t);
    auto parent = Engine::SceneObject::Create("Field");
    for (auto _ : state) {
        auto cell = Engine::Instantiate(tmpl, parent.Get());
        benchmark::DoNotOptimize(cell);
        // Removal and one step stay inside the timed loop: the figure covers more than the
        // copying, and copies do not pile up under Field.
        Engine::Destroy(*cell);
        engine.Step();
    }
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace

BENCHMARK_MAIN();
