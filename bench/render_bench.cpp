// One frame of a full field at 1080×1920: 10×12 cells, each with its base, highlight and
// a path piece drawn through the reveal material, animals of four parts in sorting
// groups, homes, field objects and UI-sized sprites: 600 sprites in all. Once with
// SDL's software renderer (offscreen video) and once with the null back end; and the
// update plus draw-list building alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/SortingGroup.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"
#include "engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

constexpr double FrameBudgetMs = 1000.0 / 60.0;

// The constructor builds the whole field, and the count adds up as 360 for the cells, 80 for
// animals, 6 homes and 34 objects, which makes 480; UI sprites fill the remaining 120.
struct Scene {
    Testing::EngineFixture fx;
    int sprites = 0;

    // The first request for an id reads its SVG and stores it under that id; later requests find
    // it there, so all users of a picture share one Sprite.
    Sprite* Load(const std::string& id) {
        if (auto* s = fx.Assets().Find<Sprite>(id)) return s;
        auto file = std::filesystem::path(QUORVEL_ASSETS_DIR) / (id + ".svg");
        return &fx.Assets().Add(id, SpriteLoader::LoadFile(file));
    }
    // Every sprite has to be made here, because the count raised below is what ends the UI loop in
    // the constructor. The renderer is returned so that the caller can set its colour or material.
    SpriteRenderer& Add(SceneObject* parent, const std::string& sprite, const char* layer, int order, Vector3 pos,
                        float scale = 1, float rotation = 0) {
        auto obj = SceneObject::Create("S", parent);
        obj->GetTransform().SetLocalPosition(pos);
        obj->GetTransform().SetLocalScale({scale, scale, 1});
        obj->GetTransform().SetLocalRotation(rotation);
        auto& r = obj->AddComponent<SpriteRenderer>();
        r.SetSprite(Load(sprite));
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        ++sprites;
        return r;
    }

    explicit Scene(std::unique_ptr<IRenderBackend> backend) {
        Renderer::Current().SetBackend(std::move(backend));
        auto cam = SceneObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        // The 15 is the width in view: the size comes to 13.33, and as half the view's height that
        // gives a half width of 7.5 at 1080:1920, leaving 2.5 units on either side of the ten
        // columns.
        cam->AddComponent<Camera>().SetOrthographicSize(1920.f / 1080.f * (12 + 3) * 0.5f);

        auto field = SceneObject::Create("Field");
        const int W = 10, H = 12;
        const char* pieces[] = {"sprites/field/path_half", "sprites/field/path_straight", "sprites/field/path_turn"};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                auto cell = SceneObject::Create("Cell", field.Get());
                // Centres the grid on the field's origin: x runs from -4.5 to 4.5 and y from -5.5
                // to 5.5.
                cell->GetTransform().SetLocalPosition({x + 0.5f - W / 2.f, y + 0.5f - H / 2.f, 0});
                Add(cell.Get(), "sprites/field/cell", "Field", 0, {});
                Add(cell.Get(), "sprites/field/cell_highlight", "Field", 1, {}).SetColor({0.9f, 0.5f, 0.3f, 0.8f});
                // Piece, angle and reveal values vary by cell so that neighbours differ. Cell (1,
                // 1) gets path_turn at 0 degrees, progress 0.75, reversed; _IsTurn is 1 exactly
                // where the index picks path_turn.
                auto& piece = Add(cell.Get(), pieces[(x + y) % 3], "Paths", 0, {}, 1, float(((x * 7 + y) % 4) * 90));
                piece.GetMaterial().SetName("PathReveal");
                piece.SetFloat("_Progress", ((x + y) % 4 + 1) * 0.25f);
                piece.SetInt("_IsReversed", x % 2);
                piece.SetInt("_IsTurn", (x + y) % 3 == 2 ? 1 : 0);
                piece.SetColor({0.3f, 0.6f, 0.9f, 1});
            }
        const char* kinds[] = {"cat", "bunny", "chick", "frog", "pig", "sheep"};
        for (int i = 0; i < 20; ++i) {  // 80 sprites
            auto animal = SceneObject::Create("Animal", field.Get());
            animal->GetTransform().SetLocalPosition({(i % 10) + 0.5f - 5, (i / 10) * 5 + 0.5f - 6, 0});
            // Every fourth animal, five of the twenty, goes to HiddenAnimals. The group carries
            // the layer, while the four parts use Default and orders 0 to 3 among themselves.
            animal->AddComponent<SortingGroup>().SetSortingLayerName(i % 4 ? "Animals" : "HiddenAnimals");
            std::string k = std::string("sprites/animals/") + kinds[i % 6];
            Add(animal.Get(), k + "_body", "Default", 0, {});
            Add(animal.Get(), k + "_head", "Default", 1, {0, 0.2f, 0});
            Add(animal.Get(), k + "_ears", "Default", 2, {0, 0.3f, 0});
            Add(animal.Get(), k + "_eyes", "Default", 3, {0, 0.2f, 0});
        }
        for (int i = 0; i < 6; ++i)  // homes
            Add(field.Get(), std::string("sprites/homes/") + kinds[i] + "_home", "Objects", 0, {i * 1.5f - 4, 5.5f, 0});
        const char* objects[] = {"rock", "pond", "fence", "bridge", "portal", "apple", "carrot", "outline"};
        // Rows of ten, three units apart from y = -4.5; the fourth row holds only four. Indices 3,
        // 11, 19 and 27 are bridges and go to their own layer.
        for (int i = 0; i < 34; ++i)
            Add(field.Get(), std::string("sprites/objects/") + objects[i % 8], i % 8 == 3 ? "Bridges" : "Objects", 0,
                {(i % 10) + 0.5f - 5, (i / 10) * 3 - 4.5f, 0});
        auto ui = SceneObject::Create("UI");
        while (sprites < 600) {  // UI-sized: buttons, panels and icons
            // Taken before Add raises the count, so i runs from 480 to 599. Positions repeat every
            // 30, which stacks the sprites four deep, with orders that differ within a stack.
            int i = sprites;
            Add(ui.Get(), i % 2 ? "sprites/field/cell" : "sprites/objects/outline", "UI", i % 7,
                {float(i % 6) * 1.8f - 4.5f, float((i / 6) % 5) * 1.2f - 9.5f, 0}, i % 3 ? 1.6f : 0.6f);
        }
        fx.Step();  // first frame: rasters made, caches warm
    }
};

// The final 0 leaves a driver already named in the environment in place.
void SetOffscreen() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

std::unique_ptr<IRenderBackend> Software() {
    // SDL reads the variable when its video starts, so it is set before the back end is
    // constructed.
    SetOffscreen();
    auto o = SdlRenderBackend::Options::Hidden(1080, 1920);
    return std::make_unique<SdlRenderBackend>(o);
}


void BM_Frame_Software(benchmark::State& state) {
    Scene scene(Software());
    for (auto _ : state) scene.fx.Step();
    state.counters["sprites"] = scene.sprites;
    // Taken from the last frame's statistics, not summed over the iterations.
    state.counters["drawCalls"] = Renderer::Current().LastStats().drawCalls;
}
BENCHMARK(BM_Frame_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene and size as the software run, so the gap between the two times is the cost of
// SDL's drawing.
void BM_Frame_Null(benchmark::State& state) {
    Scene scene(std::make_unique<NullRenderBackend>(Vector2Int{1080, 1920}));
    for (auto _ : state) scene.fx.Step();
    state.counters["sprites"] = scene.sprites;
    state.counters["drawCalls"] = Renderer::Current().LastStats().drawCalls;
}
BENCHMARK(BM_Frame_Null)->Unit(benchmark::kMicrosecond);

void BM_DrawListOnly(benchmark::State& state) {
    Scene scene(std::make_unique<NullRenderBackend>(Vector2Int{1080, 1920}));
    // No Step runs here, so the time leaves out the rest of the frame; using the size keeps the
    // result from being optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::Current().BuildDrawList().Size());
    state.counters["items"] = static_cast<double>(Renderer::Current().LastDrawList().Size());
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);

// Writes one frame of the software run for a look.
void BM_Screenshot(benchmark::State& state) {
    Scene scene(Software());
    auto file = std::filesystem::current_path() / "render_bench_frame.png";
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::Current().Screenshot(file));
}
// One fixed iteration, so the file is written once instead of being repeated to fill a minimum
// time.
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
