// Broken level files loaded with the game's real assets, in a level list: each is
// logged with its name and the rule it breaks when the list loads, never played, and
// loading goes on. None crashes, however wrong the data (missing or mistyped objects,
// fields of the wrong type, numbers past their type, huge fields, cells at the edge
// of the int range).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Data/Entities/Level.h"
#include "game/GameRuntime/LevelCheck.h"
#include "game/GameRuntime/LevelProgression.h"

using Quorvel::Data::Entities::Level;
using Quorvel::GameRuntime::LevelCheck;

namespace {

// A sound 3 x 1 level: a bunny at (0, 0), its home at (2, 0), a carrot between.
nlohmann::json SoundLevel() {
    // Each case edits a fresh copy of this level, so a reported problem comes from that edit. The
    // solution runs through the carrot cell (1, 0), which is why several cases put their extra
    // object there.
    return nlohmann::json::parse(R"({
        "type": "Level", "Name": "Loaded", "SceneName": "Level", "Width": 3, "Height": 1,
        "Animals": [{"Animal": "animals/Bunny", "Goal": 0, "HomePosition": [2, 0], "AnimalPositions": [[0, 0]],
                     "Solution": [[0, 0], [1, 0], [2, 0]]}],
        "CollectableItems": [{"FieldObj": "objects/Carrot", "Position": [1, 0], "StepsLimitIncrease": 1}],
        "Obstacles": [], "Fences": [], "Bridges": [], "Portals": [], "BoosterGifts": [] })");
}

// The name becomes part of the test's name. The edit is a plain function pointer, so the lambdas
// given for it cannot capture anything.
struct LoadedCase {
    const char* name;
    void (*edit)(nlohmann::json&);
    const char* expected;  // a part of the logged problem; "" for a sound level
};

class LoadedLevels : public ::testing::TestWithParam<LoadedCase> {};

// Loads the edited level, then a list naming it, then a progression naming that list, as the
// game's own assets refer to one another by path. The outcome is read in three ways: the problems
// the check returns, whether the progression agrees to load the level, and whether the error log
// has grown.
TEST_P(LoadedLevels, AreCheckedWhenTheirListLoads) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    auto doc = SoundLevel();
    GetParam().edit(doc);
    Engine::Asset* asset = nullptr;
    // However broken the data, loading must neither throw nor fail to give a Level, since the
    // check needs an object to examine.
    ASSERT_NO_THROW(asset = engine.Assets().LoadFromString("levels/Loaded", doc.dump()));
    auto* level = dynamic_cast<Level*>(asset);
    ASSERT_NE(level, nullptr);
    // Counted after the level itself has loaded, so an error logged while reading its fields
    // cannot pass for one logged by loading the list.
    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    engine.Assets().LoadFromString("test/List", R"({"type": "LevelsConfig", "_levels": ["levels/Loaded"]})");
    auto* progression = dynamic_cast<Quorvel::GameRuntime::LevelProgression*>(
        engine.Assets().LoadFromString("test/Progression", R"({"type": "LevelProgression", "_levels": "test/List"})"));
    ASSERT_NE(progression, nullptr);
    // Run directly as well, because the log offers only a count here and the wording of the
    // problem is needed.
    const auto problems = LevelCheck::Run(*level);
    const std::string expected = GetParam().expected;
    if (expected.empty()) {
        // The message is evaluated only when the expectation fails, which means there is a
        // problem, so front() never meets an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(progression->CanLoad(*level));
        EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors);
        return;
    }
    EXPECT_FALSE(progression->CanLoad(*level));
    // One problem must do both: begin with the level's Name and contain the expected text. Others
    // may stand beside it, since one wrong value can break several rules.
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.rfind("Loaded: ", 0) == 0 && p.find(expected) != std::string::npos;
    });
    // Here a failure may mean that there are no problems at all, so front() needs the guard.
    EXPECT_TRUE(named) << (problems.empty() ? std::string("no problem") : problems.front());
    // Greater, not exactly one more, because the number of logged errors per broken level is not
    // fixed.
    EXPECT_GT(Engine::Log::Count(Engine::Log::Level::Error), errors);
}

// The lambda at the end turns a case's name into the test's name, so names must be unique and hold
// only letters, digits and underscores. Two cases show what becomes of a number past its type: a
// Width of 1e30 is read as 0, giving "field size 0x1", and a Height of 9223372036854775808, one
// more than a signed 64-bit integer holds, gives "field size 3x0".
INSTANTIATE_TEST_SUITE_P(
    Data, LoadedLevels,
    ::testing::Values(
        LoadedCase{"SoundLevelIsAControl", [](nlohmann::json&) {}, ""},
        LoadedCase{"BridgeNamingAMissingObject",
                   [](nlohmann::json& d) { d["Bridges"] = {{{"FieldObj", "objects/NoSuchBridge"}, {"Position", {1, 0}}}}; },
                   "invariant 8"},
        LoadedCase{"BridgeNamingAnObjectOfAnotherType",
                   [](nlohmann::json& d) { d["Bridges"] = {{{"FieldObj", "objects/FenceLeft"}, {"Position", {1, 0}}}}; },
                   "invariant 8"},
        LoadedCase{"FenceNamingAMissingObject",
                   [](nlohmann::json& d) { d["Fences"] = {{{"FieldObj", "objects/Nothing"}, {"Position", {1, 0}}}}; },
                   "invariant 8"},
        LoadedCase{"TwoBridgesOnACell",
                   [](nlohmann::json& d) {
                       // The carrot also lies on (1, 0); removing it leaves the two bridges as the
                       // only things sharing that cell.
                       d["CollectableItems"] = nlohmann::json::array();
                       d["Bridges"] = {{{"FieldObj", "objects/BridgeHorizontal"}, {"Position", {1, 0}}},
                                       {{"FieldObj", "objects/BridgeHorizontal"}, {"Position", {1, 0}}}};
                   },
                   "invariant 3"},
        LoadedCase{"AWidthOf1e30", [](nlohmann::json& d) { d["Width"] = 1e30; }, "field size 0x1"},
        LoadedCase{"AHeightPastInt64", [](nlohmann::json& d) { d["Height"] = nlohmann::json::parse("9223372036854775808"); },
                   "field size 3x0"},
        LoadedCase{"AHugeField",
                   [](nlohmann::json& d) {
                       // Both sides together make 10,000,000,000 cells, more than a 32-bit int can
                       // count, so the size has to be refused before anything multiplies the sides
                       // or walks the cells.
                       d["Width"] = 100000;
                       d["Height"] = 100000;
                   },
                   "larger than 64x64"},
        LoadedCase{"ACellAtTheEdgeOfTheIntRange",
                   [](nlohmann::json& d) {
                       // The ends stay correct and only the middle steps go wrong. The distance
                       // between them is 2147483647 + 2147483648 = 4294967295, which overflows an
                       // int, so a check that simply subtracts neighbouring cells would not do.
                       // The braces make an array of arrays because the inner pairs start with
                       // numbers; pairs starting with a string would become an object.
                       d["Animals"][0]["Solution"] = {{0, 0}, {2147483647, 0}, {-2147483648, 0}, {2, 0}};
                   },
                   "outside"},
        LoadedCase{"ANegativeStepsLimitIncrease",
                   [](nlohmann::json& d) { d["CollectableItems"][0]["StepsLimitIncrease"] = -2; },
                   "negative StepsLimitIncrease"},
        LoadedCase{"ANegativeGoal", [](nlohmann::json& d) { d["Animals"][0]["Goal"] = -1; }, "negative Goal"},
        LoadedCase{"AMissingKind", [](nlohmann::json& d) { d["Animals"][0]["Animal"] = "animals/Nobody"; }, "invariant 8"},
        // A field of the wrong type keeps its default: played, it would be another level.
        LoadedCase{"FencesOfTheWrongType", [](nlohmann::json& d) { d["Fences"] = "none"; },
                   "load error: levels/Loaded.json: Fences"},
        LoadedCase{"AGoalSwitchOfTheWrongType", [](nlohmann::json& d) { d["UseAllCellsGoal"] = "yes"; },
                   "load error: levels/Loaded.json: UseAllCellsGoal"},
        LoadedCase{"AnUnknownKey", [](nlohmann::json& d) { d["Fencs"] = nlohmann::json::array(); }, "Fencs"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
