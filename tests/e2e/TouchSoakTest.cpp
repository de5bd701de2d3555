// The touch soak: random presses, drags, releases, cancels and second fingers on, near
// and off the field, across every shipped level on the real scenes, with SDL's
// offscreen video driver. After every frame no two paths share a non-bridge cell and
// no path holds more than its goal plus its collectables' bonus.
// QUORVEL_SOAK_EVENTS sets the number of touch events (default 20,000; `make soak`
// runs a million).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/SaveService.h"

namespace {

long SoakEvents() {
    const char* env = std::getenv("QUORVEL_SOAK_EVENTS");
    const long n = env && *env ? std::atol(env) : 20000;
    return n > 0 ? n : 20000;
}

// The first broken rule of the level's paths, or "".
std::string PathProblem(const Quorvel::Data::Entities::Level& level, const Quorvel::Field::FieldViewModel& presenter) {
    std::map<Engine::Vector2Int, int> uses;
    for (const auto& [kind, cells] : presenter.GetAllPaths())
        for (auto cell : cells)
            if (!presenter._state().IsBridge(cell) && ++uses[cell] > 1)
                return "two paths share the cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
    for (const auto& la : level.Animals())
        if (la.Goal > 0 && presenter.GetAnimalPathLength(la.Animal) > la.Goal + presenter.GetCollectablesBonus(la.Animal))
            return "a path grew past its goal plus bonus";
    return "";
}

TEST(TouchSoak, RandomTouchesOnEveryLevelKeepThePathRules) {
    const auto data = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "soak-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
    {
        Quorvel::Save::SaveService save;  // the policy accepted: the start scene goes straight on
        save.Write("AcceptedPolicy", true);
        save.Save();
    }
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig").Levels();
    auto& current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    fx.Scenes().LoadScene("Start");
    for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
    ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");

    Engine::Random::Seed(20261230);
    Engine::ScriptedTouchSource touches;
    const long total = SoakEvents();
    const long perLevel = std::max(1L, total / static_cast<long>(levels.size()));
    bool down[2] = {false, false};
    long events = 0, drawing = 0;
    for (std::size_t k = 0; events < total; k = (k + 1) % levels.size()) {
        const auto& level = *levels[k];
        current.ChangeLevel(level);
        fx.Scenes().LoadScene(level.SceneName());
        fx.Steps(240);  // past the in-level screen's intro, which holds the input
        auto* presenter = state.LevelField();
        ASSERT_NE(presenter, nullptr) << level.Name();
        auto* field = fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>();
        ASSERT_NE(field, nullptr);
        auto* camera = Engine::Camera::Main();
        // A point on a cell, beside it, or anywhere off the field.
        auto where = [&] {
            const Engine::Vector2Int cell{Engine::Random::Range(-1, level.Width() + 1), Engine::Random::Range(-1, level.Height() + 1)};
            Engine::Vector3 p = field->GetPosition(cell);
            p.x += Engine::Random::Range(-0.6f, 0.6f);
            p.y += Engine::Random::Range(-0.6f, 0.6f);
            if (Engine::Random::Range(0, 10) == 0) return Engine::Vector2(Engine::Random::Range(-50.f, 600.f), Engine::Random::Range(-50.f, 1000.f));
            return camera->WorldToScreenPoint(p).XY();
        };
        for (long e = 0; e < perLevel && events < total; ++e, ++events) {
            const int finger = Engine::Random::Range(0, 10) == 0 ? 1 : 0;
            const int id = finger + 1;
            switch (Engine::Random::Range(0, 8)) {
                case 0:
                case 1:
                    if (!down[finger]) touches.Down(id, where()), down[finger] = true;
                    else touches.Move(id, where());
                    break;
                case 2:
                case 3:
                case 4:
                    if (down[finger]) touches.Move(id, where());
                    break;
                case 5:
                case 6:
                    if (down[finger]) touches.Up(id, where()), down[finger] = false;
                    break;
                default:
                    if (down[finger]) touches.Cancel(id), down[finger] = false;
                    break;
            }
            fx.Step();
            const auto problem = PathProblem(level, *presenter);
            ASSERT_EQ(problem, "") << level.Name() << " after event " << events;
            for (const auto& [kind, cells] : presenter->GetAllPaths())
                if (cells.size() >= 2) {
                    ++drawing;
                    break;
                }
        }
        for (int f = 0; f < 2; ++f)
            if (down[f]) touches.Up(f + 1), down[f] = false;
        fx.Step();
    }
    // The touches really drew: some path held two cells or more on many frames.
    EXPECT_GT(drawing, total / 20);
}

}  // namespace
