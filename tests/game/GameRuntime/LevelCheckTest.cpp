// The level check over every shipped level, and the check's own rules on broken ones.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Data/Entities/LevelBuilder.h"
#include "game/GameRuntime/LevelCheck.h"

namespace Quorvel::Testing {
namespace {

using namespace Data::Entities;
using GameRuntime::LevelCheck;
using Engine::Vector2Int;

// Builds the asset ids from file names on disk, because the parameter list is needed when the
// tests are registered, before any fixture has loaded an asset. A file levels/Abc.json gives
// "levels/Abc". Subfolders are not entered, and a missing levels folder makes the iterator throw.
std::vector<std::string> ShippedLevelIds() {
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUORVEL_ASSETS_DIR) / "levels"))
        if (entry.path().extension() == ".json") ids.push_back("levels/" + entry.path().stem().string());
    // The directory iterator promises no order, so sorting keeps the test order the same on every
    // machine.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Runs one test per level file over a single loaded asset database. The fixture is shared by the
// whole suite, so its tests may read assets but must not change them.
class ShippedLevels : public ::testing::TestWithParam<std::string> {
protected:
    // Called once before the suite's first test. Loading here rather than in SetUp spares a full
    // asset load per level.
    static void SetUpTestSuite() {
        _engine = new Engine::Testing::EngineFixture();
        _engine->LoadAssets();
    }
    static void TearDownTestSuite() {
        delete _engine;
        _engine = nullptr;
    }
    // Static because the suite-level setup and teardown are static functions. It is valid from
    // SetUpTestSuite until TearDownTestSuite and null outside that span.
    static Engine::Testing::EngineFixture* _engine;
};

Engine::Testing::EngineFixture* ShippedLevels::_engine = nullptr;

TEST_P(ShippedLevels, PassTheLevelCheck) {
    // Load errors come before the lookup, so a level that failed to load is reported with the
    // loader's own message. Errors that don't contain this level's id are passed over here.
    for (const auto& error : _engine->Assets().Errors())
        EXPECT_EQ(error.find(GetParam()), std::string::npos) << error;
    const auto& level = _engine->Assets().Get<Level>(GetParam());
    // ADD_FAILURE does not stop the test, so one run lists every problem of the level.
    for (const auto& problem : LevelCheck::Run(level)) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedLevels, ::testing::ValuesIn(ShippedLevelIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows no slash in a parameter name, so the folder is
                             // cut off: "levels/Abc" becomes "Abc". What remains has to be
                             // letters, digits or underscores, which limits how level files can be
                             // named.
                             return info.param.substr(info.param.find('/') + 1);
                         });

TEST(ShippedContent, TheLevelsCoverEveryFeature) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    auto levels = engine.Assets().All<Level>();
    ASSERT_GE(levels.size(), 60u);
    // Each flag starts false and can only be raised, so at the end it says whether at least one
    // level has the feature. A flag left false means no shipped level exercises that part of the
    // game.
    bool oneKind = false, severalKinds = false, allCellsOn = false, allCellsOff = false, lengthGoal = false,
         boundItem = false, unboundItem = false, stepLimit = false, horizontal = false, vertical = false, fences = false,
         portals = false, turnedObstacle = false, timer = false, startGift = false, endGift = false;
    std::set<FenceSide> sides;
    for (const auto* level : levels) {
        EXPECT_EQ(level->SceneName(), "Level") << level->Name();
        // Ties the name inside the level to its file name: a level named Abc has to be stored as
        // levels/Abc. Renaming one without the other fails here.
        EXPECT_EQ(level->Id(), "levels/" + level->Name());
        oneKind |= level->Animals().size() == 1;
        severalKinds |= level->Animals().size() > 1;
        (level->UseAllCellsGoal() ? allCellsOn : allCellsOff) = true;
        // A goal on a kind counts only while the level's goal switch is on; a goal value left in a
        // level with the switch off covers nothing.
        for (const auto& la : level->Animals()) lengthGoal |= level->UseAnimalsGoals() && la.HasGoal();
        // The conditional picks which flag to set, so an item tied to a kind and an item free for
        // any kind are tracked separately. The bridge and gift loops below use the same form.
        for (const auto& item : level->CollectableItems()) (item.FieldObj()->Animal() ? boundItem : unboundItem) = true;
        stepLimit |= level->UseStepsCountGoal();
        for (const auto& b : level->Bridges()) (b.FieldObj()->IsVertical() ? vertical : horizontal) = true;
        for (const auto& f : level->Fences()) sides.insert(f.FieldObj()->Side());
        fences |= !level->Fences().empty();
        portals |= !level->Portals().empty();
        for (const auto& o : level->Obstacles()) turnedObstacle |= o.RotationCount() != 0;
        timer |= level->UseTimer();
        for (const auto& g : level->BoosterGifts()) (g.IsGivenOnStart() ? startGift : endGift) = true;
    }
    EXPECT_TRUE(oneKind && severalKinds);
    EXPECT_TRUE(allCellsOn && allCellsOff);
    EXPECT_TRUE(lengthGoal && boundItem && unboundItem);
    EXPECT_TRUE(stepLimit);
    EXPECT_TRUE(horizontal && vertical);
    EXPECT_TRUE(fences);
    // The set holds distinct sides, so many fences on one side still count as one; all four have
    // to occur somewhere in the levels.
    EXPECT_EQ(sides.size(), 4u);
    EXPECT_TRUE(portals);
    EXPECT_TRUE(turnedObstacle);
    EXPECT_TRUE(timer);
    EXPECT_TRUE(startGift && endGift);
}

// The level flow runs every branch on real data: the countdown's expiry, a start gift
// of hints and an end gift.
TEST(ShippedContent, TheLevelFlowHasTwoTimedLevelsAndHintGiftsOnStartAndOnPass) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    int timed = 0;
    bool startHints = false, endGift = false;
    for (const auto* level : engine.Assets().All<Level>()) {
        if (level->UseTimer() && level->Timer() >= 1) ++timed;
        for (const auto& g : level->BoosterGifts()) {
            // A start gift has to be hints to count, while the end gift on the next line may be of
            // any type. Both need a positive amount, so a gift of 0 does not satisfy the test.
            startHints |= g.IsGivenOnStart() && g.Type() == Boosters::BoosterType::Hint && g.Amount() > 0;
            endGift |= !g.IsGivenOnStart() && g.Amount() > 0;
        }
    }
    EXPECT_GE(timed, 2);
    EXPECT_TRUE(startHints);
    EXPECT_TRUE(endGift);
}

// What a player meets for the first time on a level.
std::set<std::string> Features(const Level& level) {
    // The strings act as keys shared by the tests below: the rule list in
    // TheFirstLevelOfEachRuleTeachesIt must spell them exactly, and the count of 13 in the curve
    // test is the number of different strings inserted here. A new feature means updating that
    // count, and the rule list too if it needs teaching.
    std::set<std::string> f;
    if (level.Animals().size() > 1) f.insert("several kinds");
    for (const auto& la : level.Animals()) {
        if (la.AnimalPositions.size() > 1) f.insert("several animals of a kind");
        if (level.UseAnimalsGoals() && la.HasGoal()) f.insert("length goals");
    }
    if (!level.Fences().empty()) f.insert("fences");
    if (!level.Bridges().empty()) f.insert("bridges");
    if (!level.Portals().empty()) f.insert("portals");
    if (!level.Obstacles().empty()) f.insert("obstacles");
    if (!level.CollectableItems().empty()) f.insert("collectables");
    if (level.UseStepsCountGoal()) f.insert("step limit");
    // The switched-off goal is the novelty here, since the opening level is expected to have no
    // features and so has to keep the goal on.
    if (!level.UseAllCellsGoal()) f.insert("all-cells goal off");
    if (level.UseTimer()) f.insert("timer");
    for (const auto& g : level.BoosterGifts()) f.insert(g.IsGivenOnStart() ? "start gift" : "end gift");
    return f;
}

// The curve: the list opens on one kind alone, every level brings at most one thing
// the player has not met before, the last ten fields are larger than any in the first
// half, and the last 30% combines at least three things per level.
TEST(ShippedContent, EachLevelTeachesAtMostOneNewThing) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    // Taken from LevelsConfig and not from All<Level>(), because the curve depends on the order in
    // which the levels are listed.
    const auto& levels = engine.Assets().Get<Data::Configs::LevelsConfig>("configs/LevelsConfig").Levels();
    ASSERT_GE(levels.size(), 60u);
    EXPECT_TRUE(Features(*levels.front()).empty());
    std::set<std::string> met;
    // smallestLate starts at 1048576, above any real field area, so the first late level replaces
    // it.
    int largestEarly = 0, smallestLate = 1 << 20;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = *levels[i];
        auto features = Features(level);
        std::vector<std::string> fresh;
        for (const auto& f : features)
            if (!met.contains(f)) fresh.push_back(f);
        // The message calls front() on a list that may be empty, but GoogleTest evaluates the
        // streamed part only on failure, when there are at least two entries.
        EXPECT_LE(fresh.size(), 1u) << level.Name() << " brings " << fresh.size() << " new things, first " << fresh.front();
        // Has to follow the comparison above; inserted earlier, every feature would already count
        // as met and nothing would be fresh.
        met.insert(features.begin(), features.end());
        int area = level.Width() * level.Height();
        if (i < levels.size() / 2) largestEarly = std::max(largestEarly, area);
        // Written as a sum because size() is unsigned. With 60 levels the late group is indices 50
        // to 59, and the early half above is 0 to 29.
        if (i + 10 >= levels.size()) smallestLate = std::min(smallestLate, area);
        // Integer arithmetic: 60 levels give 60 * 7 / 10 = 42, so indices 42 to 59 need three
        // features each.
        if (i >= levels.size() * 7 / 10) {
            EXPECT_GE(features.size(), 3u) << level.Name();
        }
    }
    // Every string Features can return has to turn up somewhere in the list, so no feature is left
    // without a level.
    EXPECT_EQ(met.size(), 13u);
    EXPECT_LT(largestEarly, smallestLate) << "the last ten fields are the largest";
}

// The path tutorial a shipped level carries, or none.
const nlohmann::json* PathTutorial(const Level& level) {
    // Looks through the root object's own components, not those of child objects, and returns the
    // first GenericTutorial. The result points into the template's JSON and is not a copy, so the
    // engine fixture must outlive its use. Null covers three cases: no tutorial, no component
    // list, or another kind of tutorial.
    if (!level.Tutorial()) return nullptr;
    const auto& root = level.Tutorial()->Root();
    const auto components = root.find("components");
    if (components == root.end()) return nullptr;
    for (const auto& c : *components)
        if (c.value("type", "") == "GenericTutorial") return &c;
    return nullptr;
}

// The tutorial's text in every language, or a failure naming what is missing.
std::vector<std::string> TextsOf(const Level& level, const nlohmann::json& tutorial) {
    // Reads the current localization settings, so the caller must have run InitializeFromAssets
    // first.
    const auto& settings = Engine::LocalizationSettings::Current();
    const auto& ref = tutorial.value("_localizedText", nlohmann::json::object());
    const std::string table = ref.value("TableReference", ""), key = ref.value("EntryReference", "");
    std::vector<std::string> texts;
    for (const auto& locale : settings.Locales()) {
        auto text = settings.FindString(locale.Code, table, key);
        if (!text || text->empty()) ADD_FAILURE() << level.Name() << ": no " << locale.Code << " text " << table << "/" << key;
        // A missing text still adds an empty entry, which keeps one entry per language and lets
        // the remaining languages be checked.
        texts.push_back(text.value_or(""));
    }
    return texts;
}

// Nothing on the field tells these rules: the first level that brings one says it, in
// every language, and its pointer walks a path that shows it. Where several kinds
// first meet, the rule is that a path crossing another erases it.
TEST(ShippedContent, TheFirstLevelOfEachRuleTeachesIt) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(engine.Assets());
    // With fewer than two languages the "in every language" checks would prove little, so the test
    // stops here.
    ASSERT_GE(Engine::LocalizationSettings::Current().Locales().size(), 2u);
    const std::set<std::string> rules{"several kinds", "several animals of a kind", "fences", "bridges", "portals",
                                      "obstacles", "collectables", "length goals", "step limit", "all-cells goal off"};
    std::set<std::string> met, keys;
    for (const auto* level : engine.Assets().Get<Data::Configs::LevelsConfig>("configs/LevelsConfig").Levels()) {
        for (const auto& rule : Features(*level)) {
            // The order of the two conditions matters: a feature outside the rules, such as the
            // timer, is skipped before it can enter met. The insert then succeeds on the first
            // level with the rule and fails on later ones, which need no tutorial for it.
            if (!rules.contains(rule) || !met.insert(rule).second) continue;
            const auto* tutorial = PathTutorial(*level);
            if (!tutorial) {
                ADD_FAILURE() << level->Name() << " brings " << rule << " without a path tutorial";
                continue;
            }
            // Called for the failures it records on missing texts; the returned list is not needed
            // here.
            TextsOf(*level, *tutorial);
            const std::string key = tutorial->value("_localizedText", nlohmann::json::object()).value("EntryReference", "");
            // Each rule needs a text entry of its own. A level that introduced two rules at once
            // would offer the same key twice and fail here.
            EXPECT_TRUE(keys.insert(key).second) << level->Name() << ": " << rule << " shares its text " << key;
            EXPECT_FALSE(tutorial->value("_paths", nlohmann::json::array()).empty())
                << level->Name() << ": the pointer shows " << rule;
        }
    }
    // A rule enters met even if its tutorial is missing, so this comparison checks just that each
    // rule occurs in some listed level.
    EXPECT_EQ(met, rules);
}

// A step limit shows nowhere on the field: its level's tutorial names the number
// before the player draws, in every language.
TEST(ShippedContent, EveryStepLimitIsStatedInItsTutorialInEveryLanguage) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(engine.Assets());
    int limited = 0;
    for (const auto* level : engine.Assets().All<Level>()) {
        if (!level->UseStepsCountGoal()) continue;
        ++limited;
        const auto* tutorial = PathTutorial(*level);
        if (!tutorial) {
            ADD_FAILURE() << level->Name() << " has a step limit and no path tutorial";
            continue;
        }
        const std::string number = std::to_string(level->StepsCountGoal());
        for (const auto& text : TextsOf(*level, *tutorial)) {
            bool stated = false;
            // Looks for the limit as a whole number, not as part of a longer one. With limit 5 and
            // the text "15 or 5", the hit at index 1 has a digit before it and is rejected; the
            // search resumes at index 2 and accepts the hit at index 6, which ends the text.
            for (auto at = text.find(number); at != std::string::npos && !stated; at = text.find(number, at + 1)) {
                // The cast is needed because isdigit is undefined for negative values, which the
                // bytes of non-ASCII letters can be where char is signed.
                const bool digitBefore = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
                const std::size_t end = at + number.size();
                const bool digitAfter = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
                stated = !digitBefore && !digitAfter;
            }
            EXPECT_TRUE(stated) << level->Name() << ": \"" << text << "\" does not name the limit " << number;
        }
    }
    // Without at least one limited level the loop above would pass having checked nothing.
    EXPECT_GE(limited, 1);
}

TEST(ShippedContent, SixKindsWithDistinctColours) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    auto kinds = engine.Assets().All<Animal>();
    ASSERT_EQ(kinds.size(), 6u);
    // Turns a colour into a tuple, which std::set can order. Components are compared exactly, so
    // colours that differ by a tiny amount count as distinct.
    auto key = [](Engine::Color c) { return std::tuple(c.r, c.g, c.b, c.a); };
    std::set<std::tuple<float, float, float, float>> colours, tracks;
    for (const auto* kind : kinds) {
        colours.insert(key(kind->Color()));
        tracks.insert(key(kind->TrackColor()));
        EXPECT_NE(key(kind->Color()), key(kind->TrackColor())) << kind->Id();
    }
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_EQ(tracks.size(), 6u);
}

// A sound two-kind level, broken one way per case.
struct BrokenCase {
    const char* name;
    // Receives the finished sound level's builder and its two kinds, and runs just before Build.
    std::function<void(LevelBuilder&, Animal&, Animal&)> edit;
    // A piece of text that one of the reported problems must contain; empty means the check must
    // find nothing.
    const char* expected;
};

class BrokenLevels : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevels, NameTheLevelAndTheRule) {
    // Static because the level records hold their addresses. All cases share the two kinds, so an
    // edit that changed one would carry over into later cases.
    static Animal fox, owl;
    // Fox walks row 0 and owl row 1, three cells each from x = 0 to the home at x = 2. Together
    // they fill all 6 cells without touching, so each case adds a single deviation to a level that
    // meets every rule.
    LevelBuilder builder(3, 2);
    builder.Name("Broken").SceneName("Level");
    builder.AddAnimal({&fox, 0, {2, 0}, {{0, 0}}, {{0, 0}, {1, 0}, {2, 0}}});
    builder.AddAnimal({&owl, 0, {2, 1}, {{0, 1}}, {{0, 1}, {1, 1}, {2, 1}}});
    GetParam().edit(builder, fox, owl);
    auto level = builder.Build();
    auto problems = LevelCheck::Run(*level);
    if (std::string(GetParam().expected).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    // One edit can break several rules, so any matching problem will do, whatever its position.
    // The rfind from position 0 is a starts-with test: the message must open with the level's
    // name.
    bool found = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.rfind("Broken: ", 0) == 0 && p.find(GetParam().expected) != std::string::npos;
    });
    EXPECT_TRUE(found) << "first problem: " << problems.front();
}

Bridge gBridge;
Portal gPortal;
CollectableItem gItem;
Obstacle gRock;

INSTANTIATE_TEST_SUITE_P(Data, BrokenLevels, ::testing::Values(
    BrokenCase{"SoundLevelIsAControl", [](LevelBuilder&, Animal&, Animal&) {}, ""},
    BrokenCase{"KindTwice", [](LevelBuilder& b, Animal& fox, Animal&) { b.AnimalAt(1).Animal = &fox; }, "invariant 1"},
    BrokenCase{"SharedHome", [](LevelBuilder& b, Animal&, Animal&) { b.AnimalAt(1).HomePosition = {2, 0}; }, "invariant 2"},
    BrokenCase{"TwoBridgesOnACell", [](LevelBuilder& b, Animal&, Animal&) {
        b.AddBridge({&gBridge, {1, 0}}).AddBridge({&gBridge, {1, 0}}); }, "invariant 3"},
    BrokenCase{"PortalInTwoPairs", [](LevelBuilder& b, Animal&, Animal&) {
        // The two pairs share the cell {1, 1}; their other ends differ.
        b.AddPortals({{&gPortal, {1, 0}}, {&gPortal, {1, 1}}}).AddPortals({{&gPortal, {1, 1}}, {&gPortal, {0, 1}}}); }, "invariant 4"},
    BrokenCase{"BridgeOffTheField", [](LevelBuilder& b, Animal&, Animal&) { b.AddBridge({&gBridge, {3, 0}}); }, "invariant 5"},
    BrokenCase{"ItemOnAnObstacle", [](LevelBuilder& b, Animal&, Animal&) {
        b.AddObstacle({&gRock, {1, 1}}).AddCollectable({&gItem, {1, 1}, 1}); }, "invariant 5"},
    BrokenCase{"RecordWithoutAsset", [](LevelBuilder& b, Animal&, Animal&) { b.AddObstacle({nullptr, {1, 1}}); }, "invariant 8"},
    BrokenCase{"GiftWithoutBooster", [](LevelBuilder& b, Animal&, Animal&) {
        b.AddBoosterGift({Boosters::BoosterType::AddTime, 1, true}); }, "invariant 9"},
    BrokenCase{"NegativeGift", [](LevelBuilder& b, Animal&, Animal&) {
        b.AddBoosterGift({Boosters::BoosterType::Hint, -1, false}); }, "a booster gift of -1"},
    BrokenCase{"TimerBelowOne", [](LevelBuilder& b, Animal&, Animal&) { b.UseTimer(true, 0); }, "UseTimer with Timer 0"},
    BrokenCase{"CellOutside", [](LevelBuilder& b, Animal&, Animal&) { b.AnimalAt(0).AnimalPositions = {{-1, 0}}; }, "outside"},
    BrokenCase{"SolutionStartsOffItsKind", [](LevelBuilder& b, Animal&, Animal&) {
        b.AnimalAt(0).Solution = {{1, 0}, {2, 0}}; }, "neither one of its animals"},
    BrokenCase{"SolutionJumps", [](LevelBuilder& b, Animal&, Animal&) { b.AnimalAt(0).Solution = {{0, 0}, {2, 0}}; }, "jumps"},
    BrokenCase{"SolutionThroughAFence", [](LevelBuilder& b, Animal&, Animal&) {
        // Static so that the fence outlives the lambda. It stands between {0, 0} and {1, 0}, the
        // fox's first step, and a blocked step is reported with the same word as a step between
        // cells that are not neighbours.
        static Fence right(FenceSide::Right);
        b.AddFence({&right, {0, 0}}); }, "jumps"},
    BrokenCase{"SolutionErasedByTheNext", [](LevelBuilder& b, Animal&, Animal&) {
        // Each step goes to a neighbouring cell, so the path does not jump, but it enters the
        // fox's cells {1, 0} and {2, 0}.
        b.AnimalAt(1).Solution = {{0, 1}, {1, 1}, {1, 0}, {2, 0}}; }, "not complete"},
    BrokenCase{"CellsLeftEmpty", [](LevelBuilder& b, Animal&, Animal&) {
        // The home moves together with the shortened solution, so the fox still arrives. What
        // remains wrong is {2, 0}, leaving 5 of 6 cells filled.
        b.AnimalAt(0).HomePosition = {1, 0};
        b.AnimalAt(0).Solution = {{0, 0}, {1, 0}}; }, "all-cells goal"},
    BrokenCase{"LengthGoalMissed", [](LevelBuilder& b, Animal&, Animal&) {
        // The switch and the goal are both needed: the fox's solution has 3 cells, short of the 4
        // asked for.
        b.UseAnimalsGoals(true);
        b.AnimalAt(0).Goal = 4; }, "length goal"},
    BrokenCase{"StepLimitExceeded", [](LevelBuilder& b, Animal&, Animal&) { b.UseStepsCountGoal(true, 5); }, "step limit"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A sound level with a tutorial template, the template broken one way per case.
struct TutorialCase {
    const char* name;
    std::string tutorial;  // the root component, JSON
    const char* expected;  // "" for none
    bool allCells = true;  // the level's all-cells goal
};

class BrokenTutorials : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(BrokenTutorials, NameTheLevelAndTheRule) {
    // Unlike the level cases, these need an engine, since a tutorial's paths name the kinds by
    // asset id and the kinds must therefore be loaded assets.
    Engine::Testing::EngineFixture engine;
    auto* fox = dynamic_cast<Animal*>(engine.Assets().LoadFromString("test/Fox", R"({"type": "Animal"})"));
    auto* owl = dynamic_cast<Animal*>(engine.Assets().LoadFromString("test/Owl", R"({"type": "Animal"})"));
    auto* tutorial = dynamic_cast<Engine::Template*>(engine.Assets().LoadFromString(
        "test/Tutorial", R"({"type": "Template", "root": {"name": "Tutorial", "components": [)" + GetParam().tutorial + "]}}"));
    // A failed load and an asset of the wrong type both leave a null pointer after the cast, and
    // the test stops before any of them reaches the builder.
    ASSERT_TRUE(fox && owl && tutorial);
    LevelBuilder builder(3, 2);
    builder.Name("Taught").SceneName("Level").Tutorial(tutorial).UseAllCellsGoal(GetParam().allCells);
    builder.AddAnimal({fox, 0, {2, 0}, {{0, 0}}, {{0, 0}, {1, 0}, {2, 0}}});
    builder.AddAnimal({owl, 0, {2, 1}, {{0, 1}}, {{0, 1}, {1, 1}, {2, 1}}});
    // The built level is a temporary that lives until the end of this statement, which is long
    // enough because the problems are kept as strings of their own.
    auto problems = LevelCheck::Run(*builder.Build());
    if (std::string(GetParam().expected).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // The longer prefix makes sure the match comes from the tutorial rules and not from another
    // rule about the level.
    bool found = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.rfind("Taught: tutorial: ", 0) == 0 && p.find(GetParam().expected) != std::string::npos;
    });
    // No earlier assertion rules out an empty list here, so the message has to test for it before
    // calling front().
    EXPECT_TRUE(found) << (problems.empty() ? "no problem found" : "first problem: " + problems.front());
}

// Controls stand beside the broken cases to show that a rule does not fire too widely. The owl's
// path of one cell passes, so an expected path need not reach the home, while {3, 0} fails because
// x runs from 0 to 2. The last four cases pair the all-cells notice with the goal: on with on
// passes, on with off fails, and off with off passes.
INSTANTIATE_TEST_SUITE_P(Data, BrokenTutorials, ::testing::Values(
    TutorialCase{"SoundPathTutorialIsAControl", R"({"type": "GenericTutorial", "_paths": [
        {"Animal": "test/Fox", "Path": [[0, 0], [1, 0], [2, 0]]}, {"Animal": "test/Owl", "Path": [[0, 1]]}]})", ""},
    TutorialCase{"ButtonTutorialIsAControl", R"({"type": "UITutorial", "_targetElementsTag": "Hint"})", ""},
    TutorialCase{"EmptyExpectedPath", R"({"type": "GenericTutorial", "_paths": [{"Animal": "test/Fox", "Path": []}]})",
                 "the expected path of test/Fox is empty"},
    TutorialCase{"KindListedTwice", R"({"type": "GenericTutorial", "_paths": [
        {"Animal": "test/Fox", "Path": [[0, 0]]}, {"Animal": "test/Fox", "Path": [[1, 0]]}]})", "test/Fox is listed twice"},
    TutorialCase{"KindNotInTheLevel", R"({"type": "GenericTutorial", "_paths": [{"Animal": "animals/Bunny", "Path": [[0, 0]]}]})",
                 "animals/Bunny is not a kind of the level"},
    TutorialCase{"CellOutside", R"({"type": "GenericTutorial", "_paths": [{"Animal": "test/Fox", "Path": [[0, 0], [3, 0]]}]})",
                 "outside"},
    TutorialCase{"NoTutorialOnTheRoot", R"({"type": "RectTransform"})", "carries no GenericTutorial"},
    TutorialCase{"AllCellsNoticeWithTheGoalIsAControl", R"({"type": "GenericTutorial", "_notifyAllCells": true, "_paths": []})", ""},
    TutorialCase{"AllCellsNoticeWithoutTheGoal", R"({"type": "GenericTutorial", "_notifyAllCells": true, "_paths": []})",
                 "the all-cells goal is off", false},
    TutorialCase{"NoNoticeWithoutTheGoalIsAControl", R"({"type": "GenericTutorial", "_notifyAllCells": false, "_paths": []})",
                 "", false}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorvel::Testing
