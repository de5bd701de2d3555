/*
 * Runs the booster service on a scripted level and checks what a use costs, which events and saves
 * it causes, how gifts are paid, and how pauses, level resets and bad save data are handled. A
 * test usually writes the store first, because the service is built on the first request and reads
 * its counts and unlocked types then. UseBooster passes an accepted use to the scene's fake
 * booster, and the test decides when and how that action ends. The tables vary one rule each, and
 * a level restart makes the next request build a new service from the store.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/Boosters/BoostersService.h"
#include "tests/game/GameRuntime/FlowScene.h"

using Quorvel::Boosters::BoosterType;
using Quorvel::Data::Entities::BoosterGift;
using Quorvel::Testing::FlowLevel;
using Quorvel::Testing::FlowScene;
using Events = std::vector<std::string>;
using Gifts = Quorvel::Boosters::Abstract::IBoostersService::GiftList;

namespace {

// The id B0 is the one that shows up as trueLevel=B0 in the expected events.
std::vector<std::unique_ptr<Quorvel::Data::Entities::Level>> OneLevel(std::vector<BoosterGift> gifts = {}) {
    std::vector<std::unique_ptr<Quorvel::Data::Entities::Level>> levels;
    levels.push_back(FlowLevel("B0", std::move(gifts)));
    return levels;
}

// The level is loaded (current level set, reset done) and the status is Started.
struct BoosterScene : FlowScene {
    explicit BoosterScene(std::vector<BoosterGift> gifts = {}) : FlowScene(OneLevel(std::move(gifts))) {
        // Loading comes first, since the ready call moves the loaded level to Started.
        progression->LoadLevel(*levels[0]);
        levelState->OnReadyToStart();
        // Throws away the events of the load and start, so a test's first Take returns booster
        // events alone.
        analytics->Take();
    }
    // Writes to the store and not through the service, so call it before Boosters() builds the
    // service that reads the count.
    void SetHints(int count) { Store().Write("BoosterHint", count); }
    std::string Stored(const std::string& key) { return Store().ReadText(key).value_or("<none>"); }
};

// The count is what is held when the tested use begins, after any other running use has been paid
// for. The start of expectedEvent also tells the test whether the use is accepted.
struct UseCase {
    std::string name;
    int count;
    bool anotherRunning;
    std::string expectedEvent;
    int expectedCount;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }

class BoosterUse : public ::testing::TestWithParam<UseCase> {};

// The end function acts on the fake booster, while expected is the status of the task that
// UseBooster returned.
struct EndCase {
    std::string name;
    std::function<void(Quorvel::Testing::FakeBooster&)> end;
    Engine::TaskStatus expected;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class BoosterEnd : public ::testing::TestWithParam<EndCase> {};

}  // namespace

TEST_P(BoosterUse, IsChargedOrRefusedWithItsEventAndCount) {
    const auto& c = GetParam();
    BoosterScene scene;
    // One extra hint pays for the use already running: with a count of 3 the store gets 4, the
    // first use leaves 3, and the refused second use leaves it at 3.
    scene.SetHints(c.count + (c.anotherRunning ? 1 : 0));
    auto& boosters = scene.Boosters();
    if (c.anotherRunning) {
        boosters.UseBooster(BoosterType::Hint).Forget();
        // Removes the first use's event, so that the check below sees the tested use's event and
        // no other.
        scene.analytics->Take();
    }
    const int savesBefore = scene.save.service->saves;
    auto use = boosters.UseBooster(BoosterType::Hint);
    EXPECT_EQ(scene.analytics->Take(), Events{c.expectedEvent});
    EXPECT_EQ(scene.Hints(), c.expectedCount);
    // The store holds the new count; the file waits for the next save.
    EXPECT_EQ(scene.Stored("BoosterHint"), std::to_string(c.expectedCount));
    EXPECT_EQ(scene.save.service->saves, savesBefore);
    // rfind with position 0 matches only at the start, so this is a prefix test: "useBooster ..."
    // means accepted, "boosterFailed ..." means refused.
    const bool accepted = c.expectedEvent.rfind("useBooster", 0) == 0;
    // A refused use returns a finished task; an accepted one stays pending until the booster's
    // action ends.
    EXPECT_EQ(use.IsCompleted(), !accepted);
    // A refusal must not clear the flag of the use that is still running.
    EXPECT_EQ(boosters.IsUsingBooster().Value(), accepted || c.anotherRunning);
    // The fake counts the calls that reach it, so a refused use adds nothing here.
    EXPECT_EQ(scene.hint.uses, (accepted ? 1 : 0) + (c.anotherRunning ? 1 : 0));
    scene.hint.Complete();
    // Holds for refused uses too: a refusal ends as a success, not as a fault or a cancellation.
    EXPECT_TRUE(use.IsCompletedSuccessfully());
    EXPECT_FALSE(boosters.IsUsingBooster().Value());
}

// AnotherRunningWithNoneLeft fixes the order of the checks: both reasons for refusal apply, and
// AnotherBooster is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Table, BoosterUse,
    ::testing::Values(
        UseCase{"NoneHeld", 0, false, "boosterFailed sequentialLevel=0 trueLevel=B0 type=Hint reason=NotEnough", 0},
        UseCase{"TwoHeld", 2, false, "useBooster sequentialLevel=0 trueLevel=B0 type=Hint balance=1", 1},
        UseCase{"TheLastOne", 1, false, "useBooster sequentialLevel=0 trueLevel=B0 type=Hint balance=0", 0},
        UseCase{"AnotherRunningWithNoneLeft", 0, true,
                "boosterFailed sequentialLevel=0 trueLevel=B0 type=Hint reason=AnotherBooster", 0},
        UseCase{"AnotherRunningWithSomeLeft", 3, true,
                "boosterFailed sequentialLevel=0 trueLevel=B0 type=Hint reason=AnotherBooster", 3},
        // A count below 0 in the save reads as none (logged; see BoosterCounts).
        UseCase{"ANegativeCountReadsAsNone", -2, false, "boosterFailed sequentialLevel=0 trueLevel=B0 type=Hint reason=NotEnough",
                0}),
    [](const auto& info) { return info.param.name; });

// Counts from a bad save and gifts on top of them: a count stops at the int range, and
// one below 0 reads as 0 with a warning, so no button ever shows a negative count.
TEST(BoosterCounts, StopAtTheIntRangeAndANegativeOneReadsAsNone) {
    // In the last row -5 is first raised to 0 and the gift then added, giving 3 and not -2. In the
    // second, 2147483647 + 2 stays at 2147483647 instead of wrapping below zero.
    struct Case {
        int stored;
        int startGift;  // 0: none
        int expected;
        int warnings;
    } cases[] = {{4, 2, 6, 0}, {2147483647, 2, 2147483647, 0}, {-5, 0, 0, 1}, {-5, 3, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.startGift);
        BoosterScene scene;
        scene.SetHints(c.stored);
        scene.progression->LoadLevel(*scene.levels[0]);  // the next service reads the count
        // Reset after the load and just before the service is built, so that the count covers the
        // warnings of the build and the gift alone.
        Engine::Log::ResetCounters();
        auto& boosters = scene.Boosters();
        if (c.startGift) boosters.RegisterBoosterGift(BoosterType::Hint, c.startGift);
        EXPECT_EQ(scene.Hints(), c.expected);
        // The corrected count is written back as well: the row with -5 and no gift leaves "0" in
        // the store.
        EXPECT_EQ(scene.Stored("BoosterHint"), std::to_string(c.expected));
        EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Warning), c.warnings);
        if (c.warnings) {
            EXPECT_NE(Engine::Log::LastMessage(Engine::Log::Level::Warning).find("BoosterHint: a count of -5 is below 0"),
                      std::string::npos);
        }
    }
}

TEST_P(BoosterEnd, ClearsTheInUseFlagHoweverTheActionEnds) {
    BoosterScene scene;
    scene.SetHints(2);
    auto& boosters = scene.Boosters();
    auto use = boosters.UseBooster(BoosterType::Hint);
    ASSERT_TRUE(boosters.IsUsingBooster().Value());
    GetParam().end(scene.hint);
    // No frame is stepped between the end and this check, so the flag has to clear within the call
    // that ends the action.
    EXPECT_FALSE(boosters.IsUsingBooster().Value());
    EXPECT_EQ(use.Status(), GetParam().expected);
    // Each ending leaves 2 - 1 = 1: a cancelled, failed or reset use gives no hint back.
    EXPECT_EQ(scene.Hints(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoosterEnd,
    ::testing::Values(EndCase{"Completed", [](auto& b) { b.Complete(); }, Engine::TaskStatus::Succeeded},
                      EndCase{"Cancelled", [](auto& b) { b.Cancel(); }, Engine::TaskStatus::Canceled},
                      EndCase{"Failed", [](auto& b) { b.Fail(); }, Engine::TaskStatus::Faulted},
                      EndCase{"ResetWithItsLevel", [](auto& b) { b.Reset(); }, Engine::TaskStatus::Canceled}),
    [](const auto& info) { return info.param.name; });

TEST(Boosters, AUseWhoseBoosterThrowsBeforeReturningIsSpentAndClearsTheFlag) {
    BoosterScene scene;
    scene.SetHints(1);
    scene.hint.throwOnUse = true;
    auto use = scene.Boosters().UseBooster(BoosterType::Hint);
    // The exception is carried by the returned task and does not leave UseBooster, so callers that
    // only look at the task still see it.
    EXPECT_TRUE(use.IsFaulted());
    EXPECT_FALSE(scene.Boosters().IsUsingBooster().Value());
    EXPECT_EQ(scene.Hints(), 0);
}

TEST(Boosters, ATypeWithoutABoosterFailsTheUseBeforeAnyEvent) {
    BoosterScene scene;
    auto use = scene.Boosters().UseBooster(BoosterType::AddTime);
    EXPECT_TRUE(use.IsFaulted());
    // Neither a use nor a failure is reported, unlike a refusal, which sends boosterFailed.
    EXPECT_EQ(scene.analytics->Take(), Events{});
    // AddBooster returns no task to carry the error, so here it is thrown at the caller.
    EXPECT_THROW(scene.Boosters().AddBooster(BoosterType::AddTime, 1, true), std::out_of_range);
}

TEST(Boosters, AFreshInstallStartsLockedAndWritesAZeroCount) {
    BoosterScene scene;
    EXPECT_EQ(scene.Stored("BoosterHint"), "<none>");
    auto& boosters = scene.Boosters();
    // Building the service writes the missing count as 0, but the list of unlocked types stays
    // absent until something is unlocked.
    EXPECT_EQ(scene.Stored("BoosterHint"), "0");
    EXPECT_EQ(scene.Stored("AvailableBoosters"), "<none>");
    EXPECT_FALSE(boosters.IsBoosterActive(BoosterType::Hint));
    EXPECT_EQ(boosters.GetBoosterGift(BoosterType::Hint), 0);  // a locked type: 0, and it stays locked
    EXPECT_FALSE(boosters.IsBoosterActive(BoosterType::Hint));
    EXPECT_EQ(scene.save.service->saves, 0);
}

TEST(Boosters, AddBoosterSavesOnlyWhenAsked) {
    BoosterScene scene;
    scene.Boosters().AddBooster(BoosterType::Hint, 2, false);
    EXPECT_EQ(scene.save.service->saves, 0);
    scene.Boosters().AddBooster(BoosterType::Hint, 1, true);
    EXPECT_EQ(scene.save.service->saves, 1);
    // Both adds reach the store, 2 + 1 = 3; the last argument decides only whether the file is
    // saved at once.
    EXPECT_EQ(scene.Stored("BoosterHint"), "3");
}

namespace {
// In the gift rows the third value is true for a start gift and false for an end gift. The
// expected gifts are those still waiting to be shown after the pass, which can be less than what
// was added to the count.
struct GiftCase {
    std::string name;
    std::vector<BoosterGift> gifts;
    bool startGiftTaken;  // a booster button took the waiting start gift
    int expectedCount;
    Gifts expectedGifts;
    std::string expectedAvailable;
};
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }
class BoosterGifts : public ::testing::TestWithParam<GiftCase> {};
}  // namespace

TEST_P(BoosterGifts, ArePaidAndReportedAsThePartsSay) {
    const auto& c = GetParam();
    // The plain FlowScene is used because BoosterScene would already have loaded and started the
    // level, and these cases need StartNew to grant the start gifts.
    FlowScene scene(OneLevel(c.gifts));
    scene.progression->StartNew();  // grants the start gifts of index 0
    auto& boosters = scene.Boosters();
    // Taking the gift clears only the waiting amount. The hints were credited at the grant, so the
    // count stays at 2 in that row.
    if (c.startGiftTaken) boosters.GetBoosterGift(BoosterType::Hint);
    scene.levelState->OnReadyToStart();
    const int savesBefore = scene.save.service->saves;
    scene.levelState->FinishLevel(true);
    EXPECT_EQ(scene.save.service->saves, savesBefore + 2);  // progress, then the end gifts (even none)
    EXPECT_EQ(scene.Hints(), c.expectedCount);
    EXPECT_EQ(scene.Store().ReadText("AvailableBoosters").value_or("<none>"), c.expectedAvailable);
    // Reading the gifts also empties them, so the order of these two calls matters.
    EXPECT_EQ(boosters.GetAllGifts(), c.expectedGifts);
    EXPECT_EQ(boosters.GetAllGifts(), Gifts{});  // taken: every waiting amount is 0 now
}

// Counts add up while the waiting amount is overwritten: end gifts of 2 and 3 give a count of 5
// but show 3, and a start gift of 2 followed by an end gift of 1 gives 3 and shows 1. In the list
// of unlocked types, 0 is Hint.
INSTANTIATE_TEST_SUITE_P(
    Table, BoosterGifts,
    ::testing::Values(
        GiftCase{"NoGiftsStillSaves", {}, false, 0, {}, "<none>"},
        GiftCase{"TwoEndGiftsOfOneTypeAddBothAndShowTheLater",
                 {{BoosterType::Hint, 2, false}, {BoosterType::Hint, 3, false}},
                 false, 5, {{BoosterType::Hint, 3}}, "[0]"},
        GiftCase{"AStartGiftNotTakenIsStillWaiting", {{BoosterType::Hint, 2, true}}, false, 2, {{BoosterType::Hint, 2}}, "[0]"},
        GiftCase{"AStartGiftTakenByItsButtonIsGone", {{BoosterType::Hint, 2, true}}, true, 2, {}, "[0]"},
        GiftCase{"AnEndGiftReplacesAWaitingStartGift",
                 {{BoosterType::Hint, 2, true}, {BoosterType::Hint, 1, false}},
                 false, 3, {{BoosterType::Hint, 1}}, "[0]"},
        GiftCase{"AGiftOfATypeWithoutABoosterIsSkipped",
                 {{BoosterType::AddTime, 4, true}, {BoosterType::AddTime, 4, false}},
                 false, 0, {}, "<none>"}),
    [](const auto& info) { return info.param.name; });

TEST(Boosters, AServiceBuiltAfterThePassStillCreditsTheEndGifts) {
    BoosterScene scene({{BoosterType::Hint, 2, false}});
    scene.levelState->FinishLevel(true);  // nobody asked for the service during the level
    EXPECT_EQ(scene.Hints(), 2);
    // The late service also keeps the gift waiting to be shown, not just its hints in the count.
    EXPECT_EQ(scene.Boosters().GetAllGifts(), (Gifts{{BoosterType::Hint, 2}}));
}

TEST(Boosters, ThePauseWatchTogglesTheRunningSequenceAndNothingRestartsAfterItEnds) {
    BoosterScene scene;
    scene.SetHints(1);
    auto pause = scene.pause.Get();
    auto& boosters = scene.Boosters();
    pause->Pause();  // before the first use: no sequence to touch
    pause->Resume();
    boosters.UseBooster(BoosterType::Hint).Forget();
    auto sequence = scene.hint.lastSequence;
    ASSERT_TRUE(sequence.IsPlaying());
    pause->Pause();
    EXPECT_FALSE(sequence.IsPlaying());
    pause->Resume();
    EXPECT_TRUE(sequence.IsPlaying());
    // The sequence and the action are ended separately. Once both are over, a pause and resume
    // must leave the finished sequence complete and not play it again.
    sequence.Complete();
    scene.hint.Complete();
    pause->Pause();
    pause->Resume();
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_FALSE(sequence.IsPlaying());
}

// Steps: "pause", "resume", "use" (one accepted use), "end" (the running action ends).
// After each step, whether the latest use's sequence plays ("" before the first use).
TEST(Boosters, AUseStartedWhilePausedStandsStillLikeOnePausedMidWay) {
    struct Step { const char* action; const char* sequence; };
    struct Case { const char* name; std::vector<Step> steps; };
    // "end" finishes the booster's action but leaves its sequence as it was, so the last case
    // still expects "playing" after it. In the third case the second use starts still because the
    // pause outlasts the first use.
    const std::vector<Case> cases = {
        {"started while paused", {{"pause", ""}, {"use", "still"}, {"resume", "playing"}}},
        {"paused mid-way", {{"use", "playing"}, {"pause", "still"}, {"resume", "playing"}}},
        {"a second use while still paused",
         {{"pause", ""}, {"use", "still"}, {"end", "still"}, {"use", "still"}, {"resume", "playing"}}},
        {"paused after a use that ran unpaused",
         {{"use", "playing"}, {"end", "playing"}, {"pause", "still"}, {"use", "still"}, {"resume", "playing"}}},
    };
    for (const auto& c : cases) {
        BoosterScene scene;
        // Enough hints that no step is refused; a case makes at most two uses.
        scene.SetHints(5);
        auto pause = scene.pause.Get();
        auto& boosters = scene.Boosters();
        for (const auto& step : c.steps) {
            const std::string a = step.action;
            if (a == "pause") pause->Pause();
            else if (a == "resume") pause->Resume();
            else if (a == "use") boosters.UseBooster(BoosterType::Hint).Forget();
            else if (a == "end") scene.hint.Complete();
            else FAIL() << "unknown step " << a;
            const std::string want = step.sequence;
            const std::string at = std::string(c.name) + ", after " + a;
            // Before the first use there is no sequence to ask, so the check is that the booster
            // was not called.
            if (want.empty()) EXPECT_EQ(scene.hint.uses, 0) << at;
            else EXPECT_EQ(scene.hint.lastSequence.IsPlaying(), want == "playing") << at;
        }
    }
}

TEST(Boosters, ALevelResetDuringAUseEndsItAndTheNextServiceReadsTheStore) {
    BoosterScene scene;
    scene.SetHints(3);
    // Kept across the restart, so the old service's final state can be checked and compared with
    // the new one.
    auto first = scene.boosters->Get();
    auto use = first->UseBooster(BoosterType::Hint);
    ASSERT_TRUE(first->IsUsingBooster().Value());
    scene.progression->Restart();
    EXPECT_TRUE(use.IsCanceled());
    EXPECT_FALSE(first->IsUsingBooster().Value());
    EXPECT_TRUE(first->LifetimeDisposable().IsDisposed());
    auto second = scene.boosters->Get();
    EXPECT_NE(second, first);
    // Within one level the provider hands out the same service again.
    EXPECT_EQ(scene.boosters->Get(), second);
    // 3 - 1 = 2: the new service reads the count already charged, and the reset refunds nothing.
    EXPECT_EQ(scene.Hints(), 2);
    EXPECT_FALSE(second->IsUsingBooster().Value());
    second->UseBooster(BoosterType::Hint).Forget();  // the new service's booster is usable again
    EXPECT_TRUE(second->IsUsingBooster().Value());
}

TEST(Boosters, ARepeatedTypeInTheDefinitionsIsAnArgumentErrorAndTheCacheStays) {
    FlowScene scene(OneLevel());
    scene.progression->LoadLevel(*scene.levels[0]);
    auto before = scene.boosters->Get();
    // Both rows have Type 0, which makes the type ambiguous.
    FlowScene::Rebind(*scene.boosters, R"({"_boosters": [{"Type": 0, "Booster": "test/Hint"}, {"Type": 0, "Booster": "test/Hint"}]})");
    EXPECT_EQ(scene.boosters->Get(), before);  // still live: the rows are not read again
    scene.progression->Restart();
    // The restart drops the cached service, so this request reads the new rows and fails on the
    // repeat instead of letting one row win.
    EXPECT_THROW(scene.boosters->Get(), std::invalid_argument);
}

namespace {
// The errors are those logged while the service is built from the stored text.
struct CorruptCase {
    std::string name;
    std::string stored;
    bool hintUnlocked;
    bool addTimeUnlocked;
    std::string afterwards;  // the store's text once the service is built
    int errors;
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
class CorruptAvailableBoosters : public ::testing::TestWithParam<CorruptCase> {};
}  // namespace

TEST_P(CorruptAvailableBoosters, NeverStopTheServiceFromBeingBuilt) {
    const auto& c = GetParam();
    BoosterScene scene;
    scene.Store().WriteText("AvailableBoosters", c.stored);
    // Must come before Boosters(), which does the reading and logging that is counted below.
    Engine::Log::ResetCounters();
    auto& boosters = scene.Boosters();
    EXPECT_EQ(boosters.IsBoosterActive(BoosterType::Hint), c.hintUnlocked);
    EXPECT_EQ(boosters.IsBoosterActive(BoosterType::AddTime), c.addTimeUnlocked);
    EXPECT_EQ(scene.Stored("AvailableBoosters"), c.afterwards);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), c.errors);
    // Mended in the store: the next level's service reads it without a word.
    scene.progression->Restart();
    Engine::Log::ResetCounters();
    // The unlocked types must be the same as before the restart, which shows that the mended text
    // kept every valid entry.
    EXPECT_EQ(scene.Boosters().IsBoosterActive(BoosterType::Hint), c.hintUnlocked);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), 0);
}

// Here 0 is Hint and 1 is AddTime. Bad entries are dropped one by one with an error each, so
// ["Hint",1,-1] logs two and keeps [1]. Text that is not a list at all logs one error and becomes
// []. A null counts as nothing unlocked: it logs no error and is left as it is.
INSTANTIATE_TEST_SUITE_P(Table, CorruptAvailableBoosters,
                         ::testing::Values(CorruptCase{"WellFormed", "[1,0]", true, true, "[1,0]", 0},
                                           CorruptCase{"NotAList", "5", false, false, "[]", 1},
                                           CorruptCase{"NotJson", "[0,", false, false, "[]", 1},
                                           CorruptCase{"ARepeatedType", "[0,0]", true, false, "[0]", 1},
                                           CorruptCase{"AnUnknownNumber", "[7,0]", true, false, "[0]", 1},
                                           CorruptCase{"NotANumber", "[\"Hint\",1,-1]", false, true, "[1]", 2},
                                           CorruptCase{"Null", "null", false, false, "null", 0}),
                         [](const auto& info) { return info.param.name; });
