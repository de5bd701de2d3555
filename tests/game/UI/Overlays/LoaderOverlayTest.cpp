/*
 * Checks the loader's animated text by stepping the overlay scene with hand-picked frame lengths
 * and comparing the full string after each one. The cycle has four states, from no dots to three,
 * with as many leading spaces as dots.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/SceneManager.h"
#include "engine/UI/Text.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"
#include "tests/game/UI/Overlays/OverlayScene.h"

using Quorvel::Testing::OverlayScene;
using Quorvel::UI::Overlays::LoaderOverlay;
using Quorvel::UI::Overlays::UIOverlayCanvas;

TEST(LoaderOverlay, TheDotsStepOncePerDelayAndALongFrameMakesOneStep) {
    OverlayScene s;  // the loader's dots delay is 0.25 s
    s.fx.Scenes().LoadScene("Start");
    // A frame of zero length lets the loaded scene start without adding to the time counted
    // towards the first dot.
    s.fx.Step(0);
    auto* loader = UIOverlayCanvas::Instance()->GetSceneObject().GetComponentInChildren<LoaderOverlay>();
    ASSERT_NE(loader, nullptr);
    const std::string tag = "<mspace=.75em>";
    EXPECT_EQ(loader->LoadingText()->GetText(), tag + "Loading") << "set when the loader is created";

    struct Frame {
        double dt;
        std::string text;
    } frames[] = {
        {0.125, tag + "Loading"},
        {0.125, tag + " Loading."},      // the sum reaches the delay
        {0.0625, tag + " Loading."},
        {0.1875, tag + "  Loading.."},
        {0.25, tag + "   Loading..."},
        {1.0 / 3, tag + "Loading"},      // a long frame (the longest the clock gives): one step
        {0.125, tag + "Loading"},        // its excess was dropped
        {0.125, tag + " Loading."},
    };
    for (const auto& f : frames) {
        s.fx.Step(f.dt);
        EXPECT_EQ(loader->LoadingText()->GetText(), f.text) << "after a frame of " << f.dt << " s";
    }
}

TEST(LoaderOverlay, TheWordIsReadInTheSelectedLocaleAtEachStep) {
    OverlayScene s;
    auto& locales = Engine::LocalizationSettings::Current();
    locales.AddLocale({"ru", "Русский"});
    locales.AddString("ru", "UI", "Loading", "Загрузка");
    s.fx.Scenes().LoadScene("Start");
    s.fx.Step(0);
    auto* loader = UIOverlayCanvas::Instance()->GetSceneObject().GetComponentInChildren<LoaderOverlay>();
    // Changing the locale does not redraw the text. The 0.25 s frame that follows does two things
    // at once: it reads the word again and moves on to one dot.
    locales.SetSelectedLocale({"ru", "Русский"});
    EXPECT_EQ(loader->LoadingText()->GetText(), "<mspace=.75em>Loading") << "until the next step";
    s.fx.Step(0.25);
    EXPECT_EQ(loader->LoadingText()->GetText(), "<mspace=.75em> Загрузка.");
}
