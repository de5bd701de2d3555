// The software renderer's turned and tinted rasters: a tint that changes every frame
// is drawn by modulation and never grows the cache; a steady tint gets its own raster
// from its second frame; turned copies of a sprite are drawn the same as by triangles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"
#include "engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

class VariantCache : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = SdlRenderBackend::Options::Hidden(100, 100);
        options.resizable = false;
        Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(options));
        auto cam = SceneObject::Create("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>().SetOrthographicSize(0.5f);
        auto& sprite = fx.Assets().Add("test/wide", SpriteLoader::LoadFile(std::string(RENDER_TEST_DATA) + "/wide.svg"));
        renderer = &SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&sprite);
        renderer->GetTransform().SetLocalScale({0.4f, 0.4f, 1});
    }

    Testing::EngineFixture fx;
    SpriteRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(VariantCache, AnAnimatedTintIsModulatedAndASteadyOneGetsItsOwnRaster) {
    auto& r = Renderer::Current();
    fx.Step();
    const auto untinted = r.VariantCount();
    EXPECT_EQ(untinted, 1u);
    for (int i = 0; i < 30; ++i) {  // a fade: a new alpha every frame
        renderer->SetColor({1, 0.5f, 0.5f, 1.f - float(i) / 40.f});
        fx.Step();
    }
    EXPECT_EQ(r.VariantCount(), untinted) << "an animated tint made rasters";
    renderer->SetColor({1, 0.5f, 0.5f, 0.5f});
    fx.Step();
    EXPECT_EQ(r.VariantCount(), untinted);
    fx.Step();
    EXPECT_EQ(r.VariantCount(), untinted + 1) << "a steady tint has its raster from its second frame";
    fx.Steps(5);
    EXPECT_EQ(r.VariantCount(), untinted + 1);
}

TEST_F(VariantCache, TurnedAndMirroredSpritesMatchTheTriangles) {
    auto& r = Renderer::Current();
    renderer->SetColor({0.9f, 0.6f, 0.3f, 0.8f});
    for (float rotation : {0.f, 90.f, 180.f, 270.f})
        for (bool flip : {false, true}) {
            renderer->GetTransform().SetLocalRotation(rotation);
            renderer->SetFlipX(flip);
            PixelImage triangles, sprites;
            r.SetAxisAlignedSprites(false);
            ASSERT_TRUE(r.ReadFrame(triangles));
            r.SetAxisAlignedSprites(true);
            ASSERT_TRUE(r.ReadFrame(sprites));
            ASSERT_TRUE(r.ReadFrame(sprites));  // the tint's own raster
            int differing = 0;
            for (std::size_t i = 0; i < sprites.rgba.size(); i += 4)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(sprites.rgba[i + c]) - int(triangles.rgba[i + c])) > 48) {
                        ++differing;
                        break;
                    }
            // The sprite is 80 × 20 pixels: its edges are 200; a wrong turn or mirror
            // differs over most of its 1600.
            EXPECT_LT(differing, 200) << "rotation " << rotation << (flip ? " mirrored" : "");
        }
    r.SetAxisAlignedSprites(true);
}

TEST_F(VariantCache, SpritesWhosePixelsWereGivenBackStillDrawThroughTriangles) {
    // Ten sprites, more than may be rasterised again in one frame.
    renderer->SetEnabled(false);
    std::vector<Vector2> centres;
    for (int i = 0; i < 10; ++i) {
        auto& sprite = fx.Assets().Add("test/wide" + std::to_string(i),
                                       SpriteLoader::LoadFile(std::string(RENDER_TEST_DATA) + "/wide.svg"));
        auto& r = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r.SetSprite(&sprite);
        Vector2 centre{-0.25f + 0.5f * float(i % 2), -0.4f + 0.2f * float(i / 2)};
        r.GetTransform().SetLocalPosition({centre.x, centre.y, 0});
        r.GetTransform().SetLocalScale({0.2f, 0.2f, 1});  // 40 × 10 pixels, on whole pixels
        centres.push_back(centre);
    }
    fx.Steps(200);  // drawn as sprites; idle since, their pixels are given back
    auto& r = Renderer::Current();
    r.SetAxisAlignedSprites(false);
    PixelImage image;
    ASSERT_TRUE(r.ReadFrame(image));
    r.SetAxisAlignedSprites(true);
    for (auto c : centres) {
        // The red left half, a little left of the centre.
        Color at = image.ColorAt(int((c.x + 0.5f) * 100 - 4), int((0.5f - c.y) * 100));
        EXPECT_GT(at.r, 0.8f) << c.x << "," << c.y;
    }
}
