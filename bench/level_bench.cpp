// The real level scene in the middle of a drag: the game's assets and scenes, Level12
// opened after the start scene has brought up the run-wide parts (as the end-to-end
// tests open their levels), every kind's solution but the last
// drawn with scripted touches, and the last one held halfway. Each measured frame
// moves the finger one cell on or back along that solution, so the frame pays for the
// path change, the piece tweens and the redraw, as a player's drag does.
// On the null back end (the game's own CPU work) and on SDL's software renderer
// (offscreen video), at 540×960 and at 1080×1920; for Level12 and for the largest
// shipped field ("level" -1; its name is the benchmark's label).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Render/Camera.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Localization/LocalizationSettings.h"
#include "game/Boot/GameLoader.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/Save/SaveService.h"

using namespace Engine;

namespace {

constexpr int Level12 = 11;
constexpr int Largest = -1;  // the shipped level with the most cells (then animals)

int LargestLevel(const Quorvel::Data::Configs::LevelsConfig& levels) {
    int best = 0;
    auto size = [&](int i) {
        auto* l = levels.GetLevelByIndex(i);
        return std::pair{l->Width() * l->Height(), l->Animals().size()};
    };
    for (int i = 1; i < static_cast<int>(levels.Levels().size()); ++i)
        if (size(i) > size(best)) best = i;
    return best;
}

std::unique_ptr<IRenderBackend> MakeBackend(bool software, Vector2Int size) {
    if (!software) return std::make_unique<NullRenderBackend>(size);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return std::make_unique<SdlRenderBackend>(SdlRenderBackend::Options::Hidden(size.x, size.y));
}

struct MidDrag {
    Testing::EngineFixture fx;
    std::unique_ptr<ScriptedTouchSource> touches;
    Quorvel::Field::FieldView* field = nullptr;
    const std::vector<Vector2Int>* last = nullptr;
    std::size_t middle = 0;
    bool ok = false;
    std::string error;
    std::filesystem::path data;

    ~MidDrag() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    Vector2 ScreenOf(Vector2Int cell) const { return Camera::Main()->WorldToScreenPoint(field->GetPosition(cell)).XY(); }

    std::string levelName;

    MidDrag(bool software, Vector2Int size, int levelIndex) {
        data = std::filesystem::temp_directory_path() / ("quorvel-level-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            // A player who has accepted the policy: the start scene goes straight on.
            Quorvel::Save::SaveService save;
            save.Write(Quorvel::Boot::GameLoader::AcceptedPolicyKey, true);
            save.Save();
        }
        Renderer::Current().SetBackend(MakeBackend(software, size));
        fx.LoadAssets();
        LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
        auto* level = levels.GetLevelByIndex(levelIndex == Largest ? LargestLevel(levels) : levelIndex);
        levelName = level->Name();
        auto& current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
        fx.Scenes().LoadScene("Start");
        for (int i = 0; i < 600 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
        current.ChangeLevel(*level);
        fx.Scenes().LoadScene(level->SceneName());
        fx.Steps(3);
        auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
        if (fx.Scenes().ActiveScene().Name() != "Level" || fields.size() != 1) {
            error = "the level scene did not open";
            return;
        }
        field = fields[0];
        touches = std::make_unique<ScriptedTouchSource>();
        const auto& animals = level->Animals();
        for (std::size_t k = 0; k + 1 < animals.size(); ++k) {
            const auto& solution = animals[k].Solution;
            touches->Down(1, ScreenOf(solution[0]));
            fx.Step();
            for (std::size_t i = 1; i < solution.size(); ++i) {
                touches->Move(1, ScreenOf(solution[i]));
                fx.Step();
            }
            touches->Up(1);
            fx.Step();
        }
        last = &animals.back().Solution;
        middle = last->size() / 2;
        if (middle < 1) {
            error = "the last solution is too short to drag back and forth";
            return;
        }
        touches->Down(1, ScreenOf((*last)[0]));
        fx.Step();
        for (std::size_t i = 1; i <= middle; ++i) {
            touches->Move(1, ScreenOf((*last)[i]));
            fx.Step();
        }
        fx.Steps(30);  // the pieces drawn so far settle; rasters made
        ok = true;
    }
};

void BM_Level12MidDrag(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    const Vector2Int size{int(state.range(1)), int(state.range(2))};
    MidDrag drag(software, size, int(state.range(3)));
    if (!drag.ok) {
        state.SkipWithError(drag.error.c_str());
        return;
    }
    state.SetLabel(drag.levelName);
    bool back = true;
    for (auto _ : state) {
        drag.touches->Move(1, drag.ScreenOf((*drag.last)[back ? drag.middle - 1 : drag.middle]));
        back = !back;
        drag.fx.Step();
    }
    state.counters["items"] = Renderer::Current().LastStats().items;
    state.counters["drawCalls"] = Renderer::Current().LastStats().drawCalls;
    state.counters["rasters"] = static_cast<double>(Renderer::Current().RasterCount());
    state.counters["variants"] = static_cast<double>(Renderer::Current().VariantCount());
}
BENCHMARK(BM_Level12MidDrag)
    ->ArgNames({"software", "w", "h", "level"})
    ->Args({0, 540, 960, Level12})
    ->Args({0, 1080, 1920, Level12})
    ->Args({1, 540, 960, Level12})
    ->Args({1, 1080, 1920, Level12})
    ->Args({0, 540, 960, Largest})
    ->Args({0, 1080, 1920, Largest})
    ->Args({1, 540, 960, Largest})
    ->Args({1, 1080, 1920, Largest})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
