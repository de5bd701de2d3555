/*
 * Drives tweens frame by frame through a test engine and checks their values, handle states and
 * callback order. A test makes tweens, mostly through Linear, may call Start for a zero-length
 * frame that starts them without moving them, then steps on in frames of usually 0.25 seconds so
 * that expected values are simple fractions. Callbacks made by Note append to the fixture's log,
 * which is compared as an ordered list. The tweened floats are captured by reference, so they have
 * to outlive the frames that write them.
 */
#include <cmath>

#include "TweenTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tasks/Waits.h"

using namespace Engine;
using namespace TweenTests;

namespace {
struct Tweening : TweenFixture {};
}

TEST_F(Tweening, StartsInTheFrameItIsMadeAndAdvancesFromTheNextOne) {
    float x = 2;
    auto tween = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 4.f, 1.0);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    x = 0;  // the start value is read when the tween first runs
    engine.Steps(2, 0.25);  // made before this frame: it advances
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is 3. Had the start been read at
    // creation, when x was 2, it would be 2 + 2 * 0.75 = 3.5.
    EXPECT_NEAR(x, 4.f * EvaluateEase(Ease::OutQuad, 0.5f), 1e-4);
    engine.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(x, 4.f);
    // Auto-kill is left on here, so reaching the end also makes the handle inactive.
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, PauseAndPlayAreIdempotentAndNoOpsOnceComplete) {
    float x = 0;
    // Without auto-kill the tween outlives its completion, which the Pause and Play calls at the
    // end need in order to reach a completed tween.
    auto tween = Linear(x, 1, 1.0).SetAutoKill(false).OnPause(Note("pause")).OnPlay(Note("play"));
    Start();
    engine.Steps(2, 0.25);
    tween.Pause();
    tween.Pause();
    engine.Steps(2, 0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    tween.Play();
    tween.Play();
    // With the 0.5 played before the pause this makes 1.25 seconds, past the length of 1: x stops
    // at its end value.
    engine.Steps(3, 0.25);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());  // auto-kill is off
    tween.Pause();
    tween.Play();
    EXPECT_FALSE(tween.IsPlaying());
    // One entry each: repeated calls log nothing, nor do the calls after completion, nor the first
    // run of the tween before any Play.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "play"}));
}

TEST_F(Tweening, KillWithoutCompletingAndWithCompleting) {
    float a = 0, b = 0;
    auto first = Linear(a, 10, 1.0).OnComplete(Note("a complete")).OnKill(Note("a killed"));
    auto second = Linear(b, 10, 1.0).OnComplete(Note("b complete"));
    Start();
    engine.Steps(2, 0.25);
    first.Kill();
    // Passing true moves b to its end value and fires OnComplete. The plain Kill above leaves a at
    // 5 and fires only OnKill.
    second.Kill(true);
    engine.Steps(2, 0.25);
    EXPECT_NEAR(a, 5.f, 1e-4);
    EXPECT_FLOAT_EQ(b, 10.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a killed", "b complete"}));
    EXPECT_FALSE(first.IsActive());
    first.Play();
    first.Restart();
    engine.Steps(2, 0.25);
    EXPECT_NEAR(a, 5.f, 1e-4);  // a killed tween stays killed
}

TEST_F(Tweening, RestartRefiresStartCallbacksAndLoopsRestart) {
    float x = 0;
    auto tween = Linear(x, 1, 0.5).SetLoops(2).SetAutoKill(false).OnStart(Note("start")).OnStepComplete(Note("step"));
    Start();
    engine.Step(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    engine.Steps(2, 0.25);  // 0.75: second loop, halfway
    EXPECT_NEAR(x, 0.5f, 1e-4);
    engine.Step(0.25);
    EXPECT_TRUE(tween.IsComplete());
    tween.Restart();
    // Restart writes the start value in the call itself, before another frame runs.
    EXPECT_FLOAT_EQ(x, 0.f);
    engine.Step(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    // The steps are logged at 0.5 and 1.0, so the last loop counts too. The second loop logs no
    // start of its own; the second "start" comes from Restart.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "start"}));
}

TEST_F(Tweening, AnAwaitedTweenWhoseTokenIsCancelledIsKilled) {
    float x = 0;
    auto tween = Linear(x, 1, 1.0);
    CancellationTokenSource cts;
    std::string outcome;
    // A coroutine lambda reads its captures through the lambda object, so body is kept as a local
    // that lives until the task has ended.
    auto body = [&]() -> Task<> {
        try {
            co_await tween.AwaitCompletion(cts.Token());
            outcome = "completed";
        } catch (const OperationCanceledException&) {
            outcome = "cancelled";
        }
    };
    auto task = body();
    Start();
    engine.Step(0.25);
    cts.Cancel();
    // No frame has run since Cancel: the awaiting body was resumed, and the tween killed, within
    // that call.
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_FALSE(tween.IsActive());
    engine.Step(0.25);
    // x keeps the value of the one frame that advanced it; this kill does not jump to the end.
    EXPECT_NEAR(x, 0.25f, 1e-4);

    float y = 0;
    auto done = Linear(y, 1, 0.5).AwaitCompletion();
    engine.Steps(3, 0.25);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

TEST_F(Tweening, ATweenWhoseTargetIsDestroyedIsDroppedWithoutTouchingIt) {
    auto object = SceneObject::Create("Marker");
    Transform* transform = &object->GetTransform();
    int sets = 0;
    // The getter and setter know nothing of the object, so SetTarget is what ties this tween to
    // its life. Move and Scale below are given the transform itself.
    auto tween = Tweens::To<float>([&] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.0).SetTarget(object).OnComplete(Note("complete")).OnKill(Note("kill"));
    auto move = Tweens::Move(*transform, Vector3{5, 0, 0}, 1.0);
    auto waiter = move.AwaitCompletion();
    float other = 0;
    auto seq = Tweens::CreateSequence().Append(Tweens::Scale(*transform, 2.f, 0.5)).Append(Linear(other, 1, 0.5));
    Start();
    engine.Step(0.25);
    int setsBefore = sets;
    Destroy(*object);
    engine.Step(0.25);  // still alive during this frame; freed in its destroy phase
    EXPECT_GT(sets, setsBefore);
    // Counted again after the frame in which the object is freed, so that the four frames below
    // must add nothing.
    setsBefore = sets;
    engine.Steps(4, 0.25);
    EXPECT_EQ(sets, setsBefore);
    // Dropping a tween for a destroyed target runs neither OnComplete nor OnKill, unlike a call to
    // Kill.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tween.IsActive());
    // A task waiting on a dropped tween ends as cancelled instead of staying pending.
    EXPECT_TRUE(waiter.IsCanceled());
    EXPECT_FLOAT_EQ(other, 1.f);  // the sequence skipped its dead child and went on
}

TEST_F(Tweening, KillTargetKillsOnlyThatTargetsTweens) {
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    // The returned handles are discarded at once, which does not end the tweens: KillTarget still
    // finds both.
    Tweens::Move(a->GetTransform(), Vector3{1, 0, 0}, 1.0);
    Tweens::Rotate(a->GetTransform(), 90, 1.0);
    auto kept = Tweens::Move(b->GetTransform(), Vector3{1, 0, 0}, 1.0);
    EXPECT_EQ(Tweens::KillTarget(a->GetTransform()), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(Tweening, TransformTweensRotateTheShortWayOrBeyond360AndJump) {
    auto object = SceneObject::Create("T");
    auto& t = object->GetTransform();
    t.SetLocalRotation(350);
    // From 350 the short way to 10 is +20, so half time is at 360, which Repeat360 brings to 0.
    // The long way would be at 180.
    Tweens::LocalRotate(t, 10, 1.0).SetEase(Ease::Linear);
    auto other = SceneObject::Create("U");
    // FastBeyond360 takes the angle as it stands: two full turns, 360 at half time. By the short
    // way 720 would be no turn at all.
    Tweens::LocalRotate(other->GetTransform(), 720, 1.0, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    auto jumper = SceneObject::Create("J");
    // One jump of height 125: y peaks at half time and is back at 0 at the end, while x moves
    // evenly and is at -75 halfway.
    Tweens::LocalJump(jumper->GetTransform(), Vector3{-150, 0, 0}, 125, 1, 1.0).SetEase(Ease::Linear);
    Start();
    engine.Steps(2, 0.25);
    EXPECT_NEAR(Mathf::Repeat360(t.LocalRotation()), 0.f, 1e-3);
    EXPECT_NEAR(other->GetTransform().LocalRotation(), 360.f, 1e-3);
    EXPECT_NEAR(jumper->GetTransform().LocalPosition().y, 125.f, 1e-3);
    EXPECT_NEAR(jumper->GetTransform().LocalPosition().x, -75.f, 1e-3);
    engine.Steps(2, 0.25);
    EXPECT_NEAR(Mathf::Repeat360(t.LocalRotation()), 10.f, 1e-3);
    EXPECT_NEAR(other->GetTransform().LocalRotation(), 720.f, 1e-3);
    EXPECT_NEAR(jumper->GetTransform().LocalPosition().y, 0.f, 1e-3);
}

TEST_F(Tweening, ABezierPathIsTravelledAtConstantSpeed) {
    // The curve starts at p; the list gives the end point first and then the two controls.
    Vector3 p{0, 0, 0};
    // Controls bunched near the start: by the curve parameter the point would race
    // ahead; by arc length it moves evenly.
    auto tween = Tweens::Path([&] { return p; }, [&](const Vector3& v) { p = v; },
                              {Vector3{10, 0, 0}, Vector3{0.5f, 0, 0}, Vector3{1, 0, 0}}, 1.0)
                     .SetEase(Ease::Linear);
    Start();
    engine.Step(0.25);
    // Followed by its parameter, this cubic would be at about 0.51 here and 1.81 at half time.
    EXPECT_NEAR(p.x, 2.5f, 0.1f);
    engine.Step(0.25);
    EXPECT_NEAR(p.x, 5.f, 0.1f);
    engine.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(p.x, 10.f);
    // A lone point lacks its two controls, and Path throws in the call itself.
    EXPECT_THROW(Tweens::Path([&] { return p; }, [&](const Vector3& v) { p = v; }, {Vector3{1, 0, 0}}, 1.0), std::invalid_argument);
}

TEST_F(Tweening, RealtimeTweensIgnoreTheGameClock) {
    float game = 0, real = 0;
    Linear(game, 1, 1.0);
    Linear(real, 1, 1.0).SetUpdate(true);
    Start();
    // Paused only after Start, so both tweens have begun and a game value of 0 means that its
    // clock stood still.
    engine.loop.SetAppPaused(true);
    engine.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(game, 0.f);
    EXPECT_NEAR(real, 0.5f, 1e-4);
}

TEST_F(Tweening, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
    float x = 0;
    // The counters are shared by the whole process, so errors logged by earlier tests would
    // otherwise satisfy the check below.
    Log::ResetCounters();
    Linear(x, 1, 0.5).OnUpdate([] { throw std::runtime_error("in update"); }).OnComplete(Note("complete"));
    Start();
    engine.Steps(2, 0.25);
    EXPECT_GE(Log::Count(Log::Level::Error), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(Tweening, PendingAwaitsAreReleasedWithTheLoop) {
    // Leak check (under the sanitizer): the loop goes with a waiter suspended on a tween.
    float x = 0;
    auto body = [&]() -> Task<> { co_await Linear(x, 1, 10.0).AwaitCompletion(); };
    body().Forget();
    // The tween needs 10 seconds, so the body is still suspended when the test returns and the
    // fixture takes the engine down.
    engine.Step(0.1);
}

TEST_F(Tweening, ATweenMadeDuringAFrameDoesNotAdvanceInThatFrame) {
    float x = 0;
    auto body = [&]() -> Task<> {
        co_await Yield();  // resumes in the wait update point, before the tween phase
        Linear(x, 1, 1.0).OnStart(Note("started"));
    };
    body().Forget();
    engine.Step(0.25);
    // The tween started in the frame that made it, at elapsed 0: OnStart has run, but x moves only
    // with the next step.
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));
    EXPECT_FLOAT_EQ(x, 0.f);
    engine.Step(0.25);
    EXPECT_NEAR(x, 0.25f, 1e-4);
}

TEST_F(Tweening, YoyoLoopsPlayEveryOtherLoopBackwardsAndGotoJumps) {
    float x = 0;
    auto tween = Linear(x, 1, 0.5).SetLoops(3, LoopType::Yoyo).SetAutoKill(false);
    Start();
    struct Case {
        double dt;
        float x;
    };
    // Six frames cover three loops of 0.5: up, down, up. The odd number of loops is why the tween
    // completes at 1 and not at 0.
    for (auto c : {Case{0.25, 0.5f}, Case{0.25, 1.f}, Case{0.25, 0.5f}, Case{0.25, 0.f}, Case{0.25, 0.5f}, Case{0.25, 1.f}}) {
        engine.Step(c.dt);
        EXPECT_NEAR(x, c.x, 1e-4) << tween.Elapsed();
    }
    EXPECT_TRUE(tween.IsComplete());
    // 0.6 is 0.1 into the second loop, a fifth of the way back from 1, hence 0.8. Goto sets the
    // value at once and the tween no longer counts as complete.
    tween.Goto(0.6);  // back into the second (backwards) loop
    EXPECT_NEAR(x, 0.8f, 1e-4);
    EXPECT_FALSE(tween.IsComplete());
}
