/*
 * Checks the order in which a frame draws world renderers and overlay callbacks, and how sorting
 * layers are read from settings. The drawing tests append names to one shared list as each drawer
 * runs, step the fixture by a frame and compare the list with the expected sequence. The layer
 * test uses no fixture and loads a small file it writes itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderContext.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SortedRenderer.h"

using namespace Engine;

namespace {

// Shared by the tests and never reset by the fixture, so each drawing test clears it before
// stepping.
std::vector<std::string> drawn;

// A renderer of its own kind, as the text module's world-space text is.
class Recorder : public SortedRenderer {
public:
    void Draw(RenderContext& context) override {
        drawn.push_back(GetSceneObject().Name());
        EXPECT_EQ(context.ScreenSize(), (Vector2Int{1080, 1920}));
    }
};

}  // namespace

TEST(Overlays, DrawAfterTheWorldInSortOrderThenAddOrder) {
    Testing::EngineFixture fx;
    drawn.clear();
    Renderer::Current().Layers().SetNames({"Default", "Field", "UI"});
    SceneObject::Create("Camera")->AddComponent<Camera>();
    auto text = SceneObject::Create("WorldText");
    // Created before Ground but on a later layer, so layer order has to override creation order.
    text->AddComponent<Recorder>().SetSortingLayerName("UI");
    SceneObject::Create("Ground")->AddComponent<Recorder>().SetSortingLayerName("Field");
    auto& r = Renderer::Current();
    r.AddOverlayDrawer(10, [](RenderContext&) { drawn.push_back("canvas10"); });
    // Even a negative order draws after the world; it only sorts ahead of other overlays. The id
    // is kept to remove this drawer later.
    auto id = r.AddOverlayDrawer(-1, [](RenderContext&) { drawn.push_back("canvas-1"); });
    r.AddOverlayDrawer(10, [](RenderContext&) { drawn.push_back("canvas10b"); });
    r.AddOverlayDrawer(0, [](RenderContext& c) {
        drawn.push_back("canvas0");
        EXPECT_NE(Camera::Main(), nullptr);
        EXPECT_FLOAT_EQ(c.Projection().size, Camera::Main()->OrthographicSize());
    });
    fx.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Ground", "WorldText", "canvas-1", "canvas0", "canvas10", "canvas10b"}));
    drawn.clear();
    r.RemoveOverlayDrawer(id);
    fx.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Ground", "WorldText", "canvas0", "canvas10", "canvas10b"}));
}

TEST(Overlays, AnExceptionInOneDrawerIsLoggedAndTheFrameGoesOn) {
    Testing::EngineFixture fx;
    drawn.clear();
    auto& r = Renderer::Current();
    // Order 0 runs before order 1, so "after" in the list proves that the frame continued past the
    // throw.
    r.AddOverlayDrawer(0, [](RenderContext&) { throw std::runtime_error("boom"); });
    r.AddOverlayDrawer(1, [](RenderContext&) { drawn.push_back("after"); });
    fx.Step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"after"}));
}

TEST(SortingLayers, ReadFromTheSettingsFileInItsOrder) {
    auto file = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "render" / "settings.json";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadSettings reads it. "Default" is not listed, yet it is expected first.
    std::ofstream(file) << R"({ "Platform": {}, "Render": { "SortingLayers": ["Back", "Front"] } })";
    SortingLayers layers;
    layers.LoadSettings(file);
    EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_LT(layers.IndexOf("Back"), layers.IndexOf("Front"));
    SortingLayers builtIn;
    builtIn.LoadSettings(file.parent_path() / "missing.json");
    EXPECT_EQ(builtIn.Names(), SortingLayers::BuiltIn());
    // The engine names no layer of a game's: without settings only "Default" exists.
    EXPECT_EQ(SortingLayers::BuiltIn(), (std::vector<std::string>{"Default"}));
}
