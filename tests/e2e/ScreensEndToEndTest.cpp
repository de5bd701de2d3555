// The pause, victory and defeat screens in the game as the app runs it: SDL's
// offscreen window, SDL's event queue with the left mouse button as one finger, the
// start scene handing over to a level, and every click and drag pushed through the
// app's event pump. Screenshots of each screen go to the test output folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/e2e/SdlMouse.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/LevelTimer/LevelTimerProvider.h"
#include "game/Save/SaveService.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

constexpr double Dt = 1.0 / 32;

class ScreensEndToEnd : public ::testing::Test {
protected:
    // Boots into the level of index `levelIndex`, as a returning player who left it.
    void Boot(int levelIndex) {
        output = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e";
        // One folder per test: the tests run side by side in processes of their own.
        auto data = output / ("data-screens-" +
                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            Quorvel::Save::SaveService save;
            save.Write("AcceptedPolicy", true);
            save.Write("Level", levelIndex);
            save.Write("DisplayedLevel", levelIndex + 1);
            save.Write("LastStartedLevel", levelIndex);
            save.Save();
        }
        auto backend = std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(540, 960));
        window = backend->Window();
        pump = std::make_unique<Engine::SdlEventPump>(window);
        Engine::Renderer::Current().SetBackend(std::move(backend));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        state = &fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
        fx.Scenes().LoadScene("Start");
        WaitFor([&] { return fx.Scenes().ActiveScene().Name() == "Level" && Status() == LevelStatus::Started; }, 20);
        ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
        ASSERT_EQ(Level().Name(), Levels().GetLevelByIndex(levelIndex)->Name());
    }

    const Quorvel::Data::Configs::LevelsConfig& Levels() {
        return fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    }
    const Quorvel::Data::Entities::Level& Level() {
        return *fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").Level();
    }
    LevelStatus Status() const { return state->GetCurrentStatus(); }
    bool Paused() {
        return fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get()->IsPaused().Value();
    }
    int TimeLeft() {
        return fx.Assets().Get<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider").Get()->Time().Value();
    }
    Quorvel::Field::FieldView* FieldOrNull() {
        auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
        return fields.size() == 1 ? fields[0] : nullptr;
    }
    Quorvel::Field::FieldView& Field() {
        auto* field = FieldOrNull();
        if (!field) throw std::runtime_error("expected one field view");
        return *field;
    }
    Engine::SceneObject& Object(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool Shown(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Plays on for the given time and tells whether the object showed in any frame of it.
    bool ShownWithin(const std::string& path, double seconds) {
        bool shown = false;
        for (double t = 0; t < seconds; t += Dt) {
            shown |= Shown(path);
            fx.Step(Dt);
        }
        return shown;
    }

    template <class F>
    void WaitFor(F done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += Dt) fx.Step(Dt);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Dt) fx.Step(Dt);
    }

    SDL_Point ToWindow(Engine::Vector2 screen) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<int>(screen.x), h - static_cast<int>(screen.y)};
    }
    SDL_Point CellPoint(Engine::Vector2Int cell) {
        Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(Field().GetPosition(cell));
        return ToWindow({screen.x, screen.y});
    }
    // The centre of a UI element, in window coordinates.
    SDL_Point UiPoint(const std::string& path) {
        auto& rect = *Object(path).GetComponent<Engine::RectTransform>();
        auto corners = rect.WorldCorners();
        Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        Engine::Canvas* canvas = nullptr;
        for (auto* o = &rect.GetSceneObject(); o; o = o->Parent())
            if (auto* c = o->GetComponent<Engine::Canvas>()) canvas = c;
        return ToWindow(canvas->WorldToScreen(centre));
    }

    void Mouse(Uint32 type, SDL_Point p) {
        Quorvel::Testing::PushMouse(window, type, p);
        fx.Step(Dt);
    }
    void Click(const std::string& path) {
        SDL_Point p = UiPoint(path);
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Mouse(SDL_MOUSEBUTTONUP, p);
    }
    // Draws one kind's solution with the mouse.
    void Draw(const Quorvel::Data::Entities::LevelAnimal& animal) { Draw(animal.Solution); }
    void Draw(const std::vector<Engine::Vector2Int>& cells) {
        Mouse(SDL_MOUSEBUTTONDOWN, CellPoint(cells[0]));
        for (std::size_t i = 1; i < cells.size(); ++i) Mouse(SDL_MOUSEMOTION, CellPoint(cells[i]));
        Mouse(SDL_MOUSEBUTTONUP, CellPoint(cells.back()));
    }
    void Shot(const std::string& name) { EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / name)); }

    static constexpr const char* PauseButton = "GameplayCanvas/Gameplay/PauseButton";
    static constexpr const char* PausePanel = "ScreensCanvas/PauseScreen/Panel";
    static constexpr const char* VictoryPanel = "ScreensCanvas/VictoryScreen/Panel";
    static constexpr const char* DefeatPanel = "ScreensCanvas/DefeatScreen/Panel";

    Engine::Testing::EngineFixture fx;
    std::filesystem::path output;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::SdlEventPump> pump;
    Quorvel::GameRuntime::LevelState* state = nullptr;
};

TEST_F(ScreensEndToEnd, ASolvedLevelShowsTheVictoryScreenAndNextOpensTheNextLevel) {
    Boot(0);
    Run(3);   // any intro
    for (const auto& animal : Level().Animals()) Draw(animal);
    ASSERT_EQ(Status(), LevelStatus::Passed);
    EXPECT_FALSE(Shown(VictoryPanel)) << "not before the run home has ended";
    WaitFor([&] { return Shown(VictoryPanel); }, 30);
    ASSERT_TRUE(Shown(VictoryPanel));
    Run(2);
    Shot("Screens_victory.png");
    EXPECT_EQ(Object(std::string(VictoryPanel) + "/Level/Number").GetComponent<Engine::Text>()->GetText(), "1");
    Click(std::string(VictoryPanel) + "/Next");
    WaitFor([&] { return Level().Name() != Levels().GetLevelByIndex(0)->Name() && Status() == LevelStatus::Started; },
            10);
    EXPECT_EQ(Level().Name(), Levels().GetLevelByIndex(1)->Name());
    EXPECT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
    EXPECT_FALSE(Shown(VictoryPanel));
}

// The first level's tutorial text sits on a canvas under the victory screen's backdrop,
// where it would show round the card as a grey box: the pass takes it away.
TEST_F(ScreensEndToEnd, APassedLevelsTutorialTextIsGoneBeforeTheVictoryScreenShows) {
    static constexpr const char* TutorialText = "TutorialCanvas/View/TextBlock";
    Boot(0);
    ASSERT_NE(Level().Tutorial(), nullptr);
    Run(1);
    ASSERT_TRUE(Shown(TutorialText)) << "the tutorial's text while the level is played";
    for (const auto& animal : Level().Animals()) Draw(animal);
    ASSERT_EQ(Status(), LevelStatus::Passed);
    for (double t = 0; t < 30 && !Shown(VictoryPanel); t += Dt) fx.Step(Dt);
    ASSERT_TRUE(Shown(VictoryPanel));
    EXPECT_FALSE(ShownWithin(TutorialText, 2));
    Shot("Screens_victory_after_tutorial.png");
}

// The first step-limit level as a new player meets it: the limit is named before the
// first drag, and a too-long pair of paths that leaves cells empty brings no advice
// to fill every cell, however long the player waits.
TEST_F(ScreensEndToEnd, TheFirstStepLimitIsNamedAndNoFillEveryCellTipFollowsALongDraw) {
    static constexpr const char* Tip = "GameplayCanvas/Gameplay/AllCellsTip";
    const int index = 34;
    Boot(index);
    ASSERT_EQ(Level().Name(), "Level35");
    ASSERT_TRUE(Level().UseStepsCountGoal());
    ASSERT_FALSE(Level().UseAllCellsGoal());
    Run(1);
    ASSERT_TRUE(Shown("TutorialCanvas/View/TextBlock"));
    const std::string limit = std::to_string(Level().StepsCountGoal());
    EXPECT_NE(Object("TutorialCanvas/View/TextBlock/Text").GetComponent<Engine::Text>()->GetText().find(limit),
              std::string::npos);
    Shot("Screens_step_limit_named.png");
    // The frog's way, then the chick's round the right-hand side: 6 + 12 cells, over 16.
    const auto& frog = Level().Animals().at(1);
    ASSERT_EQ(frog.Animal->Id(), "animals/Frog");
    Draw(frog);
    Draw({{3, 4}, {3, 3}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(Status(), LevelStatus::Started) << "18 cells are over the limit";
    EXPECT_FALSE(ShownWithin(Tip, 12));
    Shot("Screens_step_limit_over.png");
}

// A timed level: the pause screen freezes the countdown and the field, resume lets
// both go on, and restart reloads the level.
TEST_F(ScreensEndToEnd, PauseHoldsTheFieldAndTheCountdownThenResumeAndRestart) {
    const int timed = 37;
    Boot(timed);
    ASSERT_TRUE(Level().UseTimer());
    Run(3.5);   // the intro has ended and the countdown runs
    const int before = TimeLeft();
    Click(PauseButton);
    ASSERT_TRUE(Paused());
    ASSERT_TRUE(Shown(PausePanel));
    Run(1);
    Shot("Screens_pause.png");
    const auto& first = Level().Animals().at(0);
    Draw(first);
    EXPECT_FALSE(state->IsAnimalPathSame(first.Animal, first.Solution)) << "the field answers no drag while paused";
    Run(3);
    EXPECT_EQ(TimeLeft(), before) << "the countdown stands";

    Click(std::string(PausePanel) + "/Resume");
    EXPECT_FALSE(Paused());
    Run(1);
    EXPECT_FALSE(Shown(PausePanel));
    Run(2.5);
    EXPECT_LT(TimeLeft(), before) << "the countdown goes on";
    Draw(first);
    EXPECT_TRUE(state->IsAnimalPathSame(first.Animal, first.Solution)) << "the field answers again";

    Engine::Ref<Quorvel::Field::FieldView> oldField(&Field());
    Click(PauseButton);
    Run(1);
    Click(std::string(PausePanel) + "/Restart");
    WaitFor([&] { return Status() == LevelStatus::Started && FieldOrNull() && !oldField; }, 10);
    EXPECT_FALSE(oldField) << "the level was reloaded";
    EXPECT_EQ(Level().Name(), Levels().GetLevelByIndex(timed)->Name());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(state->IsAnimalPathSame(first.Animal, first.Solution)) << "a fresh attempt";
}

TEST_F(ScreensEndToEnd, ATimedLevelRunsOutShowsTheDefeatScreenAndRestarts) {
    const int timed = 37;
    Boot(timed);
    WaitFor([&] { return Status() == LevelStatus::Failed; }, Level().Timer() + 10);
    ASSERT_EQ(Status(), LevelStatus::Failed);
    EXPECT_TRUE(Shown(DefeatPanel)) << "in the frame of the last tick";
    Run(1.5);
    Shot("Screens_defeat.png");
    Engine::Ref<Quorvel::Field::FieldView> oldField(&Field());
    Click(std::string(DefeatPanel) + "/Restart");
    WaitFor([&] { return Status() == LevelStatus::Started && FieldOrNull() && !oldField; }, 10);
    EXPECT_EQ(Status(), LevelStatus::Started);
    EXPECT_EQ(Level().Name(), Levels().GetLevelByIndex(timed)->Name());
    EXPECT_FALSE(Shown(DefeatPanel));
}

}  // namespace
