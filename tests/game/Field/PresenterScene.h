/*
 * Wires the field presenter to real game assets, with test doubles only for saving and analytics.
 * Constructing the scene loads the assets in dependency order, sets the level and instantiates the
 * presenter; Start must then run before a test plays. Input goes in through Press, Hover and
 * Release, and results come out through PathOf, the recorded events and the stored save values.
 */
#pragma once
// A level scene for the field presenter's tests: the run-long assets (level state,
// progression, current level, interaction provider, an in-memory save store), an
// analytics controller whose events are recorded, and the presenter built from a
// template over a text-grid level. Input is fed through the run-wide service's
// pressed cell and hover cell, as the touch reader does.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/Lifetime.h"
#include "game/Analytics/Abstractions/IAnalyticsProvider.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionProvider.h"
#include "game/Save/Abstract/ISaveService.h"
#include "tests/game/Field/GridLevel.h"

namespace Quorvel::Testing {

// Writes are readable at once, without Save, which only counts its calls so a test can check that
// one was requested.
class MemorySaveService : public Save::Abstract::ISaveService {
public:
    void Save() override { ++saves; }
    // A key never written gives nullopt, while one written with empty text gives an empty string.
    std::optional<std::string> ReadText(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void WriteText(const std::string& key, std::string jsonText) override { values[key] = std::move(jsonText); }

    std::map<std::string, std::string> values;
    int saves = 0;
};

// Hands out the same service on every Get. The public member keeps the concrete type, so tests can
// look at values and saves directly.
class MemorySaveProvider : public Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService> {
public:
    std::shared_ptr<Save::Abstract::ISaveService> Get() override { return service; }
    std::shared_ptr<MemorySaveService> service = std::make_shared<MemorySaveService>();
};

// Events as "name k=v k=v", the caller's parameters only.
class RecordingAnalytics : public Quorvel::Abstract::Lifetime, public Analytics::Abstractions::IAnalyticsProvider {
public:
    // A call aimed at fewer networks gets a suffix, so a plain comparison catches it: key "x" with
    // a=1 becomes "x a=1", or "x a=1 (not all networks)".
    void TrackEvent(const std::string& key, Analytics::Abstractions::AnalyticsParameters& params,
                    Analytics::Abstractions::AnalyticsNetworkType networks) override {
        std::string line = key;
        for (const auto& [k, v] : params) line += " " + k + "=" + v;
        if (networks != Analytics::Abstractions::AnalyticsNetworkType::All) line += " (not all networks)";
        events.push_back(line);
    }
    // Empties the record as it returns it, so each call yields only the events since the previous
    // one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// Member order matters: the references below are initialised in declaration order, each from fx,
// and later assets name earlier ones by id. Moving fx or save down would break the constructor.
struct PresenterScene {
    Engine::Testing::EngineFixture fx;
    GridLevel grid;
    MemorySaveProvider& save;
    GameRuntime::LevelProgression& progression;
    GameRuntime::CurrentLevel& currentLevel;
    GameRuntime::LevelState& levelState;
    Input::InteractionProvider& interaction;
    // Shared with the controller, so the test reads the same record the controller writes to.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Engine::Ref<Field::FieldViewModel> presenter;

    explicit PresenterScene(const GridLayout& layout, float unusedCellsDelay = 0.5f)
        : grid(layout),
          save(fx.Assets().Add("test/SaveProvider", std::make_unique<MemorySaveProvider>())),
          progression(Load<GameRuntime::LevelProgression>(
              "test/LevelProgression",
              R"({"type": "LevelProgression", "_saveProvider": "test/SaveProvider"})")),
          currentLevel(fx.Assets().Add("test/CurrentLevel", std::make_unique<GameRuntime::CurrentLevel>())),
          levelState(Load<GameRuntime::LevelState>(
              "test/LevelState",
              R"({"type": "LevelState", "_levelProgression": "test/LevelProgression", "_currentLevel": "test/CurrentLevel"})")),
          interaction(Load<Input::InteractionProvider>(
              "test/InteractionProvider", R"({"type": "InteractionProvider", "_levelState": "test/LevelState"})")) {
        // The result is dropped because the asset is fetched again by id when the controller gets
        // its providers.
        Load<Engine::Asset>("test/TimeProvider", R"({"type": "TimeProvider", "_saveProvider": "test/SaveProvider"})");
        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        // Kept inactive while the component is added and given its providers, so that activation
        // finds both already set.
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Analytics::AnalyticsController>();
        controller.SetProviders(&save, &fx.Assets().Get<Analytics::AnalyticsController::TimeProviderType>("test/TimeProvider"));
        analyticsObject->SetActive(true);
        controller.SetAnalyticsProviderForTests(analytics);

        // The level has to be current before the presenter is instantiated below.
        currentLevel.ChangeLevel(grid.Level());
        auto& field = Load<Engine::Template>("test/Field", FieldTemplate(unusedCellsDelay));
        presenter = Engine::Ref<Field::FieldViewModel>(Engine::Instantiate<Field::FieldViewModel>(field));
    }

    // The delay is spliced in as a JSON number, 0.5 becoming 0.500000. "#Camera" names the child
    // object declared at the end of the same template.
    static std::string FieldTemplate(float delay) {
        return R"({"type": "Template", "root": {"name": "Field", "components": [
            {"type": "FieldViewModel", "_camera": "#Camera", "_interactionProvider": "test/InteractionProvider",
             "_saveProvider": "test/SaveProvider", "_currentLevel": "test/CurrentLevel",
             "_levelState": "test/LevelState", "_unusedCellsDelay": )" +
               std::to_string(delay) + R"(}],
            "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]}})";
    }

    // Throws when the id yields nothing or an asset of another type, so a bad JSON text ends the
    // test with its id instead of a null reference. It is called from the constructor's
    // initialiser list, which works because it touches only fx, already built by then.
    template <class T>
    T& Load(const std::string& id, const std::string& json) {
        auto* asset = dynamic_cast<T*>(fx.Assets().LoadFromString(id, json));
        if (!asset) throw std::runtime_error("test asset " + id + " did not load");
        return *asset;
    }

    Input::Abstract::IInteractionService& Service() { return *interaction.Get(); }
    // The field view's last step: the level becomes Started and input unlocks. The
    // start's own events ("startGame", "levelStart") are taken here, so the field's
    // tests see only the field's events.
    void Start() {
        fx.Step();  // the presenter's first frame
        presenter->OnFieldViewReady();
        startEvents = analytics->Take();
    }
    // Also holds whatever was recorded during construction, since Start is the first to take
    // events. A second Start would overwrite it.
    std::vector<std::string> startEvents;
    // Picks the cell without moving the hover; a path is drawn by pressing its first cell and
    // hovering over the following ones in order.
    void Press(Engine::Vector2Int c) { Service().Picker().Pick(c); }
    void Hover(Engine::Vector2Int c) { Service().Hover().ChangePosition(c); }
    // The picker is released while the hover cell is still set, and the hover is cleared
    // afterwards. With nothing pressed only the hover is cleared, so calling it twice does no
    // harm.
    void Release() {
        if (auto p = Service().Picker().Position()) Service().Picker().Release(*p);
        Service().Hover().ChangePosition(std::nullopt);
    }
    // Translates the layout's letter to its animal through the grid and gives the first matching
    // path as text. "?" means the presenter lists no entry for that animal, as opposed to an entry
    // with an empty cell list.
    std::string PathOf(char kind) {
        for (const auto& [animal, cells] : presenter->GetAllPaths())
            if (animal == grid.Kind(kind)) return GridLevel::CellsText(cells);
        return "?";
    }
};

}  // namespace Quorvel::Testing
