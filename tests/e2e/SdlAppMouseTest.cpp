// The game as the app runs it: the SDL window (offscreen), SDL's event queue with the
// left mouse button as one finger, and the start scene, which starts the music and,
// for a player who has accepted the policy, hands over to the first level. A drag of
// the mouse along each kind's solution must draw every path and pass the level.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/e2e/SdlMouse.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "game/Audio/AudioController.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/SaveService.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

class AppMouse : public ::testing::Test {
protected:
    void SetUp() override {
        output = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e";
        std::filesystem::remove_all(output / "data-mouse");
        std::filesystem::create_directories(output / "data-mouse");
        setenv("QUORVEL_DATA_DIR", (output / "data-mouse").c_str(), 1);
        {
            // A player who has accepted the policy before (the consent has its own test).
            Quorvel::Save::SaveService save;
            save.Write("AcceptedPolicy", true);
            save.Save();
        }
        auto options = Engine::SdlRenderBackend::Options::Hidden(540, 960);
        auto backend = std::make_unique<Engine::SdlRenderBackend>(options);
        window = backend->Window();
        pump = std::make_unique<Engine::SdlEventPump>(window);
        Engine::Renderer::Current().SetBackend(std::move(backend));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    }

    // A cell's centre in window coordinates (top-left origin, as SDL reports the mouse).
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
    std::filesystem::path output;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::SdlEventPump> pump;
    Quorvel::Field::FieldView* field = nullptr;
};

TEST_F(AppMouse, TheStartSceneStartsTheMusicAndAMouseDragSolvesTheFirstLevel) {
    fx.Scenes().LoadScene("Start");
    // The loader's delay, then the new progression's first level.
    for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
    ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
    fx.Steps(2);

    auto* audio = Quorvel::Audio::AudioController::Instance();
    ASSERT_NE(audio, nullptr) << "the start scene creates the audio service";
    auto* music = audio->GetComponentInChildren<Engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying()) << "the background music plays from start-up";

    auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    const auto* level = levels.GetLevelByIndex(0);
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Started);
    auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
    ASSERT_EQ(fields.size(), 1u);
    field = fields[0];

    for (const auto& animal : level->Animals()) {
        const auto& solution = animal.Solution;
        ASSERT_FALSE(solution.empty());
        Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(solution[0]));
        for (std::size_t i = 1; i < solution.size(); ++i) Mouse(SDL_MOUSEMOTION, WindowPointOf(solution[i]));
        Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(solution.back()));
        EXPECT_TRUE(state.LevelField()->IsAnimalPathSame(animal.Animal, solution)) << level->Name();
    }
    fx.Steps(20);
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "App_mouse_solved.png"));
    EXPECT_EQ(state.GetCurrentStatus(), LevelStatus::Passed);
}

}  // namespace
