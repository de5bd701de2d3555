#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Animation/Animator.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/Gameplay/PugView.h"

using namespace Engine;
using Quorvel::UI::Gameplay::PugView;

namespace {

// The mascot's four states side by side, each some way into its clip, on the level's
// meadow green: a look at the art, and a check that the parts draw in the body's colours.
TEST(PugScreenshot, FourStates) {
    Testing::EngineFixture fx;
    fx.LoadAssets();
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(SdlRenderBackend::Options::Hidden(540, 960)));
    auto cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>().SetBackgroundColor({0.37f, 0.62f, 0.29f, 1});
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();

    struct Case { int state; Vector2 at; double seconds; };
    const Case cases[] = {{PugView::StandingState, {-270, 500}, 0.3}, {PugView::RunningState, {270, 500}, 0.1},
                          {PugView::SleepingState, {-270, -400}, 1.0}, {PugView::AbductionState, {270, -400}, 1.4}};
    std::vector<Ref<PugView>> pugs;
    for (const Case& c : cases) {
        auto* pug = Instantiate<PugView>(fx.Assets().Get<Template>("templates/Pug"), canvasObject.Get());
        auto* rect = pug->GetComponent<RectTransform>();
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetAnchoredPosition(c.at);
        pug->GetAnimator()->SetInteger(PugView::State, c.state);
        pugs.emplace_back(pug);
    }
    fx.Step(0);
    // Each state some way in: the frames go on until the longest has had its time.
    for (double t = 0; t < 1.4; t += 0.05) {
        for (std::size_t i = 0; i < pugs.size(); ++i)
            if (t >= cases[i].seconds) pugs[i]->GetAnimator()->SetSpeed(0);
        fx.Step(0.05);
    }
    EXPECT_EQ(Log::Count(Log::Level::Error), 0) << Log::LastMessage(Log::Level::Error);

    auto dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Renderer::Current().Screenshot(dir / "pug_states.png"));
    PixelImage pixels;
    ASSERT_TRUE(Renderer::Current().Backend().ReadPixels(pixels));
    // The standing pug's body, upper left: fawn pixels among the green.
    int fawn = 0;
    for (int y = 100; y < 330; y += 2)
        for (int x = 20; x < 250; x += 2) {
            Color c = pixels.ColorAt(x, y);
            if (c.r > 0.85f && c.g > 0.68f && c.g < 0.85f && c.b > 0.45f && c.b < 0.65f) ++fawn;
        }
    EXPECT_GT(fawn, 200);
}

}  // namespace
