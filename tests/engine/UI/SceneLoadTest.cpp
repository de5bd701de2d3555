/*
 * Drives a whole engine fixture through two scene loads to check that UI input keeps working
 * across them. One canvas comes from scene JSON and goes away with its scene, while a second is
 * built in code and marked persistent. Scripted touches pass through stepped frames to the
 * buttons, and click counters captured by reference show which button received each tap.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

using namespace Engine;

namespace {

TEST(EventSystem, KeptAcrossSceneLoadsWithCanvasesFromSceneFiles) {
    UITest::Scene s;
    ScriptedTouchSource touches;
    // The error check after the load compares against zero, so errors counted earlier in the
    // process have to be cleared first.
    Log::ResetCounters();
    ASSERT_TRUE(s.fx.Assets().LoadFromString("scenes/Menu", R"({
        "type": "Scene",
        "objects": [
          { "name": "Canvas",
            "components": [ { "type": "RectTransform" },
                            { "type": "Canvas", "sortingOrder": 2, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5 } ],
            "children": [
              { "name": "Play",
                "components": [
                  { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 100], "sizeDelta": [400, 150] },
                  { "type": "Image", "color": "#33cc33", "imageType": 0 },
                  { "type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1] } ],
                "children": [
                  { "name": "Label",
                    "components": [
                      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                      { "type": "Text", "text": "Play", "fontSize": 48, "alignment": 4, "raycastTarget": false } ] } ] } ] } ] })"));
    ASSERT_TRUE(s.fx.Assets().LoadFromString("scenes/Empty", R"({ "type": "Scene", "objects": [] })"));

    // A persistent canvas with a button in the top-left corner.
    Canvas& overlay = s.MakeCanvas("Overlay", 10);
    DontDestroyOnLoad(overlay.GetSceneObject());
    auto& corner = s.MakeRect(overlay.GetSceneObject(), "Corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 200});
    corner.GetSceneObject().AddComponent<Image>();
    int cornerClicks = 0;
    corner.GetSceneObject().AddComponent<Button>().AddListener([&] { ++cornerClicks; });

    // Assets are registered as "scenes/Menu" but loaded by the short name, and the objects are
    // looked up only after a step has run.
    s.fx.Scenes().LoadScene("Menu");
    s.fx.Step();
    EXPECT_EQ(Log::Count(Log::Level::Error), 0) << Log::LastMessage(Log::Level::Error);
    SceneObject* play = s.fx.Scenes().ActiveScene().Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    int playClicks = 0;
    play->GetComponent<Button>()->AddListener([&] { ++playClicks; });
    EXPECT_EQ(play->GetComponent<Text>(), nullptr);
    EXPECT_EQ(play->Find("Label")->GetComponent<Text>()->GetText(), "Play");

    // Press and release each get their own step, so they fall in different frames.
    auto tap = [&](Vector2 p) {
        touches.Down(1, p);
        s.fx.Step();
        touches.Up(1);
        s.fx.Step();
    };
    // The screen matches the 1080x1920 reference, so canvas units equal pixels. "Play" spans x 340
    // to 740 and y 100 to 250 from the bottom, which puts its centre at (540, 175).
    tap({540, 175});    // the middle of "Play"
    tap({100, 1820});   // the corner
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(cornerClicks, 1);

    s.fx.Scenes().LoadScene("Empty");
    s.fx.Steps(2);
    tap({540, 175});    // nothing there any more
    tap({100, 1820});
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(cornerClicks, 2);
}

}  // namespace
