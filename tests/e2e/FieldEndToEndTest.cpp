// Each starter level on the real scenes and assets, with SDL's offscreen video driver:
// the start scene hands over to the level scene, every kind's solution is drawn with
// scripted touches on the cells' screen positions, the level's win check must pass
// the level once the last path completes, the field must show every path, and the animals
// must run home until the running-complete stream fires.
// Screenshots of a drag, the solved field and the run go to the test output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "tests/e2e/ButtonTutorialTap.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/BridgeView.h"
#include "game/Field/CellView.h"
#include "game/Field/FieldAnimals.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/Field/PositionProvider.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "game/Save/SaveService.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

std::filesystem::path OutputDir() {
    auto dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e";
    std::filesystem::create_directories(dir);
    return dir;
}

class FieldEndToEnd : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const auto data = OutputDir() / ("data-" + std::to_string(GetParam()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            // A player who has accepted the policy: the start scene goes straight on.
            Quorvel::Save::SaveService save;
            save.Write("AcceptedPolicy", true);
            // The hint booster unlocked with none held, so a button tutorial's button shows.
            save.Write("AvailableBoosters", std::vector<int>{0});
            save.Save();
        }
        auto options = Engine::SdlRenderBackend::Options::Hidden(540, 960);
        Engine::Renderer::Current().SetBackend(std::make_unique<Engine::SdlRenderBackend>(options));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    }

    Engine::Vector2 ScreenOf(Engine::Vector2Int cell) const {
        auto* camera = Engine::Camera::Main();
        return camera->WorldToScreenPoint(field->GetPosition(cell)).XY();
    }

    void Shot(const std::string& name) {
        EXPECT_TRUE(Engine::Renderer::Current().Screenshot(OutputDir() / (level->Name() + "_" + name + ".png")));
    }

    Engine::Testing::EngineFixture fx;
    const Quorvel::Data::Entities::Level* level = nullptr;
    Quorvel::Field::FieldView* field = nullptr;
};

TEST_P(FieldEndToEnd, EverySolutionDrawnByTouchCompletesTheFieldAndTheAnimalsRunHome) {
    auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    if (GetParam() >= static_cast<int>(levels.Levels().size())) GTEST_SKIP() << "no such level";
    level = levels.GetLevelByIndex(GetParam());
    auto& current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    for (const auto& error : fx.Assets().Errors()) ADD_FAILURE() << error;

    // The start scene brings up the run-wide parts and the first level; ours replaces it.
    fx.Scenes().LoadScene("Start");
    for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
    ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
    current.ChangeLevel(*level);
    fx.Scenes().LoadScene(level->SceneName());
    fx.Steps(3);
    ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
    auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
    ASSERT_EQ(fields.size(), 1u);
    field = fields[0];
    ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Started);
    auto* presenter = state.LevelField();
    ASSERT_NE(presenter, nullptr);
    // A level with a timer or animal goals holds the field until its intro has ended.
    auto& interaction = dynamic_cast<Quorvel::Input::InteractionService&>(
        *fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get());
    auto& tutorials = fx.Assets().Get<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider");
    for (int frame = 0; interaction.IsLocked() && frame < 5 * 60; ++frame) {
        Quorvel::Testing::TapTheButtonTutorialsTarget(fx.Scenes().ActiveScene(), tutorials);
        fx.Step();
    }
    ASSERT_FALSE(interaction.IsLocked()) << level->Name();

    bool finished = false;
    auto subscription = state.AnimalsFinishedRunning().Subscribe([&](const Engine::Unit&) { finished = true; });

    auto pause = fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get();
    Engine::ScriptedTouchSource touches;
    const auto& animals = level->Animals();
    for (std::size_t k = 0; k < animals.size(); ++k) {
        const auto& solution = animals[k].Solution;
        ASSERT_FALSE(solution.empty());
        touches.Down(1, ScreenOf(solution[0]));
        fx.Step();
        for (std::size_t i = 1; i < solution.size(); ++i) {
            touches.Move(1, ScreenOf(solution[i]));
            fx.Step();
            if (k + 1 == animals.size() && i == solution.size() / 2) {
                fx.Steps(6);  // let the pieces draw on
                Shot("drag");
            }
        }
        // The last path's completion passes the level and the run home begins at once; a pause
        // holds the animals on their cells while the solved field is looked at.
        if (k + 1 == animals.size()) pause->Pause();
        touches.Up(1);
        fx.Step();
    }
    // The level's own win check passed it, when the last path completed.
    ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Passed) << level->Name();
    fx.Steps(20);  // the piece tweens end

    // Every path is its kind's solution and the field shows it.
    std::set<Engine::Vector2Int> onPaths;
    for (const auto& la : animals) {
        EXPECT_TRUE(presenter->IsAnimalPathSame(la.Animal, la.Solution)) << level->Name();
        for (std::size_t i = 0; i < la.Solution.size(); ++i) {
            const auto cell = la.Solution[i];
            onPaths.insert(cell);
            auto* view = field->GetCell(cell);
            ASSERT_NE(view, nullptr);
            const bool onBridge = view->Bridge() != nullptr;
            if (!onBridge) {
                ASSERT_TRUE(view->HighlightRenderer()->Enabled()) << level->Name() << " cell " << cell;
                EXPECT_NE(view->CurrentPiece(), nullptr) << level->Name() << " cell " << cell;
            } else {
                const bool cellShows = view->CurrentPiece() != nullptr;
                const bool bridgeShows =
                    view->Bridge()->PathHalf()->Enabled() || view->Bridge()->PathStraight()->Enabled();
                EXPECT_TRUE(cellShows || bridgeShows) << level->Name() << " bridge " << cell;
            }
            // Drawn to the end: a path's last half piece is complete at the centre.
            if (auto* piece = view->CurrentPiece()) {
                const float progress = piece->GetFloat("_Progress");
                if (piece == view->PathHalf() && piece->GetInt("_IsReversed") == 0) {
                    EXPECT_TRUE(progress == 0.5f || progress == 1.f) << progress;
                } else {
                    EXPECT_FLOAT_EQ(progress, 1.f);
                }
            }
        }
    }
    // Cells off every path show nothing.
    for (int x = 0; x < level->Width(); ++x) {
        for (int y = 0; y < level->Height(); ++y) {
            auto* view = field->GetCell({x, y});
            if (!view || onPaths.count({x, y})) continue;
            EXPECT_FALSE(view->HighlightRenderer()->Enabled()) << level->Name() << " cell " << Engine::Vector2Int{x, y};
        }
    }
    Shot("solved");

    fx.Steps(10);
    EXPECT_FALSE(finished) << "paused animals stay on the field";
    pause->Resume();

    int frames = 0;
    const double dt = 1.0 / 30;
    while (!finished && frames < 30 * 30) {
        fx.Step(dt);
        if (++frames == 25) Shot("run");
    }
    EXPECT_TRUE(finished) << level->Name() << " after " << frames << " frames";
    subscription->Dispose();
}

INSTANTIATE_TEST_SUITE_P(StarterLevels, FieldEndToEnd, ::testing::Range(0, 60),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
