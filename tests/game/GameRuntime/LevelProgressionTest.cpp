/*
 * Tests how the progression picks, starts and passes levels, judged by saved keys, loaded scenes,
 * events and log messages. In the step tables, RunStep turns a word such as "pass" into calls on
 * the flow, then Describe runs one frame and packs the state into one line for comparison. The
 * steps of a case build on each other, since they share one FlowScene and its save store. Further
 * tests cover start gifts, the order of effects in Continue, the random pick past the end of the
 * list, and level lists or saves with bad content.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "game/Data/Entities/BoosterType.h"
#include "tests/game/GameRuntime/FlowScene.h"
#include "tests/game/GameRuntime/LevelProgressionTesting.h"

using Quorvel::Boosters::BoosterType;
using Quorvel::Data::Entities::BoosterGift;
using Quorvel::Data::Entities::Level;
using Quorvel::GameRuntime::LevelProgressionTesting;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::FlowLevel;
using Quorvel::Testing::FlowScene;

namespace {

// Levels L0..L(n-1); `startGifts`: indices whose level gives one hint on start.
std::vector<std::unique_ptr<Level>> Levels(int count, std::set<int> startGifts = {}) {
    std::vector<std::unique_ptr<Level>> levels;
    for (int i = 0; i < count; ++i) {
        std::vector<BoosterGift> gifts;
        // The last argument makes it a start gift; the OnlyEndGifts case below passes false and
        // gets no hint from Continue.
        if (startGifts.count(i)) gifts.emplace_back(BoosterType::Hint, 1, true);
        levels.push_back(FlowLevel("L" + std::to_string(i), gifts));
    }
    return levels;
}

// "L<Level> D<DisplayedLevel> S<LastStartedLevel> G<LastGiftLevel> @<current level>"
// and, after a frame, "+<scene>" for the scene loaded by the step.
std::string Describe(FlowScene& s) {
    // Counted before the frame, because a step only requests the load and the frame carries it
    // out. Describe thus changes the scene: a second call after the same step shows no "+<scene>".
    const auto loadsBefore = s.loadedScenes.size();
    s.fx.Step();
    // A key that is not in the store reads as -99, so "D-99" in an expected line means that
    // DisplayedLevel was never written. LastGiftLevel reads as -1 instead, and "@-" means that
    // there is no current level.
    std::string text = "L" + std::to_string(s.Key("Level")) + " D" + std::to_string(s.Key("DisplayedLevel")) + " S" +
                       std::to_string(s.Key("LastStartedLevel")) + " G" + std::to_string(s.Key("LastGiftLevel", -1)) +
                       " @" + (s.currentLevel.Level() ? s.currentLevel.Level()->Name() : "-");
    for (auto i = loadsBefore; i < s.loadedScenes.size(); ++i) text += " +" + s.loadedScenes[i];
    return text;
}

// The text after "load " is an index into s.levels, so "load 0" asks for the first level built for
// the scene. An unknown word marks the test as failed but lets it run on.
void RunStep(FlowScene& s, const std::string& step) {
    if (step == "new") s.progression->StartNew();
    else if (step == "continue") s.progression->Continue();
    else if (step == "restart") s.progression->Restart();
    else if (step == "pass") {
        // The ready call starts the level before the finish ends it, so one "pass" or "fail" step
        // stands for a whole round of play.
        s.levelState->OnReadyToStart();
        s.levelState->FinishLevel(true);
    } else if (step == "fail") {
        s.levelState->OnReadyToStart();
        s.levelState->FinishLevel(false);
    } else if (step.rfind("load ", 0) == 0) s.progression->LoadLevel(*s.levels[std::stoul(step.substr(5))]);
    else ADD_FAILURE() << "unknown step " << step;
}

struct ProgressionCase {
    std::string name;
    int levels;
    // Indices kept out of the random pick only: in the first case L0 is excluded, yet "new" still
    // plays it as the first of the list.
    std::vector<int> excluded;
    std::map<std::string, int> saved;  // keys in the save file at launch
    std::vector<std::pair<std::string, std::string>> steps;  // step, expected state after it
};
void PrintTo(const ProgressionCase& c, std::ostream* os) { *os << c.name; }

class Progression : public ::testing::TestWithParam<ProgressionCase> {};

}  // namespace

// A pass does not lower Level: with Level at 3, passing L1 would give 2, so 3 stays.
// DisplayedLevel counts each pass all the same and goes from 4 to 5. LastStartedLevel names the
// level in progress and turns to -1 on a pass; while it is set, Continue resumes that level, even
// a random replay. A fail and a restart leave all four keys as they were.
TEST_P(Progression, KeysAndScenesFollowEachStep) {
    const auto& c = GetParam();
    // L1 holds a start gift in each case, so G turns to 1 when L1 is first started.
    FlowScene scene(Levels(c.levels, {1}), c.excluded);
    for (const auto& [key, value] : c.saved) scene.Store().Write(key, value);
    for (const auto& [step, expected] : c.steps) {
        // No random seed is needed, since each random pick in the table has one candidate. With
        // three levels, L0 excluded and L2 just played, only L1 is left; after L1 it is L2.
        RunStep(scene, step);
        EXPECT_EQ(Describe(scene), expected) << "after " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Progression,
    ::testing::Values(
        // L1 gives a hint on its first start; L0 never comes up in random replay.
        ProgressionCase{"ThroughTheListThenAtRandom",
                        3,
                        {0},
                        {},
                        {{"new", "L0 D1 S0 G-1 @L0 +SceneL0"},
                         {"pass", "L1 D2 S-1 G-1 @L0"},
                         {"continue", "L1 D2 S1 G1 @L1 +SceneL1"},
                         {"fail", "L1 D2 S1 G1 @L1"},
                         {"restart", "L1 D2 S1 G1 @L1 +SceneL1"},
                         {"pass", "L2 D3 S-1 G1 @L1"},
                         {"continue", "L2 D3 S2 G1 @L2 +SceneL2"},
                         {"pass", "L3 D4 S-1 G1 @L2"},
                         // past the end: the only level that is neither excluded nor just played
                         {"continue", "L3 D4 S1 G1 @L1 +SceneL1"},
                         {"pass", "L3 D5 S-1 G1 @L1"},
                         {"continue", "L3 D5 S2 G1 @L2 +SceneL2"},
                         // a random replay left unfinished is resumed
                         {"continue", "L3 D5 S2 G1 @L2 +SceneL2"},
                         {"load 0", "L3 D5 S2 G1 @L0 +SceneL0"}}},
        ProgressionCase{"ALaunchAfterClosingTheAppDuringLevelFourResumesIt",
                        5,
                        {},
                        {{"Level", 3}, {"DisplayedLevel", 4}, {"LastStartedLevel", 3}},
                        {{"continue", "L3 D4 S3 G-1 @L3 +SceneL3"},
                         {"pass", "L4 D5 S-1 G-1 @L3"},
                         {"continue", "L4 D5 S4 G-1 @L4 +SceneL4"}}},
        ProgressionCase{"ReplayingAnOlderLevelKeepsTheNewestReached",
                        5,
                        {},
                        {{"Level", 3}, {"DisplayedLevel", 4}, {"LastStartedLevel", 1}},
                        {{"continue", "L3 D4 S1 G1 @L1 +SceneL1"},  // its gift: nothing was gifted yet
                         {"pass", "L3 D5 S-1 G1 @L1"},
                         {"continue", "L3 D5 S3 G1 @L3 +SceneL3"}}}),
    [](const auto& info) { return info.param.name; });

TEST(LevelProgression, ALevelOutsideTheListIsNotLoaded) {
    FlowScene scene(Levels(2));
    auto stranger = FlowLevel("Stranger");
    scene.progression->StartNew();
    // Runs the frame that loads the scene of L0, so that this load does not appear in the line
    // compared below.
    Describe(scene);
    int resets = 0;
    auto watch = scene.progression->ResetLevel().Subscribe([&] { ++resets; });
    scene.progression->LoadLevel(*stranger);
    EXPECT_EQ(Describe(scene), "L0 D1 S0 G-1 @L0");
    EXPECT_EQ(resets, 0);
    watch->Dispose();
}

// A level that fails its check (no kinds here) is never played: the progression moves
// on past it, and every saved index still counts in the whole list.
TEST(LevelProgression, ALevelThatFailsItsCheckIsSkippedAndTheSavedIndicesKeepTheirMeaning) {
    std::vector<std::unique_ptr<Level>> levels;
    levels.push_back(Quorvel::Data::Entities::LevelBuilder(1, 1).Name("Broken0").SceneName("SceneB").Build());
    levels.push_back(FlowLevel("L1"));
    levels.push_back(Quorvel::Data::Entities::LevelBuilder(1, 1).Name("Broken2").SceneName("SceneB").Build());
    levels.push_back(FlowLevel("L3"));
    FlowScene scene(std::move(levels));
    scene.progression->StartNew();
    // Starting does not advance Level, which stays at 0. Only LastStartedLevel shows the place
    // really started, 1.
    EXPECT_EQ(Describe(scene), "L0 D1 S1 G-1 @L1 +SceneL1");
    // Finishing index 1 sets Level to 2, which is broken again, so Continue starts index 3 and
    // leaves Level at 2.
    scene.progression->FinishCurrent();
    scene.progression->Continue();
    EXPECT_EQ(Describe(scene), "L2 D2 S3 G-1 @L3 +SceneL3");
    scene.progression->FinishCurrent();
    // Finishing index 3 gives 4, the length of the whole list, and not 2, the number of playable
    // levels.
    EXPECT_EQ(Describe(scene), "L4 D3 S-1 G-1 @L3");
    // A direct request for the broken level is ignored too: the keys, the current level and the
    // loaded scene stay the same.
    scene.progression->LoadLevel(*scene.levels[2]);
    EXPECT_EQ(Describe(scene), "L4 D3 S-1 G-1 @L3");
}

TEST(LevelProgression, RestartSendsItsEventAndWritesNothing) {
    FlowScene scene(Levels(2, {0}));
    scene.progression->StartNew();
    // Empties the list of events, so that those of the start are not compared with the restart's.
    scene.analytics->Take();
    const int saves = scene.save.service->saves;
    // L0 has already given its hint by now, so a second gift on restart would show as a higher
    // count.
    const int hints = scene.Hints();
    scene.progression->Restart();
    EXPECT_EQ(scene.analytics->Take(), (std::vector<std::string>{"restartLevel sequentialLevel=1 trueLevel=L0"}));
    EXPECT_EQ(scene.save.service->saves, saves);
    EXPECT_EQ(scene.Hints(), hints);  // a new service, read from the store; no gift again
}

namespace {
struct GiftCase {
    std::string name;
    int lastGiftLevel;  // in the save file; -2: absent
    // The place of the level that holds the gifts. It is also saved as LastStartedLevel, which
    // makes Continue resume right there.
    int index;
    std::vector<BoosterGift> gifts;
    int expectedHints;
    int expectedLastGiftLevel;  // -2: absent
    int expectedSaves;          // Continue's own save, and the gifts' one
};
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }
class StartGifts : public ::testing::TestWithParam<GiftCase> {};
}  // namespace

// Gifts are granted only when the index is above LastGiftLevel, and an absent key counts as lower
// than 0. Index 3 over a stored 1 gives 2 + 1 = 3 hints and stores 3, while index 2 over a stored
// 2 gives none. Two gifts still share one save, so the total is 2 saves, or 1 when nothing is
// granted. LastGiftLevel is then not written, and an absent key stays absent.
TEST_P(StartGifts, AreGrantedOnceAtTheFirstStartOfAHigherIndex) {
    const auto& c = GetParam();
    std::vector<std::unique_ptr<Level>> levels;
    for (int i = 0; i < 4; ++i) levels.push_back(FlowLevel("L" + std::to_string(i), i == c.index ? c.gifts : std::vector<BoosterGift>{}));
    FlowScene scene(std::move(levels));
    if (c.lastGiftLevel != -2) scene.Store().Write("LastGiftLevel", c.lastGiftLevel);
    scene.Store().Write("LastStartedLevel", c.index);
    scene.progression->Continue();
    EXPECT_EQ(scene.Hints(), c.expectedHints);
    // The fallback of -2 matches the table's mark for an absent key, so the check also notices a
    // key written without need.
    EXPECT_EQ(scene.Key("LastGiftLevel", -2), c.expectedLastGiftLevel);
    EXPECT_EQ(scene.save.service->saves, c.expectedSaves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartGifts,
    ::testing::Values(
        GiftCase{"FirstEver", -2, 0, {{BoosterType::Hint, 2, true}}, 2, 0, 2},
        GiftCase{"AboveTheLastGifted", 1, 3, {{BoosterType::Hint, 2, true}, {BoosterType::Hint, 1, true}}, 3, 3, 2},
        GiftCase{"TheLastGiftedAgain", 2, 2, {{BoosterType::Hint, 2, true}}, 0, 2, 1},
        GiftCase{"BelowTheLastGifted", 3, 1, {{BoosterType::Hint, 2, true}}, 0, 3, 1},
        GiftCase{"NoStartGifts", -2, 1, {}, 0, -2, 1},
        GiftCase{"OnlyEndGifts", -2, 1, {{BoosterType::Hint, 2, false}}, 0, -2, 1},
        // Such a gift fails the level check, so that level is never played: the
        // progression moves past it to L2, which gifts nothing. (The service's own skip
        // of such a gift is BoostersService's "AGiftOfATypeWithoutABoosterIsSkipped".)
        GiftCase{"ATypeWithoutABooster", -2, 1, {{BoosterType::AddTime, 2, true}}, 0, -2, 1}),
    [](const auto& info) { return info.param.name; });

namespace {
// A save store that logs what happens to it, with the level flow's state at that moment.
class LoggingSave : public Quorvel::Testing::MemorySaveService {
public:
    // Empty until the test sets it, so the writes made while setting up are not logged.
    std::function<void(const std::string&)> log;
    void Save() override {
        // The base call comes first, so a logged line stands for something that has already
        // happened.
        MemorySaveService::Save();
        if (log) log("save");
    }
    void WriteText(const std::string& key, std::string jsonText) override {
        MemorySaveService::WriteText(key, jsonText);
        // Writes of BoosterHint are left out, so the expected order makes no statement about them.
        if (log && key != "BoosterHint") log("write " + key);
    }
};
}  // namespace

TEST(LevelProgression, ContinueRunsItsEffectsInTheFixedOrder) {
    FlowScene scene(Levels(3, {1}));
    auto logging = std::make_shared<LoggingSave>();
    scene.save.service = logging;
    // With Level at 1 and no level in progress, Continue starts L1, whose start gift brings the
    // gift writes into the log.
    scene.Store().Write("Level", 1);
    scene.Store().Write("LastStartedLevel", -1);
    // Makes L0 current, so that "@L0" and "@L1" in the log tell on which side of the level change
    // an effect falls.
    scene.progression->LoadLevel(*scene.levels[0]);
    scene.levelState->OnReadyToStart();
    // Fetched before Continue, so that there is a service whose disposal can be watched.
    auto oldBoosters = scene.boosters->Get();
    // Carries out the load that LoadLevel requested. Without this frame, "(load pending)" could
    // not be put down to Continue.
    scene.fx.Step();

    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        log.push_back(what + " @" + scene.currentLevel.Level()->Name() + (scene.fx.Scenes().IsLoadPending() ? " (load pending)" : ""));
    };
    logging->log = note;
    oldBoosters->AddDisposeCallback([&] { note("old boosters disposed"); });
    auto resets = scene.progression->ResetLevel().Subscribe([&] { note("reset"); });
    auto status = scene.levelState->State().AsObservable().Skip(1).Subscribe([&](const LevelStatus& s) {
        note("status " + std::to_string(static_cast<int>(s)));
    });

    scene.progression->Continue();
    note("returned");
    // The start is saved while L0 is still current. The old boosters are disposed before the gift
    // is written, and the gift is saved before the scene load is requested, which is why the last
    // line alone says "(load pending)".
    EXPECT_EQ(log, (std::vector<std::string>{"write LastStartedLevel @L0", "save @L0", "status 0 @L1", "reset @L1",
                                             "old boosters disposed @L1", "write AvailableBoosters @L1",
                                             "write LastGiftLevel @L1", "save @L1", "returned @L1 (load pending)"}));
    resets->Dispose();
    status->Dispose();
}

TEST(LevelProgression, TheRandomPickNeverGivesAnExcludedLevelNorTheOneJustPlayedAndReachesEveryOther) {
    // A fixed seed makes the run repeatable, so a failure comes back with the same draws.
    Engine::Random::Seed(20261230);
    FlowScene scene(Levels(6), {0, 3});
    const std::set<std::string> allowed{"L1", "L2", "L4", "L5"};
    for (int played = 0; played < 6; ++played) {
        // Sets the level just played directly, without going through the steps of a start or a
        // pass.
        scene.currentLevel.ChangeLevel(*scene.levels[played]);
        std::map<std::string, int> seen;
        // With at most four candidates and even odds, 400 draws leave practically no chance of
        // missing one, so the names seen can stand for the whole pool.
        for (int draw = 0; draw < 400; ++draw) {
            const auto* level = LevelProgressionTesting::GetRandomLevel(*scene.progression);
            ASSERT_NE(level, nullptr);
            ++seen[level->Name()];
        }
        for (const auto& [name, count] : seen) {
            EXPECT_TRUE(allowed.count(name)) << name << " is excluded";
            EXPECT_NE(name, scene.levels[played]->Name()) << "the level just played came again";
        }
        // After L0 or L3, which are excluded anyway, all four allowed levels can come up. After L1
        // the pool shrinks by one, to three.
        const std::size_t expected = allowed.size() - (allowed.count(scene.levels[played]->Name()) ? 1 : 0);
        EXPECT_EQ(seen.size(), expected) << "after L" << played;
    }
}

TEST(LevelProgression, AnEmptyRandomPoolFallsBackAndNeverStalls) {
    {  // a one-level list already passed: the level just played comes again
        FlowScene scene(Levels(1));
        scene.progression->StartNew();
        // Passing the only level sets Level to 1, past the end of the list, and leaving out the
        // level just played then empties the pool.
        RunStep(scene, "pass");
        Engine::Log::ResetCounters();
        scene.progression->Continue();
        EXPECT_EQ(Describe(scene), "L1 D2 S0 G-1 @L0 +SceneL0");
        EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Warning), 1);
    }
    {  // every level excluded: the whole list
        FlowScene scene(Levels(2), {0, 1});
        // Level 2 lies past the end of a list of two and -1 means that no level is in progress, so
        // Continue has to pick at random.
        scene.Store().Write("Level", 2);
        scene.Store().Write("LastStartedLevel", -1);
        Engine::Log::ResetCounters();
        scene.progression->Continue();
        const std::string state = Describe(scene);
        // Either level is a right answer, as the pick is random. Continue does not write
        // DisplayedLevel, so it still reads as absent.
        EXPECT_TRUE(state == "L2 D-99 S0 G-1 @L0 +SceneL0" || state == "L2 D-99 S1 G-1 @L1 +SceneL1") << state;
        EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Warning), 1);
    }
}

namespace {
// Bad level lists and bad progress in the save: what the progression plays, what it
// writes and what it logs.
struct BadProgressCase {
    std::string name;
    std::vector<std::string> levels;  // the levels' names; "!" first: one that fails its check
    std::vector<int> listed;          // the list's places as indices of `levels`; empty: each once
    std::map<std::string, int> saved;
    std::vector<std::pair<std::string, std::string>> steps;
    std::string loadWarning;  // a part of the last warning as the list loads; "": none
    int stepErrors;           // errors logged by the steps
    std::string stepLog;      // a part of the last warning or error of the steps; "": none
};
void PrintTo(const BadProgressCase& c, std::ostream* os) { *os << c.name; }
class BadProgress : public ::testing::TestWithParam<BadProgressCase> {};

std::unique_ptr<Level> NamedLevel(const std::string& name) {
    // The "!" is only a mark and is cut off: "!B0" gives a broken level named B0. The name must
    // not be empty, since front() is read first.
    if (name.front() != '!') return FlowLevel(name);
    return Quorvel::Data::Entities::LevelBuilder(1, 1).Name(name.substr(1)).SceneName("SceneBroken").Build();
}
}  // namespace

// With L0 listed at places 0 and 2 and place 2 in progress, a pass moves Level to 3; counted from
// place 0 it would stay at 2. Continue leaves a Level of -3 in the store and starts place 0, and
// the pass then writes 1. A DisplayedLevel of 2147483647 stays put, as one more would overflow an
// int. When no level can be played, nothing is written: a new start leaves the keys absent, and a
// continue leaves the saved values.
TEST_P(BadProgress, IsLoggedAndPlaysOnSoundly) {
    const auto& c = GetParam();
    std::vector<std::unique_ptr<Level>> levels;
    for (const auto& name : c.levels) levels.push_back(NamedLevel(name));
    // The list is checked while the scene is built, so the counters are cleared before that and
    // the warning is read right after.
    Engine::Log::ResetCounters();
    FlowScene scene(std::move(levels), {}, c.listed);
    const std::string loadWarning =
        Engine::Log::Count(Engine::Log::Level::Warning) ? Engine::Log::LastMessage(Engine::Log::Level::Warning) : "";
    // An empty text needs its own branch, because find("") matches in every string and would let
    // any warning through.
    if (c.loadWarning.empty()) EXPECT_EQ(loadWarning, "");
    else EXPECT_NE(loadWarning.find(c.loadWarning), std::string::npos) << loadWarning;
    for (const auto& [key, value] : c.saved) scene.Store().Write(key, value);
    // Cleared a second time, so that a warning from loading the list is not taken for one from the
    // steps.
    Engine::Log::ResetCounters();
    for (const auto& [step, expected] : c.steps) {
        RunStep(scene, step);
        EXPECT_EQ(Describe(scene), expected) << "after " << step;
    }
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), c.stepErrors);
    // When errors are expected, the text is looked for in the last error; otherwise it is looked
    // for in the last warning.
    const auto level = c.stepErrors ? Engine::Log::Level::Error : Engine::Log::Level::Warning;
    const std::string last = Engine::Log::Count(level) ? Engine::Log::LastMessage(level) : "";
    if (c.stepLog.empty()) EXPECT_EQ(last, "");
    else EXPECT_NE(last.find(c.stepLog), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadProgress,
    ::testing::Values(
        BadProgressCase{"ALevelListedTwiceAdvancesFromItsSecondPlace",
                        {"L0", "L1"},
                        {0, 1, 0},
                        {{"Level", 2}, {"DisplayedLevel", 3}, {"LastStartedLevel", 2}},
                        {{"continue", "L2 D3 S2 G-1 @L0 +SceneL0"}, {"pass", "L3 D4 S-1 G-1 @L0"}},
                        "test/levels/L0 is listed twice, at 0 and 2",
                        0,
                        ""},
        BadProgressCase{"ANameUsedTwiceIsLogged",
                        {"Twin", "Twin"},
                        {},
                        {},
                        {{"new", "L0 D1 S0 G-1 @Twin +SceneTwin"}},
                        "share the Name \"Twin\"",
                        0,
                        ""},
        BadProgressCase{"ANegativeLevelStartsAtTheFirstLevel",
                        {"L0", "L1"},
                        {},
                        {{"Level", -3}, {"DisplayedLevel", 5}, {"LastStartedLevel", -1}},
                        {{"continue", "L-3 D5 S0 G-1 @L0 +SceneL0"}, {"pass", "L1 D6 S-1 G-1 @L0"}},
                        "",
                        0,
                        "save key \"Level\" is -3, below 0"},
        BadProgressCase{"TheDisplayedLevelStopsAtTheIntRange",
                        {"L0", "L1"},
                        {},
                        {{"Level", 0}, {"DisplayedLevel", 2147483647}, {"LastStartedLevel", 0}},
                        {{"continue", "L0 D2147483647 S0 G-1 @L0 +SceneL0"}, {"pass", "L1 D2147483647 S-1 G-1 @L0"}},
                        "",
                        0,
                        ""},
        BadProgressCase{"NoPlayableLevelOnANewStartWritesNothing",
                        {"!B0", "!B1"},
                        {},
                        {},
                        {{"new", "L-99 D-99 S-99 G-1 @-"}},
                        "",
                        1,
                        "no level can start: none of the 2 levels of test/LevelsConfig can be played"},
        BadProgressCase{"NoPlayableLevelOnContinueWritesNothing",
                        {"!B0"},
                        {},
                        {{"Level", 1}, {"LastStartedLevel", -1}},
                        {{"continue", "L1 D-99 S-1 G-1 @-"}},
                        "",
                        1,
                        "no level can start"},
        BadProgressCase{"AnEmptyListWritesNothing",
                        {},
                        {},
                        {},
                        {{"new", "L-99 D-99 S-99 G-1 @-"}},
                        "",
                        1,
                        "no level can start: the level list test/LevelsConfig is empty"}),
    [](const auto& info) { return info.param.name; });
