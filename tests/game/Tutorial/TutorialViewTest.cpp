// The tutorial view: creation with and without a tutorial, the walk's geometry and
// cancellation, the text block's placement, the all-cells notice and pointing at
// buttons. A passive tutorial hands the view to the test, which drives it directly.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/TypeRegistry.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "tests/game/Tutorial/TutorialScene.h"

// Ties the name to the class, so the "type" in the JSON below can build the tutorial the scenes
// run with.
ENGINE_REGISTER_COMPONENT_AS(Quorvel::Testing::PassiveTutorial, "PassiveTutorial")

namespace Quorvel::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector2Int;

constexpr const char* Passive = R"({"type": "PassiveTutorial"})";

// A small level with the passive tutorial in it. The view stays alive and the test alone decides
// when the pointer, the line and the text change. timer picks a timed level.
TutorialSceneOptions WithPassive(bool timer = false) { return {{"a.A", "..."}, Passive, timer}; }

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The line lies along its own x axis: its width is the length of the leg, its rotation in degrees
// the direction.
float LineWidth(const TutorialScene& s) { return s.view->PointerLine()->SizeDelta().x; }
float LineTurn(const TutorialScene& s) { return s.view->PointerLine()->GetTransform().Rotation(); }

// Destruction is deferred. Right after creation the reference still holds and the object is just
// marked; the next frame removes it and the reference turns false.
TEST(TutorialView, WithoutATutorialDestroysItselfAtCreationAndShowsNothing) {
    TutorialScene s({{"a.A"}});
    ASSERT_TRUE(s.view);
    EXPECT_TRUE(s.view->GetSceneObject().IsDestroyRequested());
    EXPECT_FALSE(s.PointerShown());
    EXPECT_FALSE(s.LineShown());
    EXPECT_FALSE(s.TextShown());
    EXPECT_EQ(s.provider.Get(), nullptr);
    s.Step();
    EXPECT_FALSE(s.view) << "gone at the end of the frame";
}

// The hand-over happens while the scene is built, and once: setViewCalls is 1 although the test
// has run no frame.
TEST(TutorialView, WithATutorialHidesThePointerAndHandsItselfOver) {
    TutorialScene s(WithPassive());
    ASSERT_TRUE(s.view);
    EXPECT_FALSE(s.view->GetSceneObject().IsDestroyRequested());
    auto* tutorial = dynamic_cast<PassiveTutorial*>(s.provider.Tutorial());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->setViewCalls, 1);
    EXPECT_EQ(tutorial->view, s.view.Get());
    EXPECT_FALSE(s.PointerShown());
    EXPECT_FALSE(s.LineShown());
}

// The first cell goes into start and the others into points, so three cells give two points. At
// least one cell is needed, since start must come from somewhere; an empty list throws.
TEST(TutorialView, PointerPositionsAreTheCellsOnScreenInCanvasUnits) {
    TutorialScene s(WithPassive());
    Vector2 start;
    std::vector<Vector2> points{{1, 1}};  // replaced, not appended to
    s.view->GetPointerPositions({{0, 0}, {1, 0}, {1, 1}}, start, points);
    ExpectNear(start, TutorialScene::Anchored({0, 0}), "start");
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], TutorialScene::Anchored({1, 0}), "first further point");
    ExpectNear(points[1], TutorialScene::Anchored({1, 1}), "second further point");
    EXPECT_THROW(s.view->GetPointerPositions({}, start, points), std::invalid_argument);
}

// One walk from the first cell through the others, with the line.
struct WalkCase {
    const char* name;
    std::vector<Vector2Int> cells;
    // Neighbouring cells are 192 canvas units apart. A new leg starts the length afresh, so
    // RightThenUp ends with 192 and not 384.
    float lineWidth;     // after the walk: the last leg's length on the line
    // Measured from the x axis, counter-clockwise positive: right is 0, up 90, left 180, down -90.
    float lineTurn;      // degrees
    Vector2Int lineStart;  // the last leg's start cell
};

class TutorialViewWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(TutorialViewWalk, TheLineFollowsTheLastLeg) {
    const auto& c = GetParam();
    TutorialScene s(WithPassive());
    Vector2 start;
    std::vector<Vector2> points;
    s.view->GetPointerPositions(c.cells, start, points);
    auto walk = s.view->MovePointer(start, points, true, {});
    // Both are shown by the call itself, before a frame has run.
    EXPECT_TRUE(s.PointerShown());
    EXPECT_TRUE(s.LineShown());
    // More than enough: at 10 units a frame the longest walk here, the slanted one, is about 429
    // units and takes some 43 frames.
    s.Step(200);
    ASSERT_TRUE(walk.IsCompletedSuccessfully());
    ExpectNear(s.view->Pointer()->AnchoredPosition(), TutorialScene::Anchored(c.cells.back()), "pointer on the last cell");
    ExpectNear(s.view->PointerLine()->AnchoredPosition(), TutorialScene::Anchored(c.lineStart), "line on the last leg");
    EXPECT_NEAR(LineWidth(s), c.lineWidth, 0.01f);
    EXPECT_NEAR(LineTurn(s), c.lineTurn, 0.01f);
    EXPECT_TRUE(s.PointerShown()) << "the pointer stays shown on the last point";
}

// Slanted spans 384 units in x and 192 in y. Its width is the larger of the two, not the true
// distance of about 429, while its turn is the true angle, atan2(192, 384).
INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialViewWalk, ::testing::Values(
    WalkCase{"Right", {{0, 0}, {1, 0}}, 192, 0, {0, 0}},
    WalkCase{"Up", {{0, 0}, {0, 1}}, 192, 90, {0, 0}},
    WalkCase{"Left", {{1, 0}, {0, 0}}, 192, 180, {1, 0}},
    WalkCase{"Down", {{0, 1}, {0, 0}}, 192, -90, {0, 1}},
    WalkCase{"RightThenUp", {{0, 0}, {1, 0}, {1, 1}}, 192, 90, {1, 0}},
    // A leg that doubles back turns the line round in the screen's plane.
    WalkCase{"RightThenBack", {{0, 0}, {1, 0}, {0, 0}}, 192, 180, {1, 0}},
    WalkCase{"TwoCellsAlongOneAxis", {{0, 0}, {1, 0}, {2, 0}}, 192, 0, {1, 0}},
    // Not side by side: straight to it, the length the larger axis distance.
    WalkCase{"Slanted", {{0, 0}, {2, 1}}, 384, 26.5651f, {0, 0}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(TutorialView, AlongAnAxisTheLineIsAsLongAsTheWalkSoFar) {
    TutorialScene s(WithPassive());
    s.Step();
    Vector2 start = TutorialScene::Anchored({0, 0});
    auto walk = s.view->MovePointer(start, {TutorialScene::Anchored({1, 0})}, true, {});
    // 640 units a second, 10 a frame; the first step is taken at once.
    EXPECT_NEAR(LineWidth(s), 10, 0.01f);
    // Five steps in all: the one taken in the call and four frames give 5 x 10 = 50 of the leg's
    // 192 units, so the walk must still be running.
    s.Step(4);
    EXPECT_NEAR(s.view->Pointer()->AnchoredPosition().x - start.x, 50, 0.01f);
    EXPECT_NEAR(LineWidth(s), 50, 0.01f);
    ExpectNear(s.view->PointerLine()->AnchoredPosition(), start, "the line grows from the leg's start");
    EXPECT_FALSE(walk.IsCompleted());
}

// The first walk is there to leave a length and a turn behind. Hiding the line does not reset
// them, and a walk without a leg has nothing to set them from.
TEST(TutorialView, AWalkWithNoFurtherPointsShowsThePointerAtTheStartOnly) {
    TutorialScene s(WithPassive());
    auto first = s.view->MovePointer(TutorialScene::Anchored({0, 0}), {TutorialScene::Anchored({0, 1})}, true, {});
    s.Step(40);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    s.view->HidePointer();
    EXPECT_FALSE(s.PointerShown());
    EXPECT_FALSE(s.LineShown());

    // With no points the walk completes inside the call, so a caller waiting on it loses no frame.
    auto walk = s.view->MovePointer(TutorialScene::Anchored({1, 0}), {}, true, {});
    EXPECT_TRUE(walk.IsCompletedSuccessfully()) << "nothing to walk";
    EXPECT_TRUE(s.PointerShown());
    EXPECT_TRUE(s.LineShown());
    ExpectNear(s.view->Pointer()->AnchoredPosition(), TutorialScene::Anchored({1, 0}), "pointer at the start");
    ExpectNear(s.view->PointerLine()->AnchoredPosition(), TutorialScene::Anchored({1, 0}), "line at the start");
    EXPECT_NEAR(LineWidth(s), 192, 0.01f) << "the earlier length is kept";
    EXPECT_NEAR(LineTurn(s), 90, 0.01f) << "the earlier turn is kept";
}

// The line is not just hidden but left alone: its width stays 0 through a whole leg.
TEST(TutorialView, AWalkWithoutTheLineLeavesTheLineHidden) {
    TutorialScene s(WithPassive());
    auto walk = s.view->MovePointer(TutorialScene::Anchored({0, 0}), {TutorialScene::Anchored({1, 0})}, false, {});
    s.Step(40);
    EXPECT_TRUE(walk.IsCompletedSuccessfully());
    EXPECT_FALSE(s.LineShown());
    EXPECT_NEAR(LineWidth(s), 0, 0.01f);
}

TEST(TutorialView, CancellingMidLegLeavesThePointerWhereItStands) {
    TutorialScene s(WithPassive());
    s.Step();
    Engine::CancellationTokenSource cts;
    Vector2 start = TutorialScene::Anchored({0, 0});
    auto walk = s.view->MovePointer(start, {TutorialScene::Anchored({1, 0}), TutorialScene::Anchored({1, 1})}, true,
                                    cts.Token());
    s.Step(4);
    // Cancelling takes effect inside the call: the walk reads as cancelled before another frame
    // runs, so the place where the pointer stopped can be read straight away.
    cts.Cancel();
    EXPECT_TRUE(walk.IsCanceled());
    Vector2 stopped = s.view->Pointer()->AnchoredPosition();
    EXPECT_NEAR(stopped.x - start.x, 50, 0.01f);
    // Had the walk gone on, these frames would have finished the first leg and begun the second.
    s.Step(20);
    ExpectNear(s.view->Pointer()->AnchoredPosition(), stopped, "no further step");
    EXPECT_NEAR(LineWidth(s), 50, 0.01f);
    EXPECT_TRUE(s.PointerShown()) << "the caller hides the pointer";
}

// The token passed is a default one with no source behind it, so the cancellation comes from the
// view's own end. Whoever awaits the walk is released instead of waiting on a view that is gone.
TEST(TutorialView, AWalkEndsCancelledWhenTheViewGoes) {
    TutorialScene s(WithPassive());
    auto walk = s.view->MovePointer(TutorialScene::Anchored({0, 0}), {TutorialScene::Anchored({2, 0})}, true, {});
    s.Step(2);
    Engine::Destroy(s.view->GetSceneObject());
    s.Step();
    EXPECT_TRUE(walk.IsCanceled());
    EXPECT_FALSE(s.view);
}

TEST(TutorialView, TheTextIsLoweredOnATimedLevelAndCentringUndoesIt) {
    for (bool timer : {false, true}) {
        TutorialScene s(WithPassive(timer));
        s.currentLevel.ChangeLevel(*s.level);  // timed or not, as built
        // The pair names a table and an entry; the block shows the localized text found there.
        s.view->SetText({"Tutorial", "Draw"});
        EXPECT_TRUE(s.TextShown());
        EXPECT_EQ(s.view->TextComponent()->GetText(), "Draw a path");
        EXPECT_NEAR(s.view->TextBlock()->AnchoredPosition().y, timer ? -420.f : -300.f, 0.01f) << "timer " << timer;
        // Centring replaces anchors, pivot and position together. The position counts from the
        // anchors, so 0, 0 is the middle because anchors and pivot are all at one half. The result
        // is the same from either starting height.
        s.view->MoveTextToCenter();
        auto* block = s.view->TextBlock();
        EXPECT_EQ(block->AnchorMin(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(block->AnchorMax(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(block->Pivot(), Vector2(0.5f, 0.5f));
        ExpectNear(block->AnchoredPosition(), {0, 0}, "centred");
    }
}

// The notice brings its own text and shows the block again, so a tutorial without a text can still
// use it.
TEST(TutorialView, AnEmptyTextHidesTheBlockAndTheNoticeStillShowsIt) {
    TutorialScene s(WithPassive());
    s.view->SetText({});
    EXPECT_FALSE(s.TextShown());
    s.view->NotifyAllCells();
    EXPECT_TRUE(s.TextShown());
    EXPECT_EQ(s.view->TextComponent()->GetText(), "Fill every cell");
}

// In one frame a fade adds twice the frame time to the alpha, 1/32 at 1/64 s. The call takes the
// first step, 30 frames bring it to 31/32 and the next to 1. Sums of 1/32 are exact in binary, so
// rounding does not delay the end by a frame.
TEST(TutorialView, TheNoticeFadesInOverAboutHalfASecond) {
    TutorialScene s(WithPassive());
    s.Step();
    s.view->SetText({"Tutorial", "Draw"});
    s.view->NotifyAllCells();
    EXPECT_EQ(s.view->TextComponent()->GetText(), "Fill every cell");
    auto& back = *s.view->TextBack();
    EXPECT_NEAR(back.Alpha(), 1.f / 32, 1e-5f) << "the first step at once: twice the frame time";
    s.Step(30);
    EXPECT_LT(back.Alpha(), 1.f);
    s.Step();
    EXPECT_FLOAT_EQ(back.Alpha(), 1.f) << "32 frames of 1/64 s";
    s.Step();  // the finished fade sees it and ends

    // A second notice restarts the fade; a fade still running adds to it.
    s.view->NotifyAllCells();
    // Eleven steps with the one in the call, 11/32 or about 0.34. It is read before the next
    // notice sets the alpha back.
    s.Step(10);
    float single = back.Alpha();
    // This notice starts over at 1/32 but leaves the earlier fade running, so three frames add
    // 2/32 apiece and give 7/32. Ending the old fade first would give 4/32 and fail the check
    // below.
    s.view->NotifyAllCells();
    s.Step(3);
    EXPECT_NEAR(back.Alpha(), 1.f / 32 + 3 * (2.f / 32), 1e-4f) << "the two fades add up";
    EXPECT_GT(single, 0.3f);
}

// Two buttons on the view's canvas, and a plain object.
constexpr const char* Buttons = R"(
    {"name": "First", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
       "anchoredPosition": [200, 300], "sizeDelta": [100, 60]}, {"type": "Button"}]},
    {"name": "Second", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
       "anchoredPosition": [800, 1500], "sizeDelta": [160, 80]}, {"type": "Button"}]},
    {"name": "Plain", "transform": {"position": [10, 20, 0]}})";

TutorialSceneOptions WithButtons() {
    auto o = WithPassive();
    o.canvasChildren = Buttons;
    return o;
}

// Reads the place from the scene and not from the JSON, so the canvas layout is already in it. The
// name must be one of the canvas children, as the result of Find is used directly.
Engine::Vector3 WorldOf(TutorialScene& s, const char* name) {
    return s.canvas->Find(std::string("TutorialCanvas/") + name)->GetTransform().Position();
}

void ExpectNear3(Engine::Vector3 a, Engine::Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

// First is 100 by 60 with its pivot in the middle, so adding half the size gives its upper right
// corner, where the hand starts. One loop goes out by 30 and back in 0.8 s, about 51 frames.
TEST(TutorialView, PointingNudgesTheHandFromTheButtonsCornerAndLoops) {
    TutorialScene s(WithButtons());
    s.Step();
    auto& first = s.canvas->Find("TutorialCanvas/First")->GetTransform();
    s.view->PointAt(first);
    EXPECT_TRUE(s.PointerShown());
    auto& pointer = s.view->Pointer()->GetTransform();
    Engine::Vector3 base = WorldOf(s, "First") + Engine::Vector3{50, 30, 0};
    ExpectNear3(pointer.Position(), base, "half the button's size added");
    // Made outside a frame, the loop starts moving in the second frame.
    s.Step(25);  // 0.39 s: out by 30 along x and y
    EXPECT_GT(pointer.Position().x, base.x + 29.9f);
    EXPECT_GT(pointer.Position().y, base.y + 29.9f);
    s.Step(26);  // 0.8 s: back at the start
    EXPECT_LT(pointer.Position().x, base.x + 0.1f);
    s.Step(25);  // the second loop, out again
    EXPECT_GT(pointer.Position().x, base.x + 29);
    EXPECT_TRUE(s.view->IsPointing());
}

TEST(TutorialView, ASecondPointAtLeavesOneLoopRunning) {
    TutorialScene s(WithButtons());
    s.Step();
    // Counted before the first PointAt, so tweens the scene already runs do not matter. The second
    // PointAt must replace the loop, not add one.
    std::size_t before = Engine::Tweens::ActiveCount();
    s.view->PointAt(s.canvas->Find("TutorialCanvas/First")->GetTransform());
    // Stops in the middle of a nudge, so the hand is away from the first button's corner when it
    // is sent on, and an offset carried over would show below.
    s.Step(13);
    s.view->PointAt(s.canvas->Find("TutorialCanvas/Second")->GetTransform());
    EXPECT_EQ(Engine::Tweens::ActiveCount(), before + 1);
    Engine::Vector3 base = WorldOf(s, "Second") + Engine::Vector3{80, 40, 0};
    auto& pointer = s.view->Pointer()->GetTransform();
    ExpectNear3(pointer.Position(), base, "moved to the second button");
    s.Step(52);  // one whole nudge and a bit
    EXPECT_GT(pointer.Position().x, base.x);
    EXPECT_LT(pointer.Position().x, base.x + 30.01f) << "one loop alone: no drift from the first";
    // About three more loops. An error that adds up from loop to loop would leave the range
    // between the corner and 30 beyond it.
    s.Step(51 * 3);
    EXPECT_LT(pointer.Position().x, base.x + 30.01f);
    EXPECT_GE(pointer.Position().x, base.x - 0.01f);
}

// Plain has a bare transform and so no size to take half of. The place is read before a frame
// runs, while the nudge is still at zero.
TEST(TutorialView, ATargetWithoutARectIsPointedAtExactly) {
    TutorialScene s(WithButtons());
    s.Step();
    s.view->PointAt(s.canvas->Find("TutorialCanvas/Plain")->GetTransform());
    ExpectNear3(s.view->Pointer()->GetTransform().Position(), WorldOf(s, "Plain"), "on the target");
}

// PointAt moves the hand and starts the nudge but leaves the rotation alone, so one FlipPointer
// call lasts over later targets.
TEST(TutorialView, FlippingTurnsThePointerForGood) {
    TutorialScene s(WithButtons());
    s.view->FlipPointer();
    EXPECT_NEAR(s.view->Pointer()->GetTransform().LocalRotation(), 90, 1e-4f);
    s.view->PointAt(s.canvas->Find("TutorialCanvas/First")->GetTransform());
    s.Step(30);
    EXPECT_NEAR(s.view->Pointer()->GetTransform().LocalRotation(), 90, 1e-4f);
}

TEST(TutorialView, ThePointingLoopAndTheFadeEndWithTheView) {
    TutorialScene s(WithButtons());
    s.Step();
    // The count has to come back to this value. A loop left behind would go on moving a pointer
    // that no longer exists.
    std::size_t before = Engine::Tweens::ActiveCount();
    s.view->PointAt(s.canvas->Find("TutorialCanvas/First")->GetTransform());
    s.view->NotifyAllCells();
    Engine::Destroy(s.view->GetSceneObject());
    s.Step(3);
    EXPECT_FALSE(s.view);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), before);
}

}  // namespace
}  // namespace Quorvel::Testing
