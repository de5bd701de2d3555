// The path-reveal material on real pixels: offscreen SDL video, software renderer,
// a 100×100 frame showing exactly one cell (camera size 0.5), pieces tinted white on
// black. Points are (u, v) in the piece's own rectangle, v up.
#include <gtest/gtest.h>

#include <cmath>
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
#include "game/Field/PathReveal.h"

using namespace Engine;
using Quorvel::Field::PathReveal;

namespace {

struct Point {
    float u, v;
};

enum class Piece { Half, Straight, Turn };

struct RevealCase {
    Piece piece;
    float progress;
    bool reversed;
    std::vector<Point> drawn;
    std::vector<Point> empty;
};

// A point on the turn piece's middle arc (radius 0.5 around the top-left corner),
// at an angle in degrees: 0 at the top edge's middle, -90 at the left edge's middle.
Point Arc(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {0.5f * std::cos(r), 1.f + 0.5f * std::sin(r)};
}

std::vector<RevealCase> Cases() {
    std::vector<RevealCase> cases;
    // Half piece: art only in u >= 0.5 (the middle band). Not reversed (last cell of a
    // path): drawn in from the +x edge, complete at 0.5. Reversed (first cell): drawn
    // from the centre outwards, nothing before 0.5.
    cases.push_back({Piece::Half, 0.25f, false, {{0.8f, 0.5f}, {0.95f, 0.5f}}, {{0.7f, 0.5f}, {0.55f, 0.5f}}});
    cases.push_back({Piece::Half, 0.5f, false, {{0.55f, 0.5f}, {0.95f, 0.5f}}, {{0.45f, 0.5f}}});
    cases.push_back({Piece::Half, 0.75f, false, {{0.55f, 0.5f}, {0.95f, 0.5f}}, {{0.3f, 0.5f}}});
    cases.push_back({Piece::Half, 1.f, false, {{0.55f, 0.5f}, {0.95f, 0.5f}}, {{0.3f, 0.5f}}});
    cases.push_back({Piece::Half, 0.25f, true, {}, {{0.55f, 0.5f}, {0.8f, 0.5f}, {0.95f, 0.5f}}});
    cases.push_back({Piece::Half, 0.5f, true, {}, {{0.55f, 0.5f}, {0.8f, 0.5f}, {0.95f, 0.5f}}});
    cases.push_back({Piece::Half, 0.75f, true, {{0.55f, 0.5f}, {0.7f, 0.5f}}, {{0.8f, 0.5f}, {0.95f, 0.5f}}});
    cases.push_back({Piece::Half, 1.f, true, {{0.55f, 0.5f}, {0.95f, 0.5f}}, {{0.3f, 0.5f}}});
    // Straight piece (art fills the cell): the drawn edge sits at u = 1 - p, or at
    // u = p when reversed.
    for (float p : {0.25f, 0.5f, 0.75f, 1.f}) {
        RevealCase plain{Piece::Straight, p, false, {{1 - p + 0.05f, 0.5f}, {0.97f, 0.2f}}, {}};
        RevealCase rev{Piece::Straight, p, true, {{p - 0.05f, 0.5f}, {0.03f, 0.8f}}, {}};
        if (p < 1) {
            plain.empty = {{1 - p - 0.05f, 0.5f}, {0.03f, 0.5f}};
            rev.empty = {{p + 0.05f, 0.5f}, {0.97f, 0.5f}};
        }
        cases.push_back(plain);
        cases.push_back(rev);
    }
    // Turn piece (a quarter ring about the top-left corner): drawn from the top edge
    // along the arc, or from the left edge when reversed.
    for (float p : {0.25f, 0.5f, 0.75f, 1.f}) {
        float edge = -90.f * p;       // not reversed: drawn from 0 down to here
        float revEdge = -90.f + 90.f * p;  // reversed: drawn from -90 up to here
        RevealCase plain{Piece::Turn, p, false, {Arc(-4), Arc(edge + 8)}, {}};
        RevealCase rev{Piece::Turn, p, true, {Arc(-86), Arc(revEdge - 8)}, {}};
        if (p < 1) {
            plain.empty = {Arc(edge - 8), Arc(-86)};
            rev.empty = {Arc(revEdge + 8), Arc(-4)};
        }
        // Outside the ring nothing is ever drawn.
        plain.empty.push_back({0.9f, 0.1f});
        rev.empty.push_back({0.9f, 0.1f});
        cases.push_back(plain);
        cases.push_back(rev);
    }
    return cases;
}

const char* Name(Piece p) { return p == Piece::Half ? "half" : p == Piece::Straight ? "straight" : "turn"; }

class Reveal : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = SdlRenderBackend::Options::Hidden(100, 100);
        options.resizable = false;
        auto backend = std::make_unique<SdlRenderBackend>(options);
        ASSERT_EQ(backend->OutputSize(), (Vector2Int{100, 100}));
        Renderer::Current().SetBackend(std::move(backend));
        auto cam = SceneObject::Create("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        auto& camera = cam->AddComponent<Camera>();
        camera.SetOrthographicSize(0.5f);
        camera.SetBackgroundColor(Color::Black());
        for (auto [piece, file] : {std::pair{Piece::Half, "half"}, {Piece::Straight, "square"}, {Piece::Turn, "turn"}})
            sprites[int(piece)] = &fx.Assets().Add(std::string("test/") + file,
                                                   SpriteLoader::LoadFile(std::string(FIELD_TEST_DATA) + "/" + file + ".svg"));
        auto obj = SceneObject::Create("Piece");
        renderer = &obj->AddComponent<SpriteRenderer>();
        renderer->GetMaterial().SetName(PathReveal::MaterialName);
    }

    float Brightness(const PixelImage& image, Point p) {
        int x = std::clamp(int(p.u * image.width), 0, image.width - 1);
        int y = std::clamp(int((1 - p.v) * image.height), 0, image.height - 1);
        return image.ColorAt(x, y).r;
    }

    Testing::EngineFixture fx;
    Sprite* sprites[3] = {};
    SpriteRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(Reveal, PiecesAreDrawnUpToTheirProgress) {
    for (auto& c : Cases()) {
        renderer->SetSprite(sprites[int(c.piece)]);
        renderer->SetFloat(PathReveal::ProgressProperty, c.progress);
        renderer->SetInt(PathReveal::IsReversedProperty, c.reversed ? 1 : 0);
        renderer->SetInt(PathReveal::IsTurnProperty, c.piece == Piece::Turn ? 1 : 0);
        PixelImage image;
        ASSERT_TRUE(Renderer::Current().ReadFrame(image));
        std::string label = std::string(Name(c.piece)) + " p=" + std::to_string(c.progress) + (c.reversed ? " reversed" : "");
        for (auto& p : c.drawn)
            EXPECT_GT(Brightness(image, p), 0.8f) << label << " should draw (" << p.u << ", " << p.v << ")";
        for (auto& p : c.empty)
            EXPECT_LT(Brightness(image, p), 0.2f) << label << " should not draw (" << p.u << ", " << p.v << ")";
    }
}

TEST_F(Reveal, ZeroProgressDrawsNothingAndThePlainMaterialDrawsAll) {
    renderer->SetSprite(sprites[int(Piece::Straight)]);
    renderer->SetFloat(PathReveal::ProgressProperty, 0);
    PixelImage image;
    ASSERT_TRUE(Renderer::Current().ReadFrame(image));
    EXPECT_LT(Brightness(image, {0.97f, 0.5f}), 0.2f);
    renderer->GetMaterial().SetName("Sprite");
    ASSERT_TRUE(Renderer::Current().ReadFrame(image));
    EXPECT_GT(Brightness(image, {0.03f, 0.5f}), 0.8f);
    EXPECT_GT(Brightness(image, {0.97f, 0.5f}), 0.8f);
}

TEST_F(Reveal, ScreenshotOfATurnHalfDrawnIsWritten) {
    renderer->SetSprite(sprites[int(Piece::Turn)]);
    renderer->SetFloat(PathReveal::ProgressProperty, 0.5f);
    renderer->SetInt(PathReveal::IsTurnProperty, 1);
    renderer->SetColor({1, 0.8f, 0.2f, 1});
    auto file = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "render" / "reveal_turn_half.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(Renderer::Current().Screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}
