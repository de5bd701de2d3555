/*
 * Checks that a slider's value sizes its fill rect at once, without a frame step, and that
 * subscribers hear only of real changes.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/UI/Slider.h"

using namespace Engine;

namespace {

// The fill stretches over the 400-wide bar, so its width is value times 400, as 0.25 gives 100.
// Subscribers receive the clamped value: -3 arrives as 0. Setting without notification still
// resizes the fill but adds nothing to the recorded list.
TEST(Slider, ValueDrivesTheFillAndPublishesChanges) {
    UITest::Scene s;
    Canvas& canvas = s.MakeCanvas();
    auto& bar = s.MakeRect(canvas.GetSceneObject(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto& fill = s.MakeRect(bar.GetSceneObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& slider = bar.GetSceneObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    std::vector<float> seen;
    auto sub = slider.OnValueChanged().Subscribe([&](const float& v) { seen.push_back(v); });
    slider.SetValue(1);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 400);
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 100);
    slider.SetValue(0.25f);   // unchanged: nothing published
    slider.SetValue(-3);      // clamped
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 0);
    EXPECT_EQ(seen, (std::vector<float>{1, 0.25f, 0}));
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 200);
}

}  // namespace
