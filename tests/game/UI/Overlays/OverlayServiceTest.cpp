/*
 * Tests the overlay service together with the real canvases, overlays and animators of
 * OverlayScene. Most tests load the start scene, trigger a show or hide inside a frame, count
 * frames to the end of the transition, and then check the enabled flag and which objects are
 * active. The fixture also records each value the flag publishes, so a test can check the whole
 * history and not just the last state. Other tests cover duplicate canvases, the camera of the
 * background canvas and the policy screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/SceneManager.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "game/UI/Overlays/BackgroundOverlay.h"
#include "game/UI/Overlays/BackgroundOverlayCanvas.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"
#include "tests/game/UI/Overlays/OverlayScene.h"

using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::OverlayScene;
using Quorvel::Testing::TransitionFrames;
using namespace Quorvel::UI::Overlays;

namespace {

struct OverlayServiceTest : ::testing::Test {
    OverlayScene s;
    // Declared before watch because the subscription delivers the current value at once, which is
    // why the expected histories begin with false.
    std::vector<bool> flags;
    Engine::Disposable watch = s.Service().IsOverlayEnabled().Subscribe([this](const bool& v) { flags.push_back(v); });

    void LoadStart() {
        s.fx.Scenes().LoadScene("Start");
        s.Step();
    }
    bool Flag() { return s.Service().IsOverlayEnabled().Value(); }
    // Looks under the persistent canvas instance instead of the active scene, so it still finds
    // the first run's overlay after another scene is loaded.
    Engine::SceneObject& LoaderObject() { return *UIOverlayCanvas::Instance()->GetSceneObject().Find("Loader"); }
    Engine::SceneObject& BackgroundObject() {
        return *BackgroundOverlayCanvas::Instance()->GetSceneObject().Find("Background");
    }
    // Setting Started makes the service hide the overlay that is up. It is set inside a frame so
    // that the hide begins there, and the frames counted afterwards match TransitionFrames.
    void Start() {
        s.InFrame([&] { s.levelState.State().SetValue(LevelStatus::Started); });
    }
    // The callback captures this, so the subscription is ended while flags and the scene still
    // exist.
    ~OverlayServiceTest() override { watch->Dispose(); }
};

}  // namespace

TEST_F(OverlayServiceTest, TheFlagTurnsOnWithTheLoaderAndOffAtTheEndOfEachHide) {
    EXPECT_FALSE(Flag());
    LoadStart();
    EXPECT_TRUE(Flag()) << "the loader canvas has handed over the loader";

    Start();  // the loader's hide starts
    // Stops one frame short of the end to show that the flag and the object hold until the last
    // frame; the single Step below then completes the hide. The background's show and hide are
    // checked the same way.
    s.Steps(TransitionFrames - 1);
    EXPECT_TRUE(Flag());
    EXPECT_TRUE(LoaderObject().ActiveInHierarchy());
    s.Step();
    EXPECT_FALSE(Flag());
    EXPECT_FALSE(LoaderObject().ActiveSelf()) << "the loader deactivates itself when hidden";

    s.InFrame([&] { s.Service().ShowBackground(); });
    EXPECT_TRUE(BackgroundObject().ActiveSelf());
    s.Steps(TransitionFrames - 1);
    EXPECT_FALSE(Flag());
    s.Step();
    EXPECT_TRUE(Flag()) << "true when the background's show ends";

    s.InFrame([&] { s.Service().HideBackground(); });
    s.Steps(TransitionFrames - 1);
    EXPECT_TRUE(Flag());
    s.Step();
    EXPECT_FALSE(Flag());
    EXPECT_FALSE(BackgroundObject().ActiveSelf());

    // In order: the value on subscribing, the loader handed over, the loader hidden, the
    // background shown, the background hidden.
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(OverlayServiceTest, AStartedHidesTheBackgroundAndAStartedWithNothingUpChangesNothing) {
    LoadStart();
    Start();
    s.Steps(TransitionFrames);
    s.InFrame([&] { s.Service().ShowBackground(); });
    s.Steps(TransitionFrames);
    ASSERT_TRUE(Flag());

    // The next level's Started, after a reset.
    s.levelState.State().SetValue(LevelStatus::None);
    Start();
    s.Steps(TransitionFrames);
    EXPECT_FALSE(Flag());
    EXPECT_FALSE(BackgroundObject().ActiveSelf());

    s.levelState.State().SetValue(LevelStatus::None);
    // Comparing the history's length also catches a flag that flips and flips back. Twice the
    // transition time gives a hide started by mistake room to finish and show up.
    const auto before = flags.size();
    Start();
    s.Steps(TransitionFrames * 2);
    EXPECT_EQ(flags.size(), before);
    EXPECT_FALSE(LoaderObject().ActiveSelf());
    EXPECT_FALSE(BackgroundObject().ActiveSelf());
}

TEST_F(OverlayServiceTest, AShowCutByAHideLeavesTheFlagFalse) {
    LoadStart();
    Start();
    s.Steps(TransitionFrames);
    ASSERT_FALSE(Flag());

    s.InFrame([&] { s.Service().ShowBackground(); });
    // Five frames are well short of the 17 that a show needs, so the hide arrives in the middle of
    // it. Three transition lengths then pass, so a late end of the cut show would still be
    // noticed.
    s.Steps(5);
    s.InFrame([&] { s.Service().HideBackground(); });
    s.Steps(TransitionFrames * 3);
    EXPECT_FALSE(Flag());
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false})) << "the cut show never set the flag";
    EXPECT_FALSE(BackgroundObject().ActiveSelf());
}

TEST_F(OverlayServiceTest, AHideOfAnInactiveBackgroundSetsTheFlagFalseAtOnce) {
    LoadStart();
    ASSERT_TRUE(Flag());  // the loader is up
    ASSERT_FALSE(BackgroundObject().ActiveSelf());
    // Called outside a frame and with no step afterwards: there is no transition to wait for, so
    // the flag changes within the call, even though the loader is still up.
    s.Service().HideBackground();
    EXPECT_FALSE(Flag());
}

TEST_F(OverlayServiceTest, ASecondCanvasDestroysItselfAndTheRunKeepsItsOverlays) {
    LoadStart();
    auto* loaderCanvas = UIOverlayCanvas::Instance();
    auto* backgroundCanvas = BackgroundOverlayCanvas::Instance();
    ASSERT_NE(loaderCanvas, nullptr);
    ASSERT_NE(backgroundCanvas, nullptr);
    // A Ref tests false once its object is destroyed, so it can tell whether the first canvas
    // survived, which a raw pointer cannot.
    Engine::Ref<UIOverlayCanvas> firstLoader(loaderCanvas);
    Engine::Ref<BackgroundOverlayCanvas> firstBackground(backgroundCanvas);

    s.fx.Scenes().LoadScene("Other");
    s.Steps(2);
    EXPECT_EQ(UIOverlayCanvas::Instance(), firstLoader.Get());
    EXPECT_EQ(BackgroundOverlayCanvas::Instance(), firstBackground.Get());
    EXPECT_TRUE(firstLoader && firstBackground) << "the persistent canvases survive the load";
    EXPECT_EQ(s.fx.Scenes().ActiveScene().Find("LoaderCanvas"), nullptr) << "the copy destroyed its own object";
    EXPECT_EQ(s.fx.Scenes().ActiveScene().Find("BackgroundCanvas"), nullptr);

    // The service still drives the first background.
    s.InFrame([&] { s.Service().ShowBackground(); });
    EXPECT_TRUE(BackgroundObject().ActiveSelf());
    // Compares addresses, so it proves that the service showed the first run's background and not
    // an equal one from the second scene.
    EXPECT_EQ(&BackgroundObject(), firstBackground->GetSceneObject().Find("Background"));
}

TEST_F(OverlayServiceTest, TheBackgroundCanvasRendersWithEachLoadedScenesMainCamera) {
    LoadStart();
    auto* canvas = BackgroundOverlayCanvas::Instance()->GetSceneObject().GetComponent<Engine::Canvas>();
    auto* firstCamera = Engine::Camera::Main();
    ASSERT_NE(firstCamera, nullptr);
    // Kept as a Ref so that the test can see the camera go with its scene; firstCamera must not be
    // dereferenced after the second load.
    Engine::Ref<Engine::Camera> first(firstCamera);
    EXPECT_EQ(canvas->WorldCamera(), firstCamera) << "its own scene's load is the first it hears";

    s.fx.Scenes().LoadScene("Other");
    s.Step();
    auto* secondCamera = Engine::Camera::Main();
    ASSERT_NE(secondCamera, nullptr);
    EXPECT_FALSE(first) << "the first scene's camera went with its scene";
    EXPECT_EQ(&secondCamera->GetSceneObject(), s.fx.Scenes().ActiveScene().Find("Camera"));
    EXPECT_EQ(canvas->WorldCamera(), secondCamera);
}

TEST_F(OverlayServiceTest, ThePolicyShowsCompletesAtTheAcceptClickAndLeavesNoListenerBehind) {
    LoadStart();
    auto* loader = UIOverlayCanvas::Instance()->GetSceneObject().GetComponentInChildren<LoaderOverlay>();
    ASSERT_NE(loader, nullptr);
    auto* accept = loader->AcceptButton();
    auto& policy = loader->Policy()->GetSceneObject();
    const auto listenersBefore = accept->ListenerCount();

    // The second round shows that the policy can be opened again after its hide, and that no
    // listener from the first round remains to complete or count twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Engine::Task<> shown;
        s.InFrame([&] { shown = s.Service().ShowPolicy(); });
        EXPECT_TRUE(policy.ActiveSelf());
        // 34 frames are twice what the show needs, so a task that completed at the end of the
        // animation would be caught by the check below.
        s.Steps(TransitionFrames * 2);
        EXPECT_FLOAT_EQ(policy.GetComponent<Engine::CanvasGroup>()->Alpha(), 1.f) << "shown";
        EXPECT_FALSE(shown.IsCompleted()) << "only the accept click completes it";

        EXPECT_EQ(accept->ListenerCount(), listenersBefore + 2) << "the hide listener and the waiting task";
        accept->Click();
        // No frame runs between the click and this check, so the task has to complete within
        // Click() itself, before the hide animation has played.
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_EQ(accept->ListenerCount(), listenersBefore) << "the policy's listener went with its click";

        // The click also started the policy's hide.
        s.Steps(TransitionFrames * 2);
        EXPECT_FLOAT_EQ(policy.GetComponent<Engine::CanvasGroup>()->Alpha(), 0.f) << "hidden";
    }
}
