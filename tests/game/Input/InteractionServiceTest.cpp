/*
 * Checks how raw picks, hovers and releases become interaction events, and how a lock counter
 * gates them. The tests drive a picker and a hover by hand, change the level status to lock or
 * unlock, and compare a compact log of start, move and finish events. The service attaches its
 * hover and release handlers on an accepted press, so much of what is checked here is what remains
 * attached when a lock falls in the middle of a gesture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionService.h"

using Engine::Vector2Int;
using Quorvel::GameRuntime::LevelState;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Input::CellHover;
using Quorvel::Input::InteractionService;
using Quorvel::Input::PositionPicker;

namespace {

std::string Cell(Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

// Members are destroyed in reverse order, so the service goes before the picker, the hover and the
// level state it is attached to.
struct InteractionFixture : ::testing::Test {
    Engine::Testing::EngineFixture fx;
    LevelState& levelState = fx.Assets().Add("game/LevelState", std::make_unique<LevelState>());
    std::shared_ptr<PositionPicker> picker = std::make_shared<PositionPicker>();
    std::shared_ptr<CellHover> hover = std::make_shared<CellHover>();
    std::unique_ptr<InteractionService> service;
    std::string log;

    // Not part of the setup, because some tests must set the status before the service exists. A
    // finish is logged with "+" when the gesture hovered a cell and "-" when it did not.
    void Make() {
        service = std::make_unique<InteractionService>(picker, hover, levelState);
        (void)service->InteractionStarted().Attach([this](Vector2Int p) { log += "start" + Cell(p) + ";"; });
        (void)service->InteractionContinues().Attach([this](Vector2Int p) { log += "move" + Cell(p) + ";"; });
        (void)service->InteractionFinished().Attach(
            [this](Vector2Int p, bool had) { log += "finish" + Cell(p) + (had ? "+" : "-") + ";"; });
    }
    // Writes the status directly, so a test can move to any value, None included, without playing
    // a level.
    void SetStatus(LevelStatus s) { levelState.State().SetValue(s); }
    void Started() { SetStatus(LevelStatus::Started); }
    // Returns the log and empties it, so each check sees only what happened since the last one.
    std::string Take() { return std::exchange(log, {}); }
};

}  // namespace

// The None met at construction already counts as one lock. After Started clears it, Passed, None
// and Failed add one each, giving 3, and a single Started removes them all.
TEST_F(InteractionFixture, EveryStatusButStartedAddsOneLockAndStartedClearsThemAll) {
    Make();  // made at None
    EXPECT_EQ(service->LockCount(), 1);
    Started();
    EXPECT_EQ(service->LockCount(), 0);
    SetStatus(LevelStatus::Passed);
    SetStatus(LevelStatus::None);
    SetStatus(LevelStatus::Failed);
    EXPECT_EQ(service->LockCount(), 3);
    Started();
    EXPECT_EQ(service->LockCount(), 0);
}

TEST_F(InteractionFixture, AServiceMadeWhileStartedBeginsUnlocked) {
    Started();
    Make();
    EXPECT_EQ(service->LockCount(), 0);
    picker->Pick({1, 1});
    EXPECT_EQ(Take(), "start(1,1);");
}

TEST_F(InteractionFixture, OwnersLocksAreClearedByStartedAndTheCounterNeverGoesNegative) {
    Make();
    Started();
    service->SetActive(false);
    service->SetActive(false);
    EXPECT_EQ(service->LockCount(), 2);
    Started();  // equal value: no change, the count stays
    EXPECT_EQ(service->LockCount(), 2);
    // Leaving Started first makes the next Started a real change; it then clears the two manual
    // locks together with the one None has just added.
    SetStatus(LevelStatus::None);
    Started();
    EXPECT_EQ(service->LockCount(), 0);
    // If unlocks below zero were counted, the counter would stand at -2 here and the single lock
    // that follows would not lock anything.
    service->SetActive(true);  // an unlock at 0 is absorbed
    service->SetActive(true);
    EXPECT_EQ(service->LockCount(), 0);
    service->SetActive(false);
    EXPECT_TRUE(service->IsLocked());
    service->SetActive(true);
    EXPECT_FALSE(service->IsLocked());
}

TEST_F(InteractionFixture, AGestureRaisesStartMovesAndFinishWithWhetherItHovered) {
    Make();
    Started();
    picker->Pick({1, 1});
    hover->ChangePosition(Vector2Int{2, 1});
    hover->ChangePosition(Vector2Int{1, 1});  // back onto the pressed cell counts too
    hover->ChangePosition(std::nullopt);      // empty hover raises nothing
    picker->Release({1, 1});
    EXPECT_EQ(Take(), "start(1,1);move(2,1);move(1,1);finish(1,1)+;");

    // A second gesture without a hover ends in "-", so the mark left by the first one has been
    // cleared.
    picker->Pick({3, 3});
    picker->Release({3, 3});
    EXPECT_EQ(Take(), "start(3,3);finish(3,3)-;");
}

TEST_F(InteractionFixture, NothingPassesWhileLocked) {
    Make();  // locked at None
    picker->Pick({1, 1});
    hover->ChangePosition(Vector2Int{2, 1});
    picker->Release({1, 1});
    EXPECT_EQ(Take(), "");
    // The locked press attached nothing: once unlocked, that touch's moves stay silent.
    Started();
    picker->Pick({1, 1});
    // The lock falls between press and release, so the release is swallowed and the handlers of
    // that press stay attached.
    service->SetActive(false);
    picker->Release({1, 1});
    service->SetActive(true);
    // The leftover handler sees that nothing is pressed, raises no move and detaches. The next
    // gesture on (4,4) therefore ends in "-".
    hover->ChangePosition(Vector2Int{0, 0});  // nothing pressed: the old hover handler lets go
    picker->Pick({4, 4});
    picker->Release({4, 4});
    EXPECT_EQ(Take(), "start(1,1);start(4,4);finish(4,4)-;");
}

// Passing the level in mid-drag adds a lock, so neither the later move nor the finish is raised.
// The next press must not inherit anything: one start, one finish, and "-" although the broken
// drag had hovered.
TEST_F(InteractionFixture, ALockMidDragSilencesTheRestAndTheNextPressStartsClean) {
    Make();
    Started();
    picker->Pick({1, 1});
    hover->ChangePosition(Vector2Int{2, 1});
    SetStatus(LevelStatus::Passed);
    hover->ChangePosition(Vector2Int{3, 1});
    picker->Release({1, 1});
    EXPECT_EQ(Take(), "start(1,1);move(2,1);");
    Started();
    picker->Pick({5, 5});
    picker->Release({5, 5});
    EXPECT_EQ(Take(), "start(5,5);finish(5,5)-;");
}

TEST_F(InteractionFixture, HandlersLeftByAReleaseWhileLockedServeOnceTheLockIsLifted) {
    Make();
    Started();
    picker->Pick({1, 1});
    service->SetActive(false);
    picker->Release({1, 1});  // locked: the hover and release handlers stay attached
    // The service ignores this press, but the picker records the cell whether or not the service
    // is locked.
    picker->Pick({2, 2});     // locked: nothing, but the picker holds (2,2)
    service->SetActive(true);
    hover->ChangePosition(Vector2Int{2, 3});
    picker->Release({2, 2});
    // There is no start for (2,2), yet its move and finish come through, served by the handlers
    // attached for (1,1).
    EXPECT_EQ(Take(), "start(1,1);move(2,3);finish(2,2)+;");
}

TEST_F(InteractionFixture, ResetInteractionDropsTheRestOfTheGestureButIsInteractingStillAnswers) {
    Make();
    Started();
    picker->Pick({1, 1});
    // Drops the hover and release handlers without touching the picker or the hover.
    // IsInteracting() reads those two directly, so it still answers yes for (2,1), while no move
    // or finish is raised.
    service->ResetInteraction();
    hover->ChangePosition(Vector2Int{2, 1});
    EXPECT_TRUE(service->IsInteracting({2, 1}));
    picker->Release({1, 1});
    EXPECT_EQ(Take(), "start(1,1);");
}

// With (1,1) pressed and nothing hovered the pressed cell answers yes; once (2,1) is hovered only
// that one does, although (1,1) is still held. A lock turns the answer to no without ending the
// gesture.
TEST_F(InteractionFixture, IsInteractingFollowsTheHoverElseThePressedCell) {
    Make();
    Started();
    EXPECT_FALSE(service->IsInteracting({1, 1}));  // nothing pressed
    picker->Pick({1, 1});
    EXPECT_TRUE(service->IsInteracting({1, 1}));
    EXPECT_FALSE(service->IsInteracting({2, 1}));
    hover->ChangePosition(Vector2Int{2, 1});
    EXPECT_FALSE(service->IsInteracting({1, 1}));
    EXPECT_TRUE(service->IsInteracting({2, 1}));
    service->SetActive(false);
    EXPECT_FALSE(service->IsInteracting({2, 1}));
}

// Both services watch the same level status, which is why the second one begins unlocked, but each
// has its own picker, hover and lock counter.
TEST_F(InteractionFixture, ASecondServiceOverItsOwnPairIsIndependent) {
    Make();
    Started();
    auto scriptedPicker = std::make_shared<PositionPicker>();
    auto scriptedHover = std::make_shared<CellHover>();
    InteractionService scripted(scriptedPicker, scriptedHover, levelState);
    std::string scriptedLog;
    (void)scripted.InteractionStarted().Attach([&](Vector2Int p) { scriptedLog += "start" + Cell(p) + ";"; });
    (void)scripted.InteractionContinues().Attach([&](Vector2Int p) { scriptedLog += "move" + Cell(p) + ";"; });
    (void)scripted.InteractionFinished().Attach([&](Vector2Int p, bool) { scriptedLog += "finish" + Cell(p) + ";"; });
    scriptedPicker->Pick({0, 0});
    scriptedHover->ChangePosition(Vector2Int{0, 1});
    scriptedPicker->Release({0, 0});
    EXPECT_EQ(scriptedLog, "start(0,0);move(0,1);finish(0,0);");
    EXPECT_EQ(Take(), "");
    // The hint's lock is its own: the run-wide service stays unlocked.
    scripted.SetActive(false);
    EXPECT_FALSE(service->IsLocked());
}

TEST_F(InteractionFixture, DisposeDetachesFromThePickerAndTheStatus) {
    Make();
    Started();
    service->Dispose();
    picker->Pick({1, 1});
    picker->Release({1, 1});
    // A service still listening would add a lock here; the count staying at 0 shows that the
    // status subscription is gone as well.
    SetStatus(LevelStatus::Passed);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(service->LockCount(), 0);
}

// Destroys the service in mid-gesture, while its hover and release handlers are attached. The
// destructor has to detach them and the status subscription, since the calls that follow would
// otherwise run handlers of an object that no longer exists.
TEST_F(InteractionFixture, DestroyingTheServiceLeavesThePairAndTheStatusSafe) {
    Make();
    Started();
    picker->Pick({1, 1});
    service.reset();
    hover->ChangePosition(Vector2Int{2, 1});
    picker->Release({1, 1});
    picker->Pick({2, 2});
    SetStatus(LevelStatus::Failed);
    EXPECT_EQ(Take(), "start(1,1);");
}
