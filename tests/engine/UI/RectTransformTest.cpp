/*
 * Checks how anchors, pivot, position and size become screen rects, and how the canvas scale
 * follows the screen. A table of cases is built once as scene objects, and those same objects are
 * measured at one screen size after another. Rects are given as x, y, width and height from the
 * lower left corner. The last test checks that a canvas already has its size when its children's
 * first callbacks run.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"

using namespace Engine;

namespace {

struct LayoutCase {
    const char* name;
    int parent;   // index of an earlier case, or -1 for the canvas
    // Position runs from the anchors to the pivot. Size is added to the distance between the
    // anchors, so with stretched anchors zero fills the parent and a negative size is an inset.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect portrait;    // expected screen rect at 1080 x 1920 (scale 1)
    Rect half;        // at 540 x 960 (scale 0.5, same canvas units)
    // The width ratio 1920 / 1080 and the height ratio 1080 / 1920 cancel out at a halfway match,
    // so the scale stays 1 and the canvas itself changes shape.
    Rect landscape;   // at 1920 x 1080 (scale 1, canvas 1920 x 1080)
};

// Worked for the top bar in portrait: width 1080 - 40 = 1040, centred at 540, gives x 20; the top
// edge is at 1920 - 100 = 1820, so y is 1620. The last case names its parent by index, so a row
// put in before the bar shifts that 4.
const LayoutCase Cases[] = {
    {"centre", -1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {440, 910, 200, 100}, {220, 455, 100, 50}, {860, 490, 200, 100}},
    {"stretch", -1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
     {0, 0, 1080, 1920}, {0, 0, 540, 960}, {0, 0, 1920, 1080}},
    {"bottom-left", -1, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
     {10, 20, 100, 50}, {5, 10, 50, 25}, {10, 20, 100, 50}},
    {"top-right", -1, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
     {970, 1850, 100, 50}, {485, 925, 50, 25}, {1810, 1010, 100, 50}},
    {"top bar", -1, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-40, 200},
     {20, 1620, 1040, 200}, {10, 810, 520, 100}, {20, 780, 1880, 200}},
    {"left half of the bar", 4, {0, 0}, {0.5f, 1}, {0, 0.5f}, {10, 0}, {0, -20},
     {30, 1630, 520, 180}, {15, 815, 260, 90}, {30, 790, 940, 180}},
};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.width, want.width, 0.01) << what;
    EXPECT_NEAR(got.height, want.height, 0.01) << what;
}

TEST(RectTransform, LayoutTableAtSeveralScreenSizes) {
    UITest::Scene scene({1080, 1920});
    Canvas& canvas = scene.MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const auto& c : Cases) {
        // A parent has to stand earlier in the table, because its rect is looked up among those
        // already made.
        SceneObject& parent = c.parent < 0 ? canvas.GetSceneObject() : rects[static_cast<std::size_t>(c.parent)]->GetSceneObject();
        rects.push_back(&scene.MakeRect(parent, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
    }
    struct Screen { Vector2Int size; Rect LayoutCase::*expected; const char* label; };
    // The same objects follow each new screen size; anchored positions stay.
    for (Screen s : {Screen{{1080, 1920}, &LayoutCase::portrait, "1080x1920"},
                     Screen{{540, 960}, &LayoutCase::half, "540x960"},
                     Screen{{1920, 1080}, &LayoutCase::landscape, "1920x1080"},
                     Screen{{1080, 1920}, &LayoutCase::portrait, "1080x1920 again"}}) {
        // The first size comes back at the end, to show that the layout depends on the current
        // size and not on those before it.
        scene.SetScreen(s.size);
        scene.fx.Step();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            ExpectRect(UITest::Scene::ScreenRect(canvas, *rects[i]), Cases[i].*s.expected,
                       std::string(Cases[i].name) + " at " + s.label);
            EXPECT_EQ(rects[i]->AnchoredPosition(), Cases[i].position) << Cases[i].name;
        }
    }
}

TEST(RectTransform, ScalerMatchesWidthAndHeightHalfway) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {1080, 1920}, 0.5f), 1);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 960}, {1080, 1920}, 0.5f), 0.5f);
    // Twice as wide, as tall: the geometric mean of 2 and 1.
    EXPECT_NEAR(Canvas::ScaleFactorFor({2160, 1920}, {1080, 1920}, 0.5f), std::sqrt(2.f), 1e-5);
    // Match 0 looks at the width alone, 2160 / 1080, and match 1 at the height alone, 1920 / 1920.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({2160, 1920}, {1080, 1920}, 0.f), 2);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({2160, 1920}, {1080, 1920}, 1.f), 1);
}

TEST(RectTransform, AnchorAndPivotChangesKeepTheAnchoredPosition) {
    UITest::Scene scene;
    Canvas& canvas = scene.MakeCanvas();
    auto& r = scene.MakeRect(canvas.GetSceneObject(), "r", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {100, 100});
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    EXPECT_EQ(r.AnchoredPosition(), Vector2(30, 40));
    scene.fx.Step();
    // The kept position now counts from the corner, so the object has moved: centre {30, 40} less
    // half the size of 100 gives {-20, -10}.
    ExpectRect(UITest::Scene::ScreenRect(canvas, r), {-20, -10, 100, 100}, "moved to the lower-left anchor");
    // A move of the transform shows up as an anchored position.
    r.GetTransform().SetLocalPosition(r.GetTransform().LocalPosition() + Vector3(5, 0, 0));
    EXPECT_EQ(r.AnchoredPosition(), Vector2(35, 40));
    // The anchors coincide on this axis, so they add nothing to the width.
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(r.GetRect().width, 300);
}

TEST(RectTransform, OverlayWorldPositionsAreScreenPoints) {
    UITest::Scene scene({540, 960});
    Canvas& canvas = scene.MakeCanvas();
    auto& r = scene.MakeRect(canvas.GetSceneObject(), "r", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {10, 10});
    scene.fx.Step();
    Vector3 world = r.GetTransform().Position();
    // The scale is 0.5 on this screen, so canvas point {100, 200} is screen point {50, 100}; the
    // centred pivot makes that the middle of the rect.
    EXPECT_NEAR(world.x, 50, 1e-3);
    EXPECT_NEAR(world.y, 100, 1e-3);
    Vector3 back = canvas.ScreenToWorld({50, 100});
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
}

}  // namespace

namespace {

// Reads its parent's rect in its first callbacks, as screens do on their first frame.
class RectReader : public Engine::Component {
public:
    // -1 marks a callback that has not run, so a missing call can't pass for a measured height.
    float awakeHeight = -1, startHeight = -1;

protected:
    void Awake() override { awakeHeight = Parent().height; }
    void Start() override { startHeight = Parent().height; }

private:
    // Needs a direct parent with a RectTransform; nothing here checks for a missing one.
    Engine::Rect Parent() const { return GetSceneObject().Parent()->GetComponent<Engine::RectTransform>()->GetRect(); }
};

TEST(RectTransform, CanvasIsSizedBeforeItsElementsFirstCallbacks) {
    UITest::Scene scene({540, 960});
    auto obj = Engine::SceneObject::Create("Canvas");
    // Kept inactive while the tree is built, so that the callbacks wait until canvas and child
    // both stand.
    obj->SetActive(false);
    obj->AddComponent<Engine::RectTransform>();
    obj->AddComponent<Engine::Canvas>();
    auto child = Engine::SceneObject::Create("Screen", obj.Get());
    child->AddComponent<Engine::RectTransform>();
    auto& reader = child->AddComponent<RectReader>();
    obj->SetActive(true);
    // Awake has run inside SetActive, before any frame, and already sees 960 / 0.5 = 1920 canvas
    // units. An unscaled canvas would give 960.
    EXPECT_FLOAT_EQ(reader.awakeHeight, 1920);
    scene.fx.Step();
    EXPECT_FLOAT_EQ(reader.startHeight, 1920);
}

}  // namespace
