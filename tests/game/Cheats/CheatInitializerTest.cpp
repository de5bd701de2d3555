/*
 * Checks the console's level and hint actions against a running level scene, by their effect on
 * the save store, the analytics, the level status and the hint count. CheatScene puts a
 * CheatInitializer on top of HintScene with a level list of its own and records the scenes that
 * get loaded. Tests call actions by name through the shared console, and many first take a
 * baseline of the save count and empty the analytics so that only the action's own effects are
 * compared. The console and its Level variable outlive a scene, so CheatScene puts the variable
 * back when it goes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Console/Console.h"
#include "engine/Core/Instantiate.h"
#include "game/Cheats/CheatInitializer.h"
#include "game/Cheats/CheatVariables.h"
#include "game/Data/Entities/LevelBuilder.h"
#include "tests/game/Boosters/HintScene.h"

using Quorvel::Boosters::BoosterType;
using Quorvel::Cheats::CheatVariables;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::FlowScene;
using Quorvel::Testing::HintScene;
using Quorvel::Testing::ThreeInARow;

namespace {

// A level scene with the console's component, over a list of three playable levels
// named "1", "2" and "Forest", and "Broken", which fails the level check.
struct CheatScene : HintScene {
    CheatScene() : HintScene(ThreeInARow()) {
        nlohmann::json ids = nlohmann::json::array();
        // The place in this list is the index that ends up in the save: "1" is 0, "2" is 1,
        // "Forest" is 2 and "Broken" is 3. Each playable level has a scene of its own, so the name
        // of the loaded scene tells which level was started.
        for (const std::string name : {"1", "2", "Forest"}) {
            fx.Assets().Add("test/levels/" + name, Quorvel::Testing::FlowLevel(name));
            Load<Engine::Asset>("scenes/Scene" + name, R"({"type": "Scene", "objects": []})");
            ids.push_back("test/levels/" + name);
        }
        // It names a scene that does exist, so a refusal can only come from the level check and
        // not from a failed load.
        fx.Assets().Add("test/levels/Broken", Quorvel::Data::Entities::LevelBuilder(1, 1).Name("Broken").SceneName("Scene1").Build());
        ids.push_back("test/levels/Broken");
        Load<Engine::Asset>("test/LevelsConfig", nlohmann::json{{"type", "LevelsConfig"}, {"_levels", ids}}.dump());
        FlowScene::Rebind(progression, R"({"_levels": "test/LevelsConfig"})");
        loads = fx.Scenes().SceneLoaded().Attach([this](Engine::Scene& s) { loaded.push_back(s.Name()); });
        Load<Engine::Template>("test/Cheats", R"({"type": "Template", "root": {"name": "Cheats", "components": [
            {"type": "CheatInitializer", "_levelsConfig": "test/LevelsConfig", "_progression": "test/LevelProgression",
             "_levelState": "test/LevelState", "_saveProvider": "test/SaveProvider",
             "_boosterProvider": "test/BoostersProvider", "_pauseProvider": "test/PauseProvider"}]}})");
        cheats = Engine::Instantiate(fx.Assets().Get<Engine::Template>("test/Cheats"));
        Start();  // the console component's first frame too
    }
    // Level is static and keeps its text from one test to the next. Without the reset a test that
    // loads the default level would get the last name typed by another.
    ~CheatScene() {
        (void)fx.Scenes().SceneLoaded().Detach(loads);
        CheatVariables::Level.SetValue(CheatVariables::Level.DefaultValue());
    }
    // True means the console knows the action, not that the action achieved anything: a missing
    // level name or an absent level still gives true.
    bool Invoke(const char* action) { return Engine::Console::Instance().Invoke(action); }
    // Puts the three progress keys in one string, with "-" for a key never written. After loading
    // "Forest", index 2, it reads "L2 D3 S2", as the displayed number is one higher; untouched
    // progress reads "L- D- S-".
    std::string Keys() {
        auto key = [this](const char* k) { return save.service->ReadText(k).value_or("-"); };
        return "L" + key("Level") + " D" + key("DisplayedLevel") + " S" + key("LastStartedLevel");
    }

    Engine::Ref<Engine::SceneObject> cheats;
    Engine::CallbackList<Engine::Scene&>::Token loads{};
    std::vector<std::string> loaded;
};

// An empty expectedScene marks a refused load, for which the test also expects no save.
struct LoadCase {
    std::string name, text, expectedKeys, expectedScene;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
class ConsoleLoadLevel : public ::testing::TestWithParam<LoadCase> {};

}  // namespace

TEST_P(ConsoleLoadLevel, FindsTheLevelByNameIgnoringCase) {
    const auto& c = GetParam();
    CheatScene scene;
    ASSERT_TRUE(Engine::Console::Instance().SetVariable("Level", c.text));
    const int saves = scene.save.service->saves;
    // Empties the record of events from building the scene, so the check at the end sees only
    // those of the load.
    scene.analytics->Take();
    EXPECT_TRUE(scene.Invoke("Load Level"));
    // The action only requests the scene; this frame loads it and fills the list of loaded names.
    scene.fx.Step();
    EXPECT_EQ(scene.Keys(), c.expectedKeys);
    // A successful load writes three keys but must save just once.
    EXPECT_EQ(scene.save.service->saves, saves + (c.expectedScene.empty() ? 0 : 1));
    EXPECT_EQ(scene.loaded, c.expectedScene.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expectedScene});
    EXPECT_EQ(scene.analytics->Take(), std::vector<std::string>{});  // no event, no gift
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleLoadLevel,
                         ::testing::Values(LoadCase{"TheDefault", "1", "L0 D1 S0", "Scene1"},
                                           LoadCase{"Exact", "Forest", "L2 D3 S2", "SceneForest"},
                                           LoadCase{"OtherCase", "fOREST", "L2 D3 S2", "SceneForest"},
                                           LoadCase{"Missing", "Desert", "L- D- S-", ""},
                                           LoadCase{"APrefixIsNotAName", "Fore", "L- D- S-", ""},
                                           // refused by the progression: no progress is written for it
                                           LoadCase{"ALevelThatFailsItsCheck", "Broken", "L- D- S-", ""}),
                         [](const auto& info) { return info.param.name; });

TEST(Console, LoadLevelResumesAPausedGameFirst) {
    CheatScene scene;
    auto pause = scene.fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("test/PauseProvider").Get();
    pause->Pause();
    // Leaves the variable at its default, so this loads level "1".
    scene.Invoke("Load Level");
    EXPECT_FALSE(pause->IsPaused().Value());
}

TEST(Console, UseHintWhileAHintRunsIsRefusedAndTheAddedHintIsKeptAndSaved) {
    CheatScene scene;
    // The stock goes from 1 to 0 as the first hint starts, then back to 1 when the console adds
    // its own. The refused use must not spend that one, nor may it stop the hint already running.
    scene.save.service->Write("BoosterHint", 1);
    auto running = scene.UseHint();  // the last hint, now running
    ASSERT_EQ(scene.Boosters().BoosterCounts().at(BoosterType::Hint)->Value(), 0);
    scene.analytics->Take();
    const int saves = scene.save.service->saves;
    scene.Invoke("Use Hint");
    EXPECT_EQ(scene.analytics->Take(),
              (std::vector<std::string>{"boosterFailed sequentialLevel=0 trueLevel=Grid type=Hint reason=AnotherBooster"}));
    EXPECT_EQ(scene.Boosters().BoosterCounts().at(BoosterType::Hint)->Value(), 1);
    // The count is taken after the first hint was paid for, so this one save belongs to the added
    // hint.
    EXPECT_EQ(scene.save.service->saves, saves + 1);
    EXPECT_EQ(*scene.save.service->ReadText("BoosterHint"), "1");
    EXPECT_FALSE(running.IsCompleted());
}

TEST(Console, UseHintAddsOneAndSpendsIt) {
    CheatScene scene;
    scene.save.service->Write("BoosterHint", 0);
    scene.Invoke("Use Hint");
    // The count alone would prove nothing, since 0 plus one added minus one spent is 0 again; the
    // running booster shows that both steps took place.
    EXPECT_TRUE(scene.Boosters().IsUsingBooster().Value());
    EXPECT_EQ(scene.Boosters().BoosterCounts().at(BoosterType::Hint)->Value(), 0);
}

TEST(Console, LoseFailsALevelWithoutATimerAndWinPassesIt) {
    CheatScene scene;
    scene.Invoke("Lose");
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Failed);
    scene.Invoke("Win");  // at any status
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Passed);
}

TEST(Console, TheLevelActionsWithNoLevelDoNothing) {
    CheatScene scene;
    Engine::Destroy(scene.presenter->GetSceneObject());
    scene.fx.Step();
    // Makes sure the level is really gone; otherwise the checks below would be about a level that
    // is still there.
    ASSERT_EQ(scene.levelState.LevelField(), nullptr);
    scene.analytics->Take();
    const int saves = scene.save.service->saves;
    for (const char* action : {"Win", "Lose", "Use Hint", "Add Hint"}) EXPECT_TRUE(scene.Invoke(action)) << action;
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Started);
    EXPECT_EQ(scene.analytics->Take(), std::vector<std::string>{});
    EXPECT_EQ(scene.save.service->saves, saves);
    // Still the stock of 3 that HintScene writes: without a level, "Add Hint" adds nothing either.
    EXPECT_EQ(scene.Boosters().BoosterCounts().at(BoosterType::Hint)->Value(), 3);
}

TEST(Console, AReloadRegistersEachNameOnceAndADestroyedComponentLeavesNoAction) {
    CheatScene scene;
    auto& console = Engine::Console::Instance();
    auto count = [&](const std::string& name) {
        int n = 0;
        for (const auto& e : console.Entries()) n += e.Name == name;
        return n;
    };
    // The new component is created while the old one is still there, as in a reload. The old one's
    // clean-up must therefore not take away the names the new one needs.
    auto second = Engine::Instantiate(scene.fx.Assets().Get<Engine::Template>("test/Cheats"));
    Engine::Destroy(*scene.cheats);
    scene.fx.Step();  // the old one gone, the new one's first frame
    for (const char* action : {"Load Level", "Win", "Lose", "Use Hint", "Add Hint"}) EXPECT_EQ(count(action), 1) << action;
    EXPECT_EQ(count("Level"), 1);
    // Being listed once is not enough: the entry left over must belong to the live component and
    // still act on the level.
    scene.Invoke("Lose");
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Failed);
    Engine::Destroy(*second);
    scene.fx.Step();
    EXPECT_FALSE(console.Contains("Win"));
    // The variable is static and not tied to a component, so it stays in the console when the
    // actions have gone.
    EXPECT_TRUE(console.Contains("Level"));
}
