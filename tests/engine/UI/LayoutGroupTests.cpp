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
    EXPECT_FLOAT_EQ(b.AnchoredPosition().x, 55);
    EXPECT_FLOAT_EQ(b.AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(hidden.AnchoredPosition().x, 7) << "inactive children are left alone";
    EXPECT_FLOAT_EQ(row.Size().x, 10) << "without fitToContent the rect keeps its size";

    // A column, top to bottom.
    group.SetVertical(true);
    group.Arrange();
    EXPECT_FLOAT_EQ(a.AnchoredPosition().y, 25);   // content 90: the first centre at 45 - 20
    EXPECT_FLOAT_EQ(b.AnchoredPosition().y, -25);
}

}  // namespace
