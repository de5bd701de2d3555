// The level flow in the running game: the start scene hands over to the first level,
// a mouse drag through SDL's queue solves it and the progress reaches the save file;
// a timed level left alone runs out of time and fails.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/e2e/SdlMouse.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "game/Boosters/BoostersProvider.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/LevelTimer/LevelTimerProvider.h"
#include "game/Save/SaveService.h"
#include "game/UI/Gameplay/GameplayView.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

class LevelFlowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        output = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e";
        data = output / ("data-flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            Quorvel::Save::SaveService save;  // a player who accepted the policy before
            save.Write("AcceptedPolicy", true);
            save.Save();
        }
        auto backend = std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(540, 960));
        window = backend->Window();
        pump = std::make_unique<Engine::SdlEventPump>(window);
        Engine::Renderer::Current().SetBackend(std::move(backend));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        state = &fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
        levels = &fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    }

    // Boots from the start scene until the first level has started.
    void BootToFirstLevel() {
        fx.Scenes().LoadScene("Start");
        for (int i = 0; i < 600 && state->GetCurrentStatus() != LevelStatus::Started; ++i) fx.Step();
        ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
        ASSERT_EQ(state->GetCurrentStatus(), LevelStatus::Started);
    }

    // What the save file holds now (a fresh store reads the file).
    int Saved(const std::string& key) {
        Quorvel::Save::SaveService save;
        return save.Read<int>(key, -99);
    }

    SDL_Point WindowPointOf(Engine::Vector2Int cell) const {
        auto screen = Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell));
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<int>(screen.x), h - static_cast<int>(screen.y)};
    }

    void Mouse(Uint32 type, SDL_Point p) {
        Quorvel::Testing::PushMouse(window, type, p);
        fx.Step();
    }

    Engine::Testing::EngineFixture fx;
    std::filesystem::path output, data;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::SdlEventPump> pump;
    Quorvel::Field::FieldView* field = nullptr;
    Quorvel::GameRuntime::LevelState* state = nullptr;
    Quorvel::Data::Configs::LevelsConfig* levels = nullptr;
};

TEST_F(LevelFlowEndToEnd, SolvingTheFirstLevelRaisesTheProgressInTheSaveFile) {
    BootToFirstLevel();
    EXPECT_EQ(Saved("DisplayedLevel"), 1);
    EXPECT_EQ(Saved("LastStartedLevel"), 0);
    auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
    ASSERT_EQ(fields.size(), 1u);
    field = fields[0];
    // The in-level intro may hold the input for a moment.
    fx.Steps(240);

    const auto* level = levels->GetLevelByIndex(0);
    for (const auto& animal : level->Animals()) {
        const auto& solution = animal.Solution;
        Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(solution[0]));
        for (std::size_t i = 1; i < solution.size(); ++i) Mouse(SDL_MOUSEMOTION, WindowPointOf(solution[i]));
        Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(solution.back()));
    }
    ASSERT_EQ(state->GetCurrentStatus(), LevelStatus::Passed);
    EXPECT_EQ(Saved("DisplayedLevel"), 2);
    EXPECT_EQ(Saved("Level"), 1);
    EXPECT_EQ(Saved("LastStartedLevel"), -1);
}

TEST_F(LevelFlowEndToEnd, ATimedLevelLeftAloneRunsOutOfTimeAndFails) {
    BootToFirstLevel();
    const Quorvel::Data::Entities::Level* timed = nullptr;
    for (const auto* level : levels->Levels())
        if (level->UseTimer() && (!timed || level->Timer() < timed->Timer())) timed = level;
    ASSERT_NE(timed, nullptr);
    // The console's jump: the level becomes current and its scene loads.
    fx.Assets().Get<Quorvel::GameRuntime::LevelProgression>("runtime/LevelProgression").LoadLevel(*timed);
    for (int i = 0; i < 600 && state->GetCurrentStatus() != LevelStatus::Started; ++i) fx.Step();
    ASSERT_EQ(state->GetCurrentStatus(), LevelStatus::Started);
    auto timer = fx.Assets().Get<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider").Get();
    if (fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::UI::Gameplay::GameplayView>().empty()) {
        // No in-level screen in this scene: do what its timer display and intro do.
        timer->Init();
        timer->StartTimer();
    }
    const int displayed = Saved("DisplayedLevel");
    // Frames of a third of a second, the longest the engine lets one frame be.
    for (int i = 0; i < (timed->Timer() + 30) * 3 && state->GetCurrentStatus() == LevelStatus::Started; ++i)
        fx.Step(1.0 / 3.0);
    EXPECT_EQ(state->GetCurrentStatus(), LevelStatus::Failed);
    EXPECT_EQ(timer->Time().Value(), 0);
    EXPECT_TRUE(timer->IsTimerExpired().Value());
    EXPECT_EQ(Saved("DisplayedLevel"), displayed);
    fx.Steps(30);
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Flow_timed_out.png"));
}

TEST_F(LevelFlowEndToEnd, AHintDrawsTheSolutionOnTheRealLevelAndCostsOne) {
    BootToFirstLevel();
    auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
    ASSERT_EQ(fields.size(), 1u);
    fx.Steps(240);  // past the in-level intro, where there is one
    auto boosters = fx.Assets().Get<Quorvel::Boosters::BoostersProvider>("providers/BoostersProvider").Get();
    boosters->AddBooster(Quorvel::Boosters::BoosterType::Hint, 2, true);
    auto use = boosters->UseBooster(Quorvel::Boosters::BoosterType::Hint);
    EXPECT_EQ(boosters->BoosterCounts().at(Quorvel::Boosters::BoosterType::Hint)->Value(), 1);
    const auto* level = levels->GetLevelByIndex(0);
    fx.Steps(50);  // the mascot's run-in
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Flow_hint_mascot.png"));
    // Half way through the drawing, then to its end.
    for (int i = 0; i < 600 && state->LevelField()->CountCellsInPaths() < 4; ++i) fx.Step();
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Flow_hint_mid.png"));
    for (int i = 0; i < 900 && !use.IsCompleted(); ++i) fx.Step();
    ASSERT_TRUE(use.IsCompletedSuccessfully());
    for (const auto& animal : level->Animals())
        EXPECT_TRUE(state->LevelField()->IsAnimalPathSame(animal.Animal, animal.Solution));
    EXPECT_EQ(state->GetCurrentStatus(), LevelStatus::Passed);
    fx.Steps(10);
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Flow_hint_after.png"));
    EXPECT_EQ(Saved("BoosterHint"), 1);  // spent, and saved with the pass
}

}  // namespace
