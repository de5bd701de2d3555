#pragma once
// The level scene as the game ships it (assets/scenes/Level.json, with the game's real
// assets), over a small level made in code with real kinds, for the in-level screen's
// tests. The screen's and the timer display's countdown is a recording stand-in, so
// the tests see when Init and StartTimer are called; the intro's duration multiplier
// can be set, and the empty-cell pings come every 0.5 s. The scene is registered under the level's own scene name, so a restart
// through the level progression reloads it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Rx/ReactiveProperty.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/Lifetime.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Data/Entities/LevelBuilder.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "game/LevelTimer/Abstract/ILevelTimerService.h"
#include "game/Save/SaveProvider.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/UIProvider.h"
#include "tests/game/Field/PresenterScene.h"

namespace Quorvel::Testing {

// Records what the screen and the timer display ask of the countdown.
class RecordingTimer : public Quorvel::Abstract::Lifetime, public virtual LevelTimer::Abstract::ILevelTimerService {
public:
    const Engine::IReadOnlyReactiveProperty<int>& Time() const override { return time; }
    const Engine::IReadOnlyReactiveProperty<bool>& IsTimerExpired() const override { return expired; }
    void Init() override {
        ++inits;
        time.SetValue(level ? level->Timer() : 0);
    }
    void StartTimer() override { starts.push_back(Engine::FrameLoop::Current().Time()); }
    void StopTimer() override {}
    bool HasTimer() const override { return level && level->UseTimer(); }
    float GetRemainingTimePercentage() const override {
        return level && level->Timer() != 0 ? static_cast<float>(time.Value()) / static_cast<float>(level->Timer()) : 0.f;
    }

    const Data::Entities::Level* level = nullptr;
    Engine::ReactiveProperty<int> time{0};
    Engine::ReactiveProperty<bool> expired{false};
    int inits = 0;
    std::vector<double> starts;  // game time of each StartTimer
};

class RecordingTimerProvider : public Quorvel::Abstract::BaseProvider<LevelTimer::Abstract::ILevelTimerService> {
public:
    std::shared_ptr<LevelTimer::Abstract::ILevelTimerService> Get() override { return timer; }
    std::shared_ptr<RecordingTimer> timer = std::make_shared<RecordingTimer>();
};

struct LevelSwitches {
    bool timer = false;
    bool animalGoals = false;
    int seconds = 90;
    bool allCells = true;
    int stepLimit = 0;  // 0: none
};

struct GameplayScene {
    Engine::Testing::EngineFixture fx;
    std::unique_ptr<Data::Entities::Level> level;
    RecordingTimerProvider* timerProvider = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    GameRuntime::LevelState* state = nullptr;
    GameRuntime::LevelProgression* progression = nullptr;
    Input::InteractionService* interaction = nullptr;
    std::shared_ptr<GameRuntime::Abstract::IPauseService> pause;
    UI::Gameplay::GameplayView* screen = nullptr;
    double firstFrame = 0;

    explicit GameplayScene(LevelSwitches switches, float durationMultiplier = 1) {
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        timerProvider = &fx.Assets().Add("test/TimerProvider", std::make_unique<RecordingTimerProvider>());
        state = &fx.Assets().Get<GameRuntime::LevelState>("runtime/LevelState");
        progression = &fx.Assets().Get<GameRuntime::LevelProgression>("runtime/LevelProgression");
        interaction = &dynamic_cast<Input::InteractionService&>(
            *fx.Assets().Get<Input::InteractionProvider>("providers/InteractionProvider").Get());
        pause = fx.Assets().Get<GameRuntime::PauseProvider>("providers/PauseProvider").Get();

        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Analytics::AnalyticsController>();
        controller.SetProviders(&fx.Assets().Get<Save::SaveProvider>("providers/SaveProvider"),
                                &fx.Assets().Get<Analytics::AnalyticsController::TimeProviderType>("providers/TimeProvider"));
        analyticsObject->SetActive(true);
        Engine::DontDestroyOnLoad(*analyticsObject);
        controller.SetAnalyticsProviderForTests(analytics);

        // A bunny with a length goal of 3 and a cat without one, on a 3 x 3 field.
        auto* bunny = &fx.Assets().Get<Data::Entities::Animal>("animals/Bunny");
        auto* cat = &fx.Assets().Get<Data::Entities::Animal>("animals/Cat");
        Data::Entities::LevelBuilder builder(3, 3);
        builder.Name("GameplayTestLevel").SceneName("GameplayTest").UseAllCellsGoal(switches.allCells);
        if (switches.stepLimit > 0) builder.UseStepsCountGoal(true, switches.stepLimit);
        if (switches.timer) builder.UseTimer(true, switches.seconds);
        if (switches.animalGoals) builder.UseAnimalsGoals(true);
        Data::Entities::LevelAnimal b;
        b.Animal = bunny;
        b.Goal = 3;
        b.HomePosition = {2, 0};
        b.AnimalPositions = {{0, 0}};
        b.Solution = {{0, 0}, {1, 0}, {2, 0}};
        builder.AddAnimal(b);
        Data::Entities::LevelAnimal c;
        c.Animal = cat;
        c.HomePosition = {2, 2};
        c.AnimalPositions = {{0, 2}};
        c.Solution = {{0, 2}, {1, 2}, {2, 2}};
        builder.AddAnimal(c);
        level = builder.Build();
        timerProvider->timer->level = level.get();

        auto* loaded = fx.Assets().LoadFromString("scenes/GameplayTest", SceneText(durationMultiplier));
        if (!loaded) throw std::runtime_error("the patched level scene did not load");
        for (const auto& e : fx.Assets().Errors()) throw std::runtime_error(e);
        fx.Assets().Get<GameRuntime::CurrentLevel>("runtime/CurrentLevel").ChangeLevel(*level);
        Load();
    }

    // The shipped scene, with the recording countdown and the given multiplier.
    static std::string SceneText(float multiplier) {
        std::ifstream in(std::filesystem::path(QUORVEL_ASSETS_DIR) / "scenes" / "Level.json");
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        Replace(text, "\"providers/LevelTimerProvider\"", "\"test/TimerProvider\"", 2);
        Replace(text, "\"_durationMultiplier\": 1.0", "\"_durationMultiplier\": " + std::to_string(multiplier), 1);
        // Empty-cell pings every 0.5 s, so that a tip can still be showing at the next one.
        Replace(text, "\"_unusedCellsDelay\": 3", "\"_unusedCellsDelay\": 0.5", 1);
        return text;
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to, int expected) {
        int count = 0;
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
            ++count;
        }
        if (count != expected)
            throw std::runtime_error("the level scene has " + std::to_string(count) + " of " + from);
    }

    // Loads the scene; the step that loads it is the screen's first frame.
    void Load() {
        fx.Scenes().LoadScene(level->SceneName());
        fx.Step(Dt);
        firstFrame = Engine::FrameLoop::Current().Time();
        screen = fx.Assets().Get<UI::UIProvider>("providers/UIProvider").Get()->GetView<UI::Gameplay::GameplayView>();
        if (!screen) throw std::runtime_error("no in-level screen registered");
    }
    // A restart from the pause screen: the level progression's reset and reload.
    void Restart() {
        progression->Restart();
        Load();
    }

    // Seconds since the screen's first frame.
    double Now() const { return Engine::FrameLoop::Current().Time() - firstFrame; }
    // Steps of Dt until `t` seconds after the first frame.
    void AdvanceTo(double t) {
        while (Now() + Dt / 2 < t) fx.Step(Dt);
    }

    // A drag through the run-wide pressed and hover cells, as the touch reader feeds them.
    void Drag(const std::vector<Engine::Vector2Int>& cells) {
        interaction->Picker().Pick(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i) interaction->Hover().ChangePosition(cells[i]);
        interaction->Picker().Release(cells.front());
        interaction->Hover().ChangePosition(std::nullopt);
    }
    // Both kinds home, the middle row left empty.
    void DrawBothPaths() {
        Drag({{0, 0}, {1, 0}, {2, 0}});
        Drag({{0, 2}, {1, 2}, {2, 2}});
    }

    Engine::SceneObject& Object(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find("GameplayCanvas/Gameplay/" + path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    static constexpr double Dt = 0.01;
};

}  // namespace Quorvel::Testing
