/*
 * Feeds scripted touches into a UI scene and checks which object receives the press, the release
 * and the click. A test changes the touch source and then steps a frame for the event system to
 * act on it, so a press and its release fall in separate frames. Buttons count their clicks
 * through pointers to the test's locals, while Recorder keeps event data for checks on positions,
 * camera and pressed object. The button tests also follow listeners, click tasks and streams as
 * they join and leave.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

using namespace Engine;

namespace {

// Records the pointer events it gets.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    // Overwritten by each callback, so it has to be read right after the step of interest.
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override { ++downs; last = e; }
    void OnPointerUp(const PointerEventData& e) override { ++ups; last = e; }
    void OnPointerClick(const PointerEventData& e) override { ++clicks; last = e; }
};

struct EventScene : UITest::Scene {
    ScriptedTouchSource touches;
    Canvas& canvas = MakeCanvas();

    // A 200 x 200 button centred at (cx, cy) on the 1080 x 1920 canvas (scale 1).
    Button& MakeButton(SceneObject& parent, std::string name, Vector2 centre, int* counter) {
        // Anchors at the lower left and a pivot in the middle make the position a plain canvas
        // point: {500, 500} covers 400 to 600 on both axes.
        auto& r = MakeRect(parent, std::move(name), {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {200, 200});
        r.GetSceneObject().AddComponent<Image>();
        auto& b = r.GetSceneObject().AddComponent<Button>();
        // The raw pointer is kept by the listener, so the counter has to live as long as clicks
        // can come. This listener is also counted in ListenerCount.
        b.AddListener([counter] { ++*counter; });
        return b;
    }
    void Tap(Vector2 p) {
        touches.Down(1, p);
        fx.Step();
        touches.Up(1);
        fx.Step();
    }
};

TEST(EventSystem, ClickReachesTheTopmostTargetOnly) {
    EventScene s;
    int below = 0, above = 0;
    // Below spans x from 400 to 600 and Above from 450 to 650, so 520 lies in both and 420 only in
    // Below.
    s.MakeButton(s.canvas.GetSceneObject(), "Below", {500, 500}, &below);
    s.MakeButton(s.canvas.GetSceneObject(), "Above", {550, 500}, &above);   // later sibling: drawn on top
    s.Tap({520, 500});   // both cover this point
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    s.Tap({420, 500});   // only the lower one
    EXPECT_EQ(below, 1);
    s.Tap({900, 1500});  // nothing
    EXPECT_EQ(above + below, 2);
}

TEST(EventSystem, NonInteractableButtonSwallowsTheClick) {
    EventScene s;
    int below = 0, above = 0;
    s.MakeButton(s.canvas.GetSceneObject(), "Below", {500, 500}, &below);
    // Placed exactly over Below: once disabled it still takes the hit and drops it, so Below hears
    // nothing.
    Button& top = s.MakeButton(s.canvas.GetSceneObject(), "Above", {500, 500}, &above);
    top.SetInteractable(false);
    s.Tap({500, 500});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    top.Click();   // from code too
    EXPECT_EQ(above, 0);
    top.SetInteractable(true);
    s.Tap({500, 500});
    EXPECT_EQ(above, 1);
}

TEST(EventSystem, CanvasGroupThatDoesNotBlockRaycastsLetsClicksThrough) {
    EventScene s;
    int below = 0, above = 0;
    s.MakeButton(s.canvas.GetSceneObject(), "Below", {500, 500}, &below);
    // Stretched over the whole canvas, so {500, 500} inside the panel is the same point as on the
    // canvas and Above covers Below.
    auto& panel = s.MakeRect(s.canvas.GetSceneObject(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    s.MakeButton(panel.GetSceneObject(), "Above", {500, 500}, &above);
    // The group acts on what is under it: the panel's button drops out of the hit test though it
    // is still there.
    group.SetBlocksRaycasts(false);
    s.Tap({500, 500});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    // Blocking again but not interactable: the panel's button takes the hit and ignores it.
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    s.Tap({500, 500});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    group.SetInteractable(true);
    s.Tap({500, 500});
    EXPECT_EQ(above, 1);
}

TEST(EventSystem, ReleaseOutsideThePressedTargetIsNoClick) {
    EventScene s;
    int a = 0, b = 0;
    s.MakeButton(s.canvas.GetSceneObject(), "A", {300, 300}, &a);
    s.MakeButton(s.canvas.GetSceneObject(), "B", {700, 300}, &b);
    s.touches.Down(1, {300, 300});
    s.fx.Step();
    s.touches.Move(1, {700, 300});
    s.fx.Step();
    // A got the press, but the pointer is now over B. A click needs both ends on the same target,
    // so neither button counts one.
    s.touches.Up(1);
    s.fx.Step();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST(EventSystem, DownUpClickCarryPositionsAndBubbleToTheHandler) {
    EventScene s;
    auto& parent = s.MakeRect(s.canvas.GetSceneObject(), "Handler", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300});
    // The handler has no graphic of its own. The child's Image is what gets hit, and as the child
    // handles no pointer events they go up to this object.
    auto& rec = parent.GetSceneObject().AddComponent<Recorder>();
    auto& child = s.MakeRect(parent.GetSceneObject(), "Graphic", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    child.GetSceneObject().AddComponent<Image>();
    s.touches.Down(1, {150, 160});
    s.fx.Step();
    EXPECT_EQ(rec.downs, 1);
    EXPECT_EQ(rec.last.position, Vector2(150, 160));
    s.touches.Up(1, {170, 180});
    s.fx.Step();
    EXPECT_EQ(rec.ups, 1);
    // The pointer moved by 20 on each axis between press and release; that is still a click, as
    // both points lie on the same target.
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_EQ(rec.last.position, Vector2(170, 180));
    EXPECT_EQ(rec.last.pressPosition, Vector2(150, 160));
    // This canvas was not put in a camera mode, so it has no camera to report.
    EXPECT_EQ(rec.last.pressEventCamera, nullptr);
    // The pressed object is the one that handled the press, not the graphic that was hit.
    EXPECT_EQ(rec.last.pointerPress.Get(), &parent.GetSceneObject());
}

TEST(EventSystem, HigherSortOrderCanvasIsOnTopAndCameraCanvasReportsItsCamera) {
    EventScene s;
    auto camObj = SceneObject::Create("Camera");
    auto& camera = camObj->AddComponent<Camera>();
    // Neither canvas is handed this camera, yet the event is expected to name it at the end.
    camObj->SetTag("MainCamera");
    Canvas& back = s.MakeCanvas("Back", 0);
    back.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    Canvas& front = s.MakeCanvas("Front", 5);
    front.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    int onBack = 0, onFront = 0;
    Button& backButton = s.MakeButton(back.GetSceneObject(), "B", {540, 960}, &onBack);
    s.MakeButton(front.GetSceneObject(), "F", {540, 960}, &onFront);
    // A second handler on the button's own object: it gets the pointer events alongside the
    // Button.
    auto& rec = backButton.GetSceneObject().AddComponent<Recorder>();
    s.Tap({540, 960});
    EXPECT_EQ(onFront, 1);
    EXPECT_EQ(onBack, 0);
    // -1 is below Back's 0, so the same tap now lands on the other canvas.
    front.SetSortingOrder(-1);
    s.Tap({540, 960});
    EXPECT_EQ(onBack, 1);
    EXPECT_EQ(rec.last.pressEventCamera, &camera);
}

TEST(Button, NextClickTaskCompletesOnceAndListenersKeepOrder) {
    EventScene s;
    int count = 0;
    Button& button = s.MakeButton(s.canvas.GetSceneObject(), "B", {500, 500}, &count);
    std::vector<std::string> order;
    button.AddListener([&] { order.push_back("listener"); });
    auto sub = button.OnClickAsObservable().Subscribe([&](const Unit&) { order.push_back("stream"); });
    Task<> first = button.OnClickAsync();
    EXPECT_FALSE(first.IsCompleted());
    s.Tap({500, 500});
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "stream"}));
    // The click that has passed does not complete a new task; it waits for the next one.
    Task<> second = button.OnClickAsync();
    EXPECT_FALSE(second.IsCompleted());
    s.Tap({500, 500});
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(count, 2);
    // The three are the counter from MakeButton, the listener and the stream. A waiter takes
    // itself off the list when its click comes, so repeated waits do not pile up.
    EXPECT_EQ(button.ListenerCount(), 3u);   // the two waiters are gone; the stream stays
    sub->Dispose();
    EXPECT_EQ(button.ListenerCount(), 2u);
}

TEST(Button, NextClickTaskEndsCancelledWithItsToken) {
    EventScene s;
    int count = 0;
    Button& button = s.MakeButton(s.canvas.GetSceneObject(), "B", {500, 500}, &count);
    CancellationTokenSource cts;
    Task<> wait = button.OnClickAsync(cts.Token());
    cts.Cancel();
    EXPECT_TRUE(wait.IsCanceled());
    // Only the counter is left: cancelling removed the waiter at once, without a frame or a click.
    EXPECT_EQ(button.ListenerCount(), 1u);
    s.Tap({500, 500});
    EXPECT_EQ(count, 1);
}

TEST(Button, PressTintsTheTargetGraphic) {
    EventScene s;
    int count = 0;
    Button& button = s.MakeButton(s.canvas.GetSceneObject(), "B", {500, 500}, &count);
    auto* image = button.GetComponent<Image>();
    s.touches.Down(1, {500, 500});
    s.fx.Step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_LT(image->Tint().r, 1);
    s.touches.Up(1);
    s.fx.Step();
    EXPECT_EQ(image->Tint(), Color::White());
    button.SetInteractable(false);
    // No step is needed here: SetInteractable changes the tint in the call, and the disabled look
    // shows in the alpha.
    EXPECT_LT(image->Tint().a, 1);
}

}  // namespace

// Every click a button takes is raised on the event system first (one place for a
// click sound); a refused click, a tap on nothing and a click from code are not.
TEST(EventSystem, ButtonClicksRaisesEachTakenPointerClickBeforeTheButtonsListeners) {
    EventScene s;
    int clicks = 0;
    std::vector<std::string> order;
    Button& b = s.MakeButton(s.canvas.GetSceneObject(), "B", {500, 500}, &clicks);
    b.AddListener([&order] { order.push_back("button"); });
    auto sub = EventSystem::Current().ButtonClicks().Subscribe([&order](Unit) { order.push_back("raised"); });
    s.Tap({500, 500});
    // The subscription was made after both listeners and still comes first, so the order is set by
    // who raises the click and not by who joined earlier.
    EXPECT_EQ(order, (std::vector<std::string>{"raised", "button"}));
    s.Tap({900, 1500});
    b.Click();
    b.SetInteractable(false);
    s.Tap({500, 500});
    EXPECT_EQ(std::count(order.begin(), order.end(), "raised"), 1);
    // The tap and the Click call from code both reach the button's listeners, though only the tap
    // was raised on the event system.
    EXPECT_EQ(clicks, 2);
    sub->Dispose();
    b.SetInteractable(true);
    s.Tap({500, 500});
    EXPECT_EQ(std::count(order.begin(), order.end(), "raised"), 1) << "a disposed subscription hears nothing";
}
