/*
 * Drives an Animator by hand-stepped frames and checks which state it is in, what its clips have
 * written to the objects below it and what is left of its parameters. The fixture loads the
 * controller from test data and builds View, Body and Badge, the tree the clips act on. A state
 * entered by a trigger starts at clip time 0 in the frame that enters it, and later steps move it
 * on, which the expected values count on. Checks after a step see the end of a frame; Probe looks
 * from inside one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

// Runs a callback in its Update, once per frame.
class Probe : public Component {
public:
    std::function<void(std::int64_t frame)> onUpdate;
    std::function<void(std::int64_t frame)> onLateUpdate;

protected:
    void Update() override {
        // An empty std::function throws when called, so a test may set just the callback it needs.
        if (onUpdate) onUpdate(Time::FrameCount());
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(Time::FrameCount());
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.LoadAssets(ANIMATION_TEST_DATA);
        // Kept as pointers because the keyframe test compares Body's sprite by address with what
        // the clip has put there.
        spriteA = &fx.Assets().Add("sprites/a", Sprite::FromSvg("<svg/>", {10, 10}));
        spriteB = &fx.Assets().Add("sprites/b", Sprite::FromSvg("<svg/>", {10, 10}));
        root = SceneObject::Create("View");
        auto body = SceneObject::Create("Body", root.Get());
        body->AddComponent<SpriteRenderer>();
        SceneObject::Create("Badge", body.Get());
        animator = &root->AddComponent<Animator>();
        animator->SetController(&fx.Assets().Get<AnimatorController>("animators/View"));
    }
    SpriteRenderer& Body() { return *root->Find("Body")->GetComponent<SpriteRenderer>(); }
    bool InState(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

    // Declared before root, so it is destroyed after it: the scene objects go while the engine is
    // still there.
    Testing::EngineFixture fx;
    Sprite* spriteA = nullptr;
    Sprite* spriteB = nullptr;
    Ref<SceneObject> root;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TriggerSetInAFrameHasEnteredItsStateByTheNextFrame) {
    fx.Step();
    EXPECT_TRUE(InState("Hidden"));
    // Starts at a value no state length can have, so a callback that never ran cannot pass for a
    // reading.
    float lengthSeen = -1;
    bool showingSeen = false;
    // The number the next step's frame will have. With the loop at 1, the trigger is set in frame
    // 2 and the state is read in frame 3.
    std::int64_t triggerFrame = fx.loop.FrameCount() + 1;
    root->AddComponent<Probe>().onUpdate = [&](std::int64_t frame) {
        if (frame == triggerFrame) animator->SetTrigger(Animator::StringToHash("Show"));
        if (frame == triggerFrame + 1) {
            showingSeen = InState("Showing");
            lengthSeen = animator->GetCurrentStateLength();
        }
    };
    fx.Step();
    EXPECT_TRUE(InState("Showing"));  // already at the end of the trigger's own frame
    EXPECT_FALSE(animator->GetBool("Show"));  // consumed by the transition
    fx.Step();
    EXPECT_TRUE(showingSeen);
    EXPECT_FLOAT_EQ(lengthSeen, 0.5f);
}

TEST_F(AnimatorTest, TriggerSetAfterTheAnimatorPhaseIsStillInItsStateByTheNextFrame) {
    fx.Step();
    bool showingSeen = false;
    std::int64_t triggerFrame = fx.loop.FrameCount() + 1;
    auto& probe = root->AddComponent<Probe>();
    // LateUpdate comes too late for this frame's animator pass, yet the next frame's Update must
    // already find the new state.
    probe.onLateUpdate = [&](std::int64_t frame) {
        if (frame == triggerFrame) animator->SetTrigger("Show");
    };
    probe.onUpdate = [&](std::int64_t frame) {
        // Read inside Update, since a check after the step would also pass if the state were
        // entered late in that frame.
        if (frame == triggerFrame + 1) showingSeen = InState("Showing");
    };
    fx.Steps(2);
    EXPECT_TRUE(showingSeen);
    EXPECT_FALSE(animator->GetBool("Show"));
}

TEST_F(AnimatorTest, ClipKeyframesAreAppliedAtTheirTimes) {
    // Frames of an eighth of a second add up exactly in binary, so the clip lands right on its key
    // times.
    fx.Step(0.125);
    animator->SetTrigger("Show");
    fx.Step(0.125);  // enters at time 0
    auto& t = root->GetTransform();
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0);
    EXPECT_FLOAT_EQ(Body().Alpha(), 0);
    EXPECT_EQ(Body().GetSprite(), spriteA);
    EXPECT_FALSE(root->Find("Body/Badge")->ActiveSelf());
    fx.Step(0.125);  // 0.125
    // 0.125 s is a quarter of the 0.5 s clip, so a scale going from 0 to 1 stands at 0.25. Alpha
    // is full by 0.25 s and so is half-way here.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 1);
    EXPECT_FLOAT_EQ(Body().Alpha(), 0.5f);
    fx.Step(0.125);  // 0.25
    EXPECT_FLOAT_EQ(Body().Alpha(), 1);
    EXPECT_EQ(Body().GetSprite(), spriteA);
    fx.Step(0.125);  // 0.375: sprites step, no blending
    EXPECT_EQ(Body().GetSprite(), spriteB);
    EXPECT_FALSE(root->Find("Body/Badge")->ActiveSelf());
    fx.Step(0.125);  // 0.5: the end is applied, then the exit-time transition to Idle
    EXPECT_TRUE(root->Find("Body/Badge")->ActiveSelf());
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheWholeClip) {
    animator->SetTrigger("Show");
    fx.Step();
    int frames = 0;
    // The cap ends the loop if the transition never comes.
    while (InState("Showing") && frames < 100) {
        fx.Step(0.05);
        ++frames;
    }
    // The step that entered the state is not counted, as it stays at time 0. 0.05 has no exact
    // binary form, so rounding must not cost an eleventh frame either.
    EXPECT_EQ(frames, 10);  // 0.5 s of 0.05 s frames
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, IntegerConditionsAndSpeedAndOffsetParameters) {
    animator->Play("Idle");
    animator->SetFloat("Speed", 2);
    fx.Step(0.1);
    // The length follows the Speed parameter: a clip of 1 s at speed 2 lasts 0.5 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.5f);
    EXPECT_NEAR(root->GetTransform().LocalRotation(), 20, 1e-3);  // 0.1 s at speed 2 of 100°/s

    // Tries both sides of the condition: 2 must leave Idle in place and 3 must lead to Run.
    animator->SetInteger("State", 2);
    fx.Step();
    EXPECT_TRUE(InState("Idle"));
    animator->SetInteger("State", 3);
    fx.Step();
    EXPECT_TRUE(InState("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0);  // no clip
    // Unlike a trigger, an integer is not used up by the transition it allowed.
    EXPECT_EQ(animator->GetInteger("State"), 3);
    animator->SetInteger("State", 0);
    animator->SetFloat("Speed", 1);
    // Set before the step that enters Idle, where the offset applies: half of a 1 s clip at 100°/s
    // is 50°. The entering frame's 0.1 s adds nothing, or it would be 60°.
    animator->SetFloat("Offset", 0.5f);
    fx.Step(0.1);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_NEAR(root->GetTransform().LocalRotation(), 50, 1e-3);  // starts half-way through
}

TEST_F(AnimatorTest, StateSpeedScalesLengthAndTriggersWaitForTheirTransition) {
    animator->SetTrigger("Hide");
    fx.Step();
    EXPECT_TRUE(InState("Hiding"));
    // Counted in played seconds: 0.8 s of clip at speed 2.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.4f);
    fx.Step(0.2);  // 0.4 s of clip time at speed 2: half-way
    EXPECT_NEAR(Body().GetColor().g, 0.5f, 1e-4);
    // A trigger whose transition is not reachable stays set; ResetTrigger clears it.
    animator->SetTrigger("Hide");
    fx.Step();
    EXPECT_TRUE(animator->GetBool("Hide"));
    animator->ResetTrigger("Hide");
    EXPECT_FALSE(animator->GetBool("Hide"));
}

TEST_F(AnimatorTest, UnknownParametersWarnAndOtherLayersAreArgumentErrors) {
    // The counters are shared by the whole process, so warnings from before would otherwise add to
    // the two expected here.
    Log::ResetCounters();
    animator->SetTrigger("Nope");
    animator->SetInteger("Nope", 1);
    EXPECT_EQ(Log::Count(Log::Level::Warning), 2);
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), std::out_of_range);
}

TEST_F(AnimatorTest, ControllerJsonResolvedWithoutErrors) {
    auto& controller = fx.Assets().Get<AnimatorController>("animators/View");
    EXPECT_EQ(controller.States().size(), 5u);
    EXPECT_EQ(controller.Transitions().front().fromIndex, -1);
    // Compared by address: the state must hold the stored clip itself, not an equal copy.
    EXPECT_EQ(controller.States()[1].clip, &fx.Assets().Get<AnimationClip>("animators/clips/Show"));
    // The second name is put together at run time, so the hash must depend on the characters and
    // not on where the string lies.
    EXPECT_EQ(Animator::StringToHash("Show"), Animator::StringToHash(std::string("Sh") + "ow"));
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("Hide"));
}
