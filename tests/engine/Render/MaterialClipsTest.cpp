// Material clip rules on real pixels: a 100×100 software frame showing one white
// square sprite on black; a rule registered under a material name decides which part
// is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/MaterialClips.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"
#include "engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

// Corners run counter-clockwise with v up; the geometry test's cross products rely on that winding
// surviving the clip.
const std::vector<Vector2> Square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

class Clips : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = SdlRenderBackend::Options::Hidden(100, 100);
        options.resizable = false;
        Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(options));
        auto cam = SceneObject::Create("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        auto& camera = cam->AddComponent<Camera>();
        // Half the view height is 0.5, so the 100 pixel frame shows one world unit and a one-unit
        // sprite fills it. That lets Brightness treat sprite coordinates as fractions of the
        // frame.
        camera.SetOrthographicSize(0.5f);
        camera.SetBackgroundColor(Color::Black());
        auto& sprite = fx.Assets().Add("test/square", SpriteLoader::LoadFile(std::string(RENDER_TEST_DATA) + "/square.svg"));
        renderer = &SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&sprite);
        // The part with u <= "_Amount".
        MaterialClips::Register("TestUpTo", [](const Material& m) {
            // ClipHalfPlane keeps points whose dot product with the normal is at least the offset.
            // Negating both sides turns that into an upper bound: with 0.5, -u >= -0.5 means u <=
            // 0.5.
            return MaterialClips::ClipHalfPlane(Square, {-1, 0}, -m.GetFloat("_Amount"));
        });
    }

    // Reads a frame and samples one pixel, flipping v because image rows count from the top: (0.3,
    // 0.5) reads pixel (30, 50). Keep u below 1 and v above 0, or the index falls outside the
    // image. Red alone is enough for white on black.
    float Brightness(float u, float v) {
        PixelImage image;
        EXPECT_TRUE(Renderer::Current().ReadFrame(image));
        if (image.Empty()) return -1;
        return image.ColorAt(int(u * image.width), int((1 - v) * image.height)).r;
    }

    // As a member, the fixture exists before SetUp touches the renderer and outlasts the test
    // body.
    Testing::EngineFixture fx;
    SpriteRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(Clips, ARegisteredRuleDrawsOnlyItsPart) {
    renderer->GetMaterial().SetName("TestUpTo");
    renderer->SetFloat("_Amount", 0.5f);
    EXPECT_GT(Brightness(0.3f, 0.5f), 0.8f);
    EXPECT_LT(Brightness(0.7f, 0.5f), 0.2f);
    renderer->SetFloat("_Amount", 0.f);  // an empty part draws nothing
    EXPECT_LT(Brightness(0.05f, 0.5f), 0.2f);
}

TEST_F(Clips, ANameWithoutARuleDrawsTheWholeSprite) {
    EXPECT_EQ(MaterialClips::Find(Material::DefaultName), nullptr);
    for (const char* name : {Material::DefaultName, "NoSuchMaterial"}) {
        renderer->GetMaterial().SetName(name);
        // An amount of 0 would hide the sprite if the rule from SetUp were applied, so bright
        // pixels near both sides show that these names ignore it.
        renderer->SetFloat("_Amount", 0.f);
        EXPECT_GT(Brightness(0.05f, 0.5f), 0.8f) << name;
        EXPECT_GT(Brightness(0.95f, 0.5f), 0.8f) << name;
    }
}

TEST(MaterialClipsGeometry, ClipHalfPlaneKeepsTheSideTheNormalPointsTo) {
    struct Case {
        Vector2 normal;
        float offset;
        std::size_t corners;  // 0: nothing left
        Vector2 inside;
    };
    const Case cases[] = {
        {{1, 0}, 0.25f, 4, {0.9f, 0.5f}},   // u >= 0.25
        {{-1, 0}, -0.25f, 4, {0.1f, 0.5f}},  // u <= 0.25
        {{1, 1}, 1.f, 3, {0.9f, 0.9f}},     // a corner cut off: a triangle
        {{1, 0}, 0.f, 4, {0.5f, 0.5f}},     // the whole square
        {{1, 0}, 1.f, 0, {}},               // only the edge u = 1: nothing
        {{1, 0}, 2.f, 0, {}},               // beyond the square
    };
    for (const auto& c : cases) {
        auto clipped = MaterialClips::ClipHalfPlane(Square, c.normal, c.offset);
        // Corners lying exactly on the line count once: for u + v >= 1, (1, 0) and (0, 1) stay and
        // join (1, 1) as three corners.
        ASSERT_EQ(clipped.size(), c.corners) << c.normal.x << "," << c.normal.y << " " << c.offset;
        for (auto p : clipped) EXPECT_GE(Vector2::Dot(c.normal, p), c.offset - 1e-5f);
        if (c.corners) {
            // The kept side's inner point lies inside the convex result.
            for (std::size_t i = 0; i < clipped.size(); ++i) {
                Vector2 a = clipped[i], b = clipped[(i + 1) % clipped.size()];
                // Positive when the inner point is left of the edge from a to b. For the
                // triangle's edge (1, 0) to (1, 1) and point (0.9, 0.9) it is 0 * 0.9 - 1 * (0.9 -
                // 1) = 0.1.
                float cross = (b.x - a.x) * (c.inside.y - a.y) - (b.y - a.y) * (c.inside.x - a.x);
                EXPECT_GE(cross, 0.f) << "counter-clockwise and containing the inner point";
            }
        }
    }
}
