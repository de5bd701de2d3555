// The path model under load: one move on a crowded 15x15 field, and the replay of
// the largest shipped level's solutions. Both report the time per move.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Core/Testing/EngineFixture.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Data/Entities/LevelBuilder.h"
#include "game/Field/FieldState.h"
#include "game/Field/LevelPaths.h"

namespace {

using namespace Quorvel;
using namespace Quorvel::Data::Entities;
using Engine::Vector2Int;

// Eight kinds on 15x15, each a snake over two rows (the last one over one): paths of
// 30 cells, length goals that make every move count the collectables' bonus, and a
// collectable, a fence and a bridge per kind.
struct CrowdedField {
    std::vector<std::unique_ptr<Animal>> kinds;
    CollectableItem apple;
    Fence fence{FenceSide::Top};
    Bridge bridge;
    std::unique_ptr<Level> level;
    std::vector<std::vector<Vector2Int>> snakes;

    CrowdedField() {
        LevelBuilder builder(15, 15);
        for (int k = 0; k < 8; ++k) {
            kinds.push_back(std::make_unique<Animal>());
            std::vector<Vector2Int> snake;
            for (int x = 0; x < 15; ++x) snake.push_back({x, 2 * k});
            if (k < 7)
                for (int x = 14; x >= 0; --x) snake.push_back({x, 2 * k + 1});
            builder.AddAnimal({kinds.back().get(), 40, snake.back(), {snake.front()}, snake});
            builder.AddCollectable({&apple, snake[5], 1});
            builder.AddBridge({&bridge, snake[9]});
            if (k < 7) builder.AddFence({&fence, {0, 2 * k + 1}});  // between this kind and the next
            snakes.push_back(std::move(snake));
        }
        builder.UseAnimalsGoals(true);
        level = builder.Build();
    }
};

void BM_MoveOnCrowdedField(benchmark::State& state) {
    CrowdedField field;
    Field::FieldState fieldState(*field.level);
    Field::LevelPaths paths(*field.level, fieldState);
    // Listeners as in a level scene: the level state, the views, the empty-cells check.
    std::vector<Engine::Disposable> subs;
    int seen = 0;
    subs.push_back(paths.PathChanged().Subscribe([&](const Field::LevelPaths::PathEvent&) { ++seen; }));
    subs.push_back(paths.PathCompleted().Subscribe([&](const Field::LevelPaths::PathEvent&) { ++seen; }));
    subs.push_back(paths.CellAddedToPath().Subscribe([&](const Field::CellAddedEventArgs&) { ++seen; }));
    // Every path drawn up to two cells before its home.
    for (const auto& snake : field.snakes) {
        paths.ProcessPath(snake.front());
        for (std::size_t i = 1; i + 2 < snake.size(); ++i) paths.TryProcessPathPosition(snake[i]);
        paths.HandlePathProcess();
    }
    const auto& snake = field.snakes[3];
    auto last = snake[snake.size() - 3], next = snake[snake.size() - 2];
    paths.ProcessPath(last);
    for (auto _ : state) {
        paths.TryProcessPathPosition(next);  // appends, then checks every other path
        paths.TryProcessPathPosition(last);  // cuts back
    }
    paths.HandlePathProcess();
    benchmark::DoNotOptimize(seen);
    for (auto& s : subs) s->Dispose();
    state.counters["per_move"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveOnCrowdedField);

void BM_ReplayLargestLevel(benchmark::State& state) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    const Level* largest = nullptr;
    for (const auto* level : engine.Assets().All<Level>())
        if (!largest || level->Width() * level->Height() > largest->Width() * largest->Height()) largest = level;
    if (!largest) {
        state.SkipWithError("no levels");
        return;
    }
    Field::FieldState fieldState(*largest);
    Field::LevelPaths paths(*largest, fieldState);
    int moves = 0;
    for (const auto& la : largest->Animals()) moves += static_cast<int>(la.Solution.size()) - 1;
    for (auto _ : state) {
        for (const auto& la : largest->Animals()) {
            paths.ProcessPath(la.Solution.front());
            for (std::size_t i = 1; i < la.Solution.size(); ++i) paths.TryProcessPathPosition(la.Solution[i]);
            paths.HandlePathProcess();
        }
        benchmark::DoNotOptimize(paths.AllPathsAreCompleted());
        for (const auto& la : largest->Animals()) paths.ResetAnimalPath(la.Animal);
    }
    state.SetLabel(largest->Name());
    state.counters["per_move"] =
        benchmark::Counter(moves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayLargestLevel);

}  // namespace

BENCHMARK_MAIN();
