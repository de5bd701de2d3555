/*
 * Steps the mascot's view frame by frame and checks which animator state each call sets, when
 * snores start, and how the run-in moves and finally removes the mascot. Apart from the check of
 * the game's own template, the tests build their mascot with Make and read it back through `ref`.
 * Sound is judged by the number of starts that the null audio backend counts. The run-in comes
 * back as a sequence that does not play by itself, so the tests that need it moving append it to a
 * parent sequence and steer it through that parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/Gameplay/PugView.h"

using namespace Engine;
using Quorvel::UI::Gameplay::PugView;

namespace {

// The game's animator and snore, with times of the test's own: a jump in of 0.5 s, a
// stand of 0.8 s and an exit of 0.4 s, on a mascot 200 units wide.
constexpr const char* TestPug = R"({
  "type": "Template",
  "root": {
    "name": "Pug",
    "components": [
      { "type": "RectTransform", "anchorMin": [0.9, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
        "anchoredPosition": [150, 300], "sizeDelta": [200, 200] },
      { "type": "Animator", "controller": "animators/Pug" },
      { "type": "AudioSource" },
      { "type": "PugView", "_animator": "#.", "_audioSource": "#.", "_snore": "audio/Snore",
        "_body": "#Body", "_snoreDelay": %DELAY%, "_screenEntranceTime": 0.5, "_waitTime": 0.8,
        "_disappearTime": 0.4, "_smoke": "#Smoke" } ],
    "children": [
      { "name": "Body", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] } ] },
      { "name": "Smoke", "active": false, "components": [ { "type": "RectTransform" } ] } ] } })";

// `ref` follows the mascot that Make built last, and State, Rect and Child read through it, so
// they need a living mascot. Once that mascot is destroyed `ref` turns false, which the tests take
// as the sign of its removal.
class PugViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log counts are shared by the whole process; without the reset, a test that expects
        // zero errors would also see those of earlier tests.
        Log::ResetCounters();
        fx.LoadAssets();
        auto backend = std::make_unique<NullAudioBackend>();
        // The plain pointer is taken before the move, because the audio system owns the backend
        // afterwards and `backend` is empty.
        audio = backend.get();
        AudioSystem::Current().SetBackend(std::move(backend));
        screen = SceneObject::Create("Screen");
        auto& rect = screen->AddComponent<RectTransform>();
        rect.SetSizeDelta({1080, 1920});
    }

    // Fills the delay into the template text and loads it under a new name each time, TestPug1,
    // TestPug2 and so on, so one test can make several mascots with different delays. The 7 is the
    // length of "%DELAY%".
    PugView& Make(float snoreDelay) {
        std::string json = TestPug;
        json.replace(json.find("%DELAY%"), 7, std::to_string(snoreDelay));
        auto* asset = fx.Assets().LoadFromString("templates/TestPug" + std::to_string(++made), json);
        EXPECT_NE(asset, nullptr);
        PugView* pug = Instantiate<PugView>(*static_cast<Template*>(asset), screen.Get());
        ref = pug;
        return *pug;
    }

    int State() const { return ref->GetAnimator()->GetInteger(PugView::State); }
    RectTransform& Rect() const { return *ref->GetComponent<RectTransform>(); }
    SceneObject& Child(const char* name) const { return *ref->GetSceneObject().Find(name); }

    // Real time in steps of 1/8 s, exact in binary.
    void Run(double seconds, double dt = 0.125) {
        // Runs whole frames until `seconds` are covered: 1 s takes 8 frames at 1/8 s. The small
        // allowance stops a rounding error in `t` from adding one frame more.
        for (double t = 0; t < seconds - 1e-9; t += dt) fx.Step(dt);
    }

    Testing::EngineFixture fx;
    NullAudioBackend* audio = nullptr;
    Ref<SceneObject> screen;
    Ref<PugView> ref;
    int made = 0;
};

TEST_F(PugViewTest, TheGameTemplateLoadsWithEveryPart) {
    auto* pug = Instantiate<PugView>(fx.Assets().Get<Template>("templates/Pug"), screen.Get());
    fx.Step();
    EXPECT_EQ(Log::Count(Log::Level::Error), 0) << Log::LastMessage(Log::Level::Error);
    EXPECT_EQ(Log::Count(Log::Level::Warning), 0) << Log::LastMessage(Log::Level::Warning);
    for (const char* part : {"Body", "Body/Head", "Body/LegFront", "Body/Tail", "Body/Zzz", "Smoke", "Ufo"})
        EXPECT_NE(pug->GetSceneObject().Find(part), nullptr) << part;
    // Every state the code sets has its own animator state.
    struct Case { int state; const char* name; };
    // One mascot goes through the states in turn, so each check also covers the change from the
    // state before it, which has a single frame to happen.
    for (Case c : {Case{1, "Stand"}, Case{2, "Run"}, Case{4, "Sleep"}, Case{5, "Abduction"}}) {
        pug->GetAnimator()->SetInteger(PugView::State, c.state);
        fx.Step();
        EXPECT_TRUE(pug->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName(c.name)) << c.state;
    }
}

TEST_F(PugViewTest, SleepAndAbductionSetTheirStates) {
    PugView& pug = Make(2);
    pug.PlaySleepAnimation();
    EXPECT_EQ(State(), PugView::SleepingState);
    pug.PlayAbductionAnimation();
    EXPECT_EQ(State(), PugView::AbductionState);
}

// Snores heard over a stretch of real time, for one Snore call at the start.
TEST_F(PugViewTest, SnoreTable) {
    struct Case {
        const char* name;
        float delay;
        double seconds;
        int expected;
    };
    // Delay 2 over 5 s: at 2.125 s and 4.25 s (the frame after 2 s were measured).
    // Delay 0: one at once and one on every frame after it.
    for (Case c : {Case{"delay 2 over 5 s", 2, 5, 2}, Case{"delay 0 over 1 s", 0, 1, 9},
                   Case{"delay 2 over 2 s", 2, 2, 0}}) {
        PugView& pug = Make(c.delay);
        fx.Step(0.125);
        // The cases share one backend, whose count keeps growing, so each case is judged by the
        // difference from its own start.
        int before = audio->TotalStarts();
        pug.Snore();
        Run(c.seconds);
        EXPECT_EQ(audio->TotalStarts() - before, c.expected) << c.name;
        pug.StopSnoring();
        // A loop that survived the stop would be heard in these 3 s: with delay 2 after 5 s, the
        // third snore would fall at 6.375 s.
        Run(3);
        EXPECT_EQ(audio->TotalStarts() - before, c.expected) << c.name << ": stopped";
        Destroy(pug.GetSceneObject());
        fx.Step(0.125);
    }
}

TEST_F(PugViewTest, SnoresCountRealTimeNotGameTime) {
    PugView& pug = Make(2);
    fx.Step(0.125);
    int before = audio->TotalStarts();
    pug.Snore();
    // Frames of 0.5 s: game time takes 1/3 s of each, real time all of it.
    Run(2.5, 0.5);
    // Five frames make 2.5 s of real time but only about 1.67 s of game time. A delay of 2 s
    // measured in game time would give no snore yet.
    EXPECT_EQ(audio->TotalStarts() - before, 1);
}

TEST_F(PugViewTest, StopWithoutSnoreDoesNothing) {
    PugView& pug = Make(2);
    fx.Step(0.125);
    pug.StopSnoring();
    EXPECT_FALSE(pug.IsSnoring());
    Run(5);
    EXPECT_EQ(audio->TotalStarts(), 0);
}

TEST_F(PugViewTest, ASecondSnoreEndsTheFirstLoop) {
    PugView& pug = Make(2);
    fx.Step(0.125);
    int before = audio->TotalStarts();
    pug.Snore();
    Run(1);
    pug.Snore();
    // One loop, counted from the second call: a snore 2.125 s later and none at 2 s.
    Run(2);
    // The first loop, had it survived, would have snored 1.125 s after the second call, inside
    // this stretch.
    EXPECT_EQ(audio->TotalStarts() - before, 0);
    Run(0.25);
    EXPECT_EQ(audio->TotalStarts() - before, 1);
    // This ends 3.75 s after the second call, before its next snore at 4.25 s. A surviving first
    // loop would have added one at 3.25 s.
    Run(1.5);
    EXPECT_EQ(audio->TotalStarts() - before, 1);
}

TEST_F(PugViewTest, DisablingOrDestroyingEndsTheSnoring) {
    // With delay 0 a snore starts on every frame, so a loop that outlived the disabling or the
    // destruction would show at once.
    PugView& pug = Make(0);
    fx.Step(0.125);
    pug.Snore();
    fx.Step(0.125);
    pug.SetEnabled(false);
    EXPECT_FALSE(pug.IsSnoring());
    int after = audio->TotalStarts();
    Run(1);
    EXPECT_EQ(audio->TotalStarts(), after);

    pug.SetEnabled(true);
    pug.Snore();
    fx.Step(0.125);
    Destroy(pug.GetSceneObject());
    fx.Step(0.125);
    EXPECT_FALSE(ref);
    after = audio->TotalStarts();
    Run(1);
    EXPECT_EQ(audio->TotalStarts(), after);
}

// Adds a run-in under a parent sequence. StartRunIn comes first, since it fills `run`, `parent`
// and `y0`; RunTo then takes times counted from the parent's start, not from the previous call.
class PugRunInTest : public PugViewTest {
protected:
    // Plays the run-in inside a sequence of the test's own, as the hint does.
    void StartRunIn() {
        PugView& pug = Make(2);
        fx.Step(1.0 / 64);
        // The height is read before RunIntoScreen is called, as the base line for the landing and
        // for the top of the arc.
        y0 = Rect().AnchoredPosition().y;
        run = pug.RunIntoScreen();
        parent = Tweens::CreateSequence();
        parent.Append(run);
    }
    // Frames of 1/64 s until the parent has run `seconds`, tracking the highest point.
    void RunTo(double seconds) {
        // The loop also ends when the parent is finished or killed. A paused parent stays active
        // without advancing, so Play has to come before the next RunTo or the loop would not end.
        while (parent.IsActive() && parent.Elapsed() < seconds - 1e-9) {
            fx.Step(1.0 / 64);
            if (ref) peak = std::max(peak, Rect().AnchoredPosition().y);
        }
    }

    // `peak` starts far below any real position, so the first frame measured replaces it.
    Sequence run, parent;
    float y0 = 0, peak = -1e9f;
};

TEST_F(PugRunInTest, ReturnsItsSequenceUnplayed) {
    PugView& pug = Make(2);
    fx.Step(1.0 / 64);
    const Vector2 before = Rect().AnchoredPosition();
    Sequence s = pug.RunIntoScreen();
    EXPECT_NEAR(s.Duration(), 0.5 + 0.8 + 0.4, 1e-6);
    // Thirty frames are about 0.47 s, nearly the whole jump, so a sequence that played by itself
    // would have moved the mascot. The running state is set by the call itself, not by the
    // sequence.
    fx.Steps(30, 1.0 / 64);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Rect().AnchoredPosition(), before);
    EXPECT_EQ(State(), PugView::RunningState);
    s.Kill();
}

TEST_F(PugRunInTest, StatesAndPositionsAtKeyTimes) {
    StartRunIn();
    // At once: running, anchored at the parent's right edge.
    EXPECT_EQ(State(), PugView::RunningState);
    EXPECT_FLOAT_EQ(Rect().AnchorMin().x, 1.f);
    EXPECT_FLOAT_EQ(Rect().AnchorMax().x, 1.f);
    // The template's anchors span a tenth of the 1080 wide screen, which makes the mascot 108 +
    // 200 = 308 wide. With both anchors at the right edge only its own 200 remain.
    EXPECT_FLOAT_EQ(Rect().GetRect().width, 200.f);

    RunTo(0.25);
    EXPECT_EQ(State(), PugView::RunningState);
    RunTo(0.5);
    // Landed 3/4 of its width inside the edge, after an arc 125 high.
    EXPECT_EQ(State(), PugView::StandingState);
    EXPECT_NEAR(Rect().AnchoredPosition().x, -150.f, 1e-3);
    EXPECT_NEAR(Rect().AnchoredPosition().y, y0, 1e-3);
    // The top is sampled once a frame and can lie slightly under the true one, hence the tolerance
    // of 1.
    EXPECT_NEAR(peak - y0, 125.f, 1.f);

    // RunTo stops at the first frame at or after its time: 1.29 becomes 83/64 = 1.297 s, still
    // before the stand ends at 0.5 + 0.8 = 1.3 s.
    RunTo(1.29);
    EXPECT_EQ(State(), PugView::StandingState);
    EXPECT_FALSE(Child("Smoke").ActiveSelf());
    RunTo(1.3);
    EXPECT_EQ(State(), PugView::RunningState);
    EXPECT_TRUE(Child("Smoke").ActiveSelf());
    EXPECT_TRUE(Child("Body").ActiveSelf());
    RunTo(1.39);
    EXPECT_TRUE(Child("Body").ActiveSelf());
    // The body goes 0.1 s after the smoke appears, a quarter of the 0.4 s exit. The mascot itself
    // lasts until the full 1.7 s.
    RunTo(1.4);
    EXPECT_FALSE(Child("Body").ActiveSelf());
    RunTo(1.68);
    ASSERT_TRUE(ref);
    RunTo(1.7);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(parent.IsComplete() || !parent.IsActive());
}

TEST_F(PugRunInTest, APausedParentFreezesIt) {
    StartRunIn();
    RunTo(0.25);
    const Vector2 at = Rect().AnchoredPosition();
    parent.Pause();
    // 120 frames are 1.875 s, longer than the whole run-in of 1.7 s, so a part that kept its own
    // time would have finished meanwhile.
    fx.Steps(120, 1.0 / 64);
    EXPECT_EQ(Rect().AnchoredPosition(), at);
    EXPECT_EQ(State(), PugView::RunningState);
    parent.Play();
    RunTo(0.5);
    EXPECT_EQ(State(), PugView::StandingState);
    // The second pause falls between the smoke at 1.3 s and the hiding of the body at 1.4 s, so
    // neither that step nor the removal may happen while it lasts.
    RunTo(1.3);
    parent.Pause();
    fx.Steps(120, 1.0 / 64);
    EXPECT_TRUE(Child("Body").ActiveSelf());
    ASSERT_TRUE(ref);
    parent.Play();
    RunTo(1.7);
    EXPECT_FALSE(ref);
}

TEST_F(PugRunInTest, AKilledRunInLeavesTheMascotStanding) {
    StartRunIn();
    RunTo(0.6);
    parent.Kill();
    // 200 frames are over 3 s, well past the times at which the exit and the removal would have
    // come.
    fx.Steps(200, 1.0 / 64);
    ASSERT_TRUE(ref);
    EXPECT_EQ(State(), PugView::StandingState);
}

TEST_F(PugRunInTest, ADestroyedMascotEndsItsRunInQuietly) {
    StartRunIn();
    RunTo(0.3);
    // The mascot is destroyed in mid-jump while the parent goes on, so the remaining steps of the
    // run-in have to cope without their target.
    Destroy(ref->GetSceneObject());
    fx.Step(1.0 / 64);
    ASSERT_FALSE(ref);
    int errors = Log::Count(Log::Level::Error);
    fx.Steps(200, 1.0 / 64);
    EXPECT_EQ(Log::Count(Log::Level::Error), errors) << Log::LastMessage(Log::Level::Error);
}

}  // namespace
