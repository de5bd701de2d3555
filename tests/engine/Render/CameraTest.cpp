/*
 * Checks how a camera converts between screen pixels and world units, and which camera counts as
 * the main one. The conversion tests give the current renderer a null backend with a chosen output
 * size, so the expected values follow from that size, the orthographic size and the camera's
 * position. One runs over a table of such combinations, while another resizes the backend's output
 * under a live camera.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"

using namespace Engine;

namespace {

struct CameraCase {
    float size;
    Vector2Int screen;
    Vector3 cameraPosition;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

}  // namespace

TEST_P(CameraRoundTrip, ScreenToWorldAndBack) {
    Testing::EngineFixture fx;
    auto param = GetParam();
    Renderer::Current().SetBackend(std::make_unique<NullRenderBackend>(param.screen));
    auto obj = SceneObject::Create("Camera");
    obj->GetTransform().SetPosition(param.cameraPosition);
    auto& camera = obj->AddComponent<Camera>();
    camera.SetOrthographicSize(param.size);

    // The screen's centre is the camera's position; its top edge is `size` above.
    Vector3 centre = camera.ScreenToWorldPoint({param.screen.x / 2.f, param.screen.y / 2.f, 0});
    EXPECT_NEAR(centre.x, param.cameraPosition.x, 1e-4);
    EXPECT_NEAR(centre.y, param.cameraPosition.y, 1e-4);
    Vector3 top = camera.ScreenToWorldPoint({param.screen.x / 2.f, float(param.screen.y), 0});
    EXPECT_NEAR(top.y - param.cameraPosition.y, param.size, 1e-4);
    Vector3 lowerLeft = camera.ScreenToWorldPoint({0, 0, 0});
    // Half the width is the half height times the aspect ratio: size 5 on 1080 by 1920 gives 5 *
    // 1080 / 1920 = 2.8125.
    float halfWidth = param.size * float(param.screen.x) / float(param.screen.y);
    EXPECT_NEAR(lowerLeft.x, param.cameraPosition.x - halfWidth, 1e-3);
    EXPECT_NEAR(lowerLeft.y, param.cameraPosition.y - param.size, 1e-3);

    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{1.5f, -2.25f, 0}, Vector3{-3, 4, 0}, Vector3{0.1f, 0.2f, 0}}) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
        // y up on both sides: a point higher in the world is higher on the screen.
        Vector3 above = camera.WorldToScreenPoint(world + Vector3{0, 1, 0});
        EXPECT_GT(above.y, screen.y);
        // The screen's height covers 2 * size world units, so in the first case one unit spans
        // 1920 / 10 = 192 pixels.
        EXPECT_NEAR(above.y - screen.y, param.screen.y / (2 * param.size), 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndScreens, CameraRoundTrip,
                         ::testing::Values(CameraCase{5, {1080, 1920}, {0, 0, -10}}, CameraCase{7.11f, {1080, 1920}, {1, 2, -10}},
                                           CameraCase{3, {1920, 1080}, {-4, 0.5f, -10}}, CameraCase{12, {540, 960}, {0, 0, 0}},
                                           CameraCase{0.5f, {100, 100}, {0, 0, -1}}));

TEST(Camera, ResizeKeepsTheSizeAndShowsMoreToTheSides) {
    Testing::EngineFixture fx;
    auto backend = std::make_unique<NullRenderBackend>(Vector2Int{1080, 1920});
    // Ownership moves to the renderer on the next line; this pointer stays usable only while the
    // renderer keeps that backend.
    auto* raw = backend.get();
    Renderer::Current().SetBackend(std::move(backend));
    auto obj = SceneObject::Create("Camera");
    auto& camera = obj->AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    EXPECT_NEAR(camera.ScreenToWorldPoint({1080, 1920, 0}).y, 5, 1e-4);
    raw->SetOutputSize({2160, 1920});
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5);
    EXPECT_NEAR(camera.ScreenToWorldPoint({2160, 1920, 0}).y, 5, 1e-4);
    // The half width grows from 2.8125 to 5 * 2160 / 1920 = 5.625. The camera is not told of the
    // resize, so the conversion has to pick up the new output size itself.
    EXPECT_NEAR(camera.ScreenToWorldPoint({2160, 1920, 0}).x, 5.625f, 1e-4);
}

TEST(Camera, MainPrefersTheMainCameraTag) {
    Testing::EngineFixture fx;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto a = SceneObject::Create("A");
    auto& first = a->AddComponent<Camera>();
    auto b = SceneObject::Create("B");
    b->SetTag("MainCamera");
    auto& tagged = b->AddComponent<Camera>();
    // The tag wins over creation order here; once the tagged camera is disabled, the lookup falls
    // back to the untagged one instead of returning null.
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
}
