/*
 * Checks when a view's show and hide transitions finish, are cancelled, or run their hooks. A
 * scripted component starts most transitions inside a frame's Update, the fixture then advances
 * time in fixed steps, and a counting view records how often and in which frame each hook ran. The
 * expected frames follow from one frame of yield plus the clip length rounded to whole
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Tasks/TimeConversion.h"
#include "game/Abstract/View.h"

using namespace Engine;
using Quorvel::Abstract::View;

namespace {

class CountingView : public View {
public:
    int shown = 0, hidden = 0;
    // The hooks store their own frame, so a test can step well past the end and still check the
    // exact moment; -1 means the hook has not run.
    std::int64_t shownFrame = -1, hiddenFrame = -1;

protected:
    Task<> OnShown() override {
        ++shown;
        shownFrame = Time::FrameCount();
        co_return;
    }
    Task<> OnHidden() override {
        ++hidden;
        hiddenFrame = Time::FrameCount();
        co_return;
    }
};

// Runs an action in its next Update, so that calls happen inside a frame as in the game.
class Caller : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (auto a = std::move(action)) {
            // Cleared before the call, since a moved-from std::function has an unspecified state;
            // the action thus runs once and may set a new one for a later frame.
            action = nullptr;
            a();
        }
    }
};

constexpr double Dt = 1.0 / 1024;   // exact in binary: about 0.98 ms a frame

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.LoadAssets(GAME_UI_TEST_DATA);
        object = SceneObject::Create("View");
        auto& animator = object->AddComponent<Animator>();
        animator.SetController(&fx.Assets().Get<AnimatorController>("animators/View"));
        view = &object->AddComponent<CountingView>();
        caller = &object->AddComponent<Caller>();
        fx.Step(Dt);   // frame 1: everything started
    }
    // Takes seconds and changes the loaded clips themselves, so the tests call it before starting
    // the transition they measure.
    void SetClipLengths(float show, float hide) {
        fx.Assets().Get<AnimationClip>("animators/clips/Show").SetLength(show);
        fx.Assets().Get<AnimationClip>("animators/clips/Hide").SetLength(hide);
    }
    // Calls f in the Update of the next frame; returns that frame's number.
    std::int64_t InNextFrame(std::function<void()> f) {
        caller->action = std::move(f);
        fx.Step(Dt);
        return Time::FrameCount();
    }

    // Declared first so that it is destroyed last, after the Ref below has been released.
    Testing::EngineFixture fx;
    Ref<SceneObject> object;
    CountingView* view = nullptr;
    Caller* caller = nullptr;
};

TEST_F(ViewTest, ShowWaitsOneFrameThenTheStateLength) {
    SetClipLengths(0.01f, 0.01f);   // 10 ms: 11 frames of ~0.98 ms
    Task<> show;
    std::int64_t start = InNextFrame([&] { show = view->Show(); });
    // Reaches start + 11, one frame short of the end: ten frames after the yield give only 9.77
    // ms, the eleventh gives 10.74 ms.
    fx.Steps(11, Dt);
    EXPECT_EQ(view->shown, 0);
    fx.Step(Dt);
    EXPECT_EQ(view->shown, 1);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    // One frame to the yield, then 10 ms counted from there.
    EXPECT_EQ(view->shownFrame, start + 1 + 11);
}

TEST_F(ViewTest, StateLengthsRoundHalfToEvenMilliseconds) {
    EXPECT_EQ(SecondsToMilliseconds(0.0005f), 0);
    EXPECT_EQ(SecondsToMilliseconds(0.0015f), 2);
    EXPECT_EQ(SecondsToMilliseconds(0.0025f), 2);
    struct Case { float length; int framesAfterYield; };
    // 0 ms ends at the next update point; 2 ms needs 3 frames of ~0.98 ms.
    for (Case c : {Case{0.0005f, 1}, Case{0.0015f, 3}, Case{0.0025f, 3}, Case{0.0035f, 5}}) {
        SetClipLengths(c.length, c.length);
        int before = view->shown;
        std::int64_t start = InNextFrame([&] { view->Show().Forget(); });
        fx.Step(Dt);   // the frame yield comes first in every case
        EXPECT_EQ(view->shown, before) << c.length;
        // Eight frames outlast the longest case, which needs five, so no transition runs on into
        // the next pass.
        fx.Steps(8, Dt);
        EXPECT_EQ(view->shown, before + 1) << c.length;
        EXPECT_EQ(view->shownFrame, start + 1 + c.framesAfterYield) << c.length;
    }
}

TEST_F(ViewTest, HideOfAnInactiveViewCompletesAtOnceWithoutHook) {
    SetClipLengths(0.01f, 0.01f);
    object->SetActive(false);
    Task<> hide = view->Hide();
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    // Well past the 12 frames a full hide would take, so a late hook would show up in the count.
    fx.Steps(30, Dt);
    EXPECT_EQ(view->hidden, 0);
}

TEST_F(ViewTest, ShowThenHideInOneFrameCancelsTheShow) {
    SetClipLengths(0.02f, 0.005f);
    Task<> show, hide;
    std::int64_t start = InNextFrame([&] {
        show = view->Show();
        hide = view->Hide();
    });
    EXPECT_TRUE(show.IsCanceled());
    // The cancelled show would have ended after 1 + 21 frames, so 60 are enough to expose a hook
    // that still ran.
    fx.Steps(60, Dt);
    EXPECT_EQ(view->shown, 0);
    EXPECT_EQ(view->hidden, 1);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    // The hide's own state, 5 ms: 6 frames after the yield.
    EXPECT_EQ(view->hiddenFrame, start + 1 + 6);
}

TEST_F(ViewTest, DestroyDuringATransitionEndsItWithoutHook) {
    SetClipLengths(0.01f, 0.01f);
    Task<> show;
    InNextFrame([&] { show = view->Show(); });
    fx.Steps(3, Dt);
    // Three frames in, the 10 ms wait is still running. The view's counters go with the object, so
    // the checks below use the task and the Ref.
    Destroy(*object);
    fx.Step(Dt);
    EXPECT_TRUE(show.IsCanceled());
    fx.Steps(30, Dt);
    EXPECT_FALSE(object);
}

TEST_F(ViewTest, NewerTransitionCancelsTheOneWaiting) {
    SetClipLengths(0.01f, 0.01f);
    Task<> first;
    InNextFrame([&] { first = view->Show(); });
    fx.Steps(4, Dt);
    Task<> second;
    InNextFrame([&] { second = view->Show(); });
    EXPECT_TRUE(first.IsCanceled());
    fx.Steps(30, Dt);
    // Both shows would have ended within these frames, so a count of 1 means that only the second
    // reached its hook.
    EXPECT_EQ(view->shown, 1);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

}  // namespace
