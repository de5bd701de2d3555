/*
 * Checks that a LayoutGroup sets its active children in a centred line and, when asked to, scales
 * the whole line down to its rect. It writes the children's anchored positions, during a frame or
 * in a direct Arrange call. Children here have centred anchors and pivots, so a position is the
 * distance from the middle of the row to the middle of the child.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/UI/LayoutGroup.h"

using namespace Engine;

namespace {

TEST(LayoutGroup, LinesUpActiveChildrenCentredAndFitsItsLength) {
    UITest::Scene s;
    Canvas& canvas = s.MakeCanvas();
    auto& row = s.MakeRect(canvas.GetSceneObject(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 50});
    auto& group = row.GetSceneObject().AddComponent<LayoutGroup>();
    group.SetSpacing(10);
    auto& a = s.MakeRect(row.GetSceneObject(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    auto& hidden = s.MakeRect(row.GetSceneObject(), "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 7}, {500, 40});
    auto& b = s.MakeRect(row.GetSceneObject(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {60, 40});
    hidden.GetSceneObject().SetActive(false);

    s.fx.Step();  // arranged in the late update
    // Content: 100 + 10 + 60 = 170, from -85.
    EXPECT_FLOAT_EQ(a.AnchoredPosition().x, -35);
    // A spans -85 to 15, centre -35. After the gap of 10, B spans 25 to 85, centre 55.
    EXPECT_FLOAT_EQ(b.AnchoredPosition().x, 55);
    // B was made at y 30; the group also centres children across the line.
    EXPECT_FLOAT_EQ(b.AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(hidden.AnchoredPosition().x, 7) << "inactive children are left alone";
    EXPECT_FLOAT_EQ(row.Size().x, 10) << "without fitToContent the rect keeps its size";

    // A column, top to bottom.
    group.SetVertical(true);
    group.Arrange();
    EXPECT_FLOAT_EQ(a.AnchoredPosition().y, 25);   // content 90: the first centre at 45 - 20
    // One height of 40 and the gap of 10 below A's centre: 25 - 50.
    EXPECT_FLOAT_EQ(b.AnchoredPosition().y, -25);
}

// A line longer than its rect is scaled down whole to fit, and back to 1 once it fits;
// the children keep their own sizes and scales.
TEST(LayoutGroup, ShrinkToFitScalesALongLineDownWholeAndBack) {
    UITest::Scene s;
    Canvas& canvas = s.MakeCanvas();
    auto& row = s.MakeRect(canvas.GetSceneObject(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 50});
    auto& group = row.GetSceneObject().AddComponent<LayoutGroup>();
    group.SetSpacing(20);
    group.SetShrinkToFit(true);
    std::vector<RectTransform*> plates;
    for (const char* name : {"A", "B", "C", "D"})
        plates.push_back(&s.MakeRect(row.GetSceneObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 40}));
    // This scale does not enter the length: A still counts as 130 wide in the sum below.
    plates[0]->GetTransform().SetLocalScale({1.25f, 1.25f, 1});

    s.fx.Step();
    // Content: 4 * 130 + 3 * 20 = 580 in a rect of 300.
    EXPECT_FLOAT_EQ(row.GetTransform().LocalScale().x, 300.f / 580.f);
    EXPECT_FLOAT_EQ(row.GetTransform().LocalScale().y, 300.f / 580.f);
    // The line starts at -290; three plates with their gaps take 450, and half a plate is 65: -290
    // + 450 + 65.
    EXPECT_FLOAT_EQ(plates[3]->AnchoredPosition().x, 225) << "laid out in the row's own units";
    EXPECT_FLOAT_EQ(plates[3]->Size().x, 130);
    EXPECT_FLOAT_EQ(plates[0]->GetTransform().LocalScale().x, 1.25f) << "a child's own scale is left alone";

    plates[2]->GetSceneObject().SetActive(false);
    plates[3]->GetSceneObject().SetActive(false);
    s.fx.Step();
    // 2 * 130 + 20 = 280: fits.
    EXPECT_FLOAT_EQ(row.GetTransform().LocalScale().x, 1);
}

}  // namespace
