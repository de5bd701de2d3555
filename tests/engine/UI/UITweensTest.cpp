/*
 * Runs UI tweens with fixed time steps and checks values midway and after the end, then writes the
 * same kinds of properties through the named setters for animation clips. The tweens advance only
 * when the fixture steps, so each step count sets exactly how far they get.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/Animation/AnimationProperties.h"
#include "engine/Animation/AnimationValue.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/UITweens.h"

using namespace Engine;

namespace {

TEST(UITweens, MoveAnchoredPositionsAndFadeToTheirEnds) {
    UITest::Scene s;
    Canvas& canvas = s.MakeCanvas();
    auto& rect = s.MakeRect(canvas.GetSceneObject(), "Plates", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {400, 200});
    auto& group = rect.GetSceneObject().AddComponent<CanvasGroup>();
    auto& image = rect.GetSceneObject().AddComponent<Image>();
    group.SetAlpha(0);
    Tweens::AnchorPos(rect, {0, 107}, 0.25);
    Tweens::Fade(group, 1.f, 0.25);
    Tweens::Fade(image, 0.5f, 0.25);
    // Five steps of 0.025 make 0.125 s, half of the 0.25 s duration, so the position must be
    // strictly between its ends. Ten more reach 0.375 s, past the end, where values must rest on
    // their targets.
    s.fx.Steps(5, 0.025);
    Vector2 mid = rect.AnchoredPosition();
    EXPECT_GT(mid.y, -500);
    EXPECT_LT(mid.y, 107);
    s.fx.Steps(10, 0.025);
    EXPECT_NEAR(rect.AnchoredPosition().y, 107, 1e-3);
    EXPECT_NEAR(group.Alpha(), 1, 1e-5);
    EXPECT_NEAR(image.Alpha(), 0.5f, 1e-5);
}

TEST(UITweens, JumpEndsAtItsTargetAndKillTargetStopsATween) {
    UITest::Scene s;
    Canvas& canvas = s.MakeCanvas();
    auto& mascot = s.MakeRect(canvas.GetSceneObject(), "Mascot", {1, 0}, {1, 0}, {0.5f, 0}, {100, 300}, {200, 200});
    Tweens::JumpAnchorPos(mascot, {-150, 300}, 125, 1, 0.5);
    float highest = 0;
    // Thirty steps of 0.02 cover 0.6 s, longer than the 0.5 s jump. Start and end share y = 300,
    // so only the highest sample can reveal the arc.
    for (int i = 0; i < 30; ++i) {
        s.fx.Step(0.02);
        highest = std::max(highest, mascot.AnchoredPosition().y);
    }
    EXPECT_NEAR(mascot.AnchoredPosition().x, -150, 1e-3);
    EXPECT_NEAR(mascot.AnchoredPosition().y, 300, 1e-3);
    EXPECT_GT(highest, 380);
    auto& group = mascot.GetSceneObject().AddComponent<CanvasGroup>();
    Tweens::Fade(group, 0.f, 1.0);
    s.fx.Step(0.1);
    float stopped = group.Alpha();
    // The count is 1 because only the fade targets the group. The fade had 0.9 s left, so the
    // following steps would have changed the alpha had it survived.
    EXPECT_EQ(Tweens::KillTarget(&group), 1);
    s.fx.Steps(5, 0.1);
    EXPECT_FLOAT_EQ(group.Alpha(), stopped);
}

TEST(UIAnimationProperties, ClipsCanAnimateGroupsImagesAndRects) {
    UITest::Scene s;
    Canvas& canvas = s.MakeCanvas();
    auto& rect = s.MakeRect(canvas.GetSceneObject(), "R", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    SceneObject& o = rect.GetSceneObject();
    auto& group = o.AddComponent<CanvasGroup>();
    auto& image = o.AddComponent<Image>();
    AnimationValue half;
    half.numbers = {0.5f};
    AnimationValue pos;
    pos.numbers = {12, 34};
    ASSERT_NE(AnimationProperties::Find("CanvasGroup.alpha"), nullptr);
    // A setter finds its component through the object it is given and applies the value
    // immediately, with no clip or step. Alpha takes one number and a position takes two.
    AnimationProperties::Find("CanvasGroup.alpha")->setter(o, half);
    AnimationProperties::Find("Image.alpha")->setter(o, half);
    AnimationProperties::Find("RectTransform.anchoredPosition")->setter(o, pos);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.5f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(12, 34));
}

}  // namespace
