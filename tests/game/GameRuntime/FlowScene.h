#pragma once
// The level flow's run-long assets for tests, wired as in the game but over in-test
// levels: save store in memory, pause, current level, play-time tracker, level list
// and replay exclusions, progression, level state, the booster and countdown
// providers with a fake booster whose action the test ends, and an analytics
// controller whose events are recorded. Every level's scene is an empty scene, so
// the scene loads can be followed (LoadedScenes after a Step).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/LoadContext.h"
#include "engine/Core/SceneManager.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "engine/Tweens/Sequence.h"
#include "game/Boosters/Abstract/Booster.h"
#include "game/Boosters/BoostersProvider.h"
#include "game/Data/Configs/LevelRandomizerConfig.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/LevelBuilder.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/LevelTimer/LevelTimerProvider.h"
#include "tests/game/Field/PresenterScene.h"

namespace Quorvel::Testing {

// A booster whose action runs until the test ends it (or the asset is reset, which
// cancels it, as the hint's lifetime does). Its sequence is a long interval, so the
// pause watch's effect shows in IsPlaying.
class FakeBooster : public Boosters::Abstract::Booster {
public:
    Engine::Task<> Use(Engine::Sequence& sequence) override {
        ++uses;
        if (throwOnUse) throw std::runtime_error("the booster failed to start");
        sequence = Engine::Sequence::Create();
        sequence.AppendInterval(100);
        lastSequence = sequence;
        action = Engine::TaskCompletionSource<>();
        registration = GetLifetimeToken().Register([source = action]() mutable { source.TrySetCanceled(); });
        return action.GetTask();
    }
    void Complete() { action.TrySetResult(); }
    void Fail() { action.TrySetException(std::make_exception_ptr(std::runtime_error("the booster broke"))); }
    void Cancel() { action.TrySetCanceled(); }

    int uses = 0;
    bool throwOnUse = false;
    Engine::Sequence lastSequence;
    Engine::TaskCompletionSource<> action;
    Engine::CancellationRegistration registration;
};

struct FlowScene {
    Engine::Testing::EngineFixture fx;
    MemorySaveProvider& save;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<Data::Entities::Level*> levels;
    FakeBooster& hint;
    GameRuntime::CurrentLevel& currentLevel;
    GameRuntime::PauseProvider& pause;
    Data::Configs::LevelsConfig* levelsConfig = nullptr;
    Data::Configs::LevelRandomizerConfig* randomizer = nullptr;
    GameRuntime::LevelProgression* progression = nullptr;
    GameRuntime::LevelState* levelState = nullptr;
    Boosters::BoostersProvider* boosters = nullptr;
    LevelTimer::LevelTimerProvider* timers = nullptr;
    std::vector<std::string> loadedScenes;
    Engine::CallbackList<Engine::Scene&>::Token _sceneLoads{};

    // `excluded`: indices of the levels that random replay leaves out; `listed`: the
    // list's places as indices of levelList (default: each level once, in order).
    explicit FlowScene(std::vector<std::unique_ptr<Data::Entities::Level>> levelList, std::vector<int> excluded = {},
                       std::vector<int> listed = {})
        : save(fx.Assets().Add("test/SaveProvider", std::make_unique<MemorySaveProvider>())),
          hint(fx.Assets().Add("test/Hint", std::make_unique<FakeBooster>())),
          currentLevel(fx.Assets().Add("test/CurrentLevel", std::make_unique<GameRuntime::CurrentLevel>())),
          pause(fx.Assets().Add("test/PauseProvider", std::make_unique<GameRuntime::PauseProvider>())) {
        nlohmann::json ids = nlohmann::json::array(), excludedIds = nlohmann::json::array();
        for (std::size_t i = 0; i < levelList.size(); ++i) {
            const std::string id = "test/levels/L" + std::to_string(i);
            const std::string scene = levelList[i]->SceneName();
            levels.push_back(&fx.Assets().Add(id, std::move(levelList[i])));
            if (listed.empty()) ids.push_back(id);
            if (!fx.Assets().FindAsset("scenes/" + scene))
                Load<Engine::Asset>("scenes/" + scene, R"({"type": "Scene", "objects": []})");
        }
        for (int i : listed) ids.push_back("test/levels/L" + std::to_string(i));
        for (int i : excluded) excludedIds.push_back("test/levels/L" + std::to_string(i));
        Load<Engine::Asset>("test/TimeProvider", R"({"type": "TimeProvider", "_saveProvider": "test/SaveProvider"})");
        levelsConfig = &Load<Data::Configs::LevelsConfig>(
            "test/LevelsConfig", nlohmann::json{{"type", "LevelsConfig"}, {"_levels", ids}}.dump());
        randomizer = &Load<Data::Configs::LevelRandomizerConfig>(
            "test/Randomizer", nlohmann::json{{"type", "LevelRandomizerConfig"}, {"ExcludedLevels", excludedIds}}.dump());
        progression = &Load<GameRuntime::LevelProgression>("test/LevelProgression", R"({"type": "LevelProgression",
            "_levels": "test/LevelsConfig", "_currentLevel": "test/CurrentLevel", "_randomizerConfig": "test/Randomizer",
            "_saveProvider": "test/SaveProvider"})");
        levelState = &Load<GameRuntime::LevelState>("test/LevelState", R"({"type": "LevelState",
            "_levelProgression": "test/LevelProgression", "_currentLevel": "test/CurrentLevel",
            "_saveProvider": "test/SaveProvider", "_timeProvider": "test/TimeProvider"})");
        boosters = &Load<Boosters::BoostersProvider>("test/BoostersProvider", R"({"type": "BoostersProvider",
            "_boosters": [{"Type": 0, "Booster": "test/Hint"}], "_levelProgression": "test/LevelProgression",
            "_levelState": "test/LevelState", "_currentLevel": "test/CurrentLevel", "_pauseProvider": "test/PauseProvider",
            "_saveProvider": "test/SaveProvider"})");
        timers = &Load<LevelTimer::LevelTimerProvider>("test/LevelTimerProvider", R"({"type": "LevelTimerProvider",
            "_level": "test/CurrentLevel", "_levelState": "test/LevelState", "_levelProgression": "test/LevelProgression",
            "_pauseProvider": "test/PauseProvider", "_boostersProvider": "test/BoostersProvider"})");
        // The references that go round in a circle, once every end exists.
        Rebind(*progression, R"({"_boosterProvider": "test/BoostersProvider"})");
        Rebind(*levelState, R"({"_levelTimerProvider": "test/LevelTimerProvider"})");

        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Analytics::AnalyticsController>();
        controller.SetProviders(&save, &fx.Assets().Get<Analytics::AnalyticsController::TimeProviderType>("test/TimeProvider"));
        analyticsObject->SetActive(true);
        Engine::DontDestroyOnLoad(*analyticsObject);
        controller.SetAnalyticsProviderForTests(analytics);
        _sceneLoads = fx.Scenes().SceneLoaded().Attach([this](Engine::Scene& scene) { loadedScenes.push_back(scene.Name()); });
    }
    ~FlowScene() { (void)fx.Scenes().SceneLoaded().Detach(_sceneLoads); }

    template <class T>
    T& Load(const std::string& id, const std::string& json) {
        auto* asset = dynamic_cast<T*>(fx.Assets().LoadFromString(id, json));
        if (!asset) throw std::runtime_error("test asset " + id + " did not load");
        return *asset;
    }
    static void Rebind(Engine::Asset& asset, const std::string& json) {
        auto doc = nlohmann::json::parse(json);
        Engine::LoadContext context(asset.Id());
        Engine::FieldBinder binder(doc, context);
        asset.BindFields(binder);
    }

    Save::Abstract::ISaveService& Store() { return *save.service; }
    int Key(const std::string& key, int fallback = -99) { return Store().Read<int>(key, fallback); }
    Boosters::Abstract::IBoostersService& Boosters() { return *boosters->Get(); }
    int Hints() { return Boosters().BoosterCounts().at(Boosters::BoosterType::Hint)->Value(); }
    int LevelIndex() { return levelsConfig->GetLevelIndex(currentLevel.Level()); }
};

// The smallest level the level check lets the progression play (one animal beside
// its home on a 2 x 1 field), for the flow's own tests.
inline std::unique_ptr<Data::Entities::Level> FlowLevel(const std::string& name,
                                                        std::vector<Data::Entities::BoosterGift> gifts = {},
                                                        int timer = 0) {
    static Data::Entities::Animal kind;
    Data::Entities::LevelBuilder builder(2, 1);
    builder.Name(name).SceneName("Scene" + name);
    Data::Entities::LevelAnimal animal;
    animal.Animal = &kind;
    animal.AnimalPositions = {{0, 0}};
    animal.HomePosition = {1, 0};
    animal.Solution = {{0, 0}, {1, 0}};
    builder.AddAnimal(animal);
    if (timer > 0) builder.UseTimer(true, timer);
    for (const auto& gift : gifts) builder.AddBoosterGift(gift);
    return builder.Build();
}

}  // namespace Quorvel::Testing
