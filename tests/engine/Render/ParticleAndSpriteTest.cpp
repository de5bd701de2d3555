#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/SpriteTweens.h"
#include "engine/Tweens/Tweens.h"

using namespace Engine;

namespace {

ParticleSystem& MakeParticles(bool playOnAwake, float delay, bool looping) {
    auto obj = SceneObject::Create("Effect");
    obj->SetActive(false);
    auto& ps = obj->AddComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    ps.startDelay = delay;
    ps.looping = looping;
    ps.duration = 0.5f;
    ps.emissionRate = 20;
    ps.burstCount = 3;
    ps.startLifetime = 0.25f;
    ps.startSpeed = 4;
    ps.shapeAngle = 0;  // straight up
    ps.seed = 7;
    obj->SetActive(true);
    return ps;
}

}  // namespace

TEST(ParticleSystem, DelayBurstRateLifetimeAndEnd) {
    Testing::EngineFixture fx;
    auto& ps = MakeParticles(true, 0.2f, false);
    EXPECT_TRUE(ps.IsPlaying());
    fx.Steps(10, 0.01);  // 0.1 s: still in the start delay
    EXPECT_EQ(ps.ParticleCount(), 0);
    fx.Steps(11, 0.01);  // 0.21 s: the burst and a little emission
    EXPECT_GE(ps.ParticleCount(), 3);
    EXPECT_LE(ps.ParticleCount(), 4);
    // Particles move along the object's up at the start speed.
    auto p = ps.Particles().front();
    EXPECT_NEAR(p.velocity.x, 0, 1e-4);
    EXPECT_NEAR(p.velocity.y, 4, 1e-4);
    fx.Steps(60, 0.01);  // 0.81 s: the cycle ended at 0.7, lifetimes 0.25
    EXPECT_FALSE(ps.IsEmitting());
    fx.Steps(30, 0.01);  // every particle has died
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystem, PlayStopAndLooping) {
    Testing::EngineFixture fx;
    auto& ps = MakeParticles(false, 0, true);
    fx.Steps(10, 0.05);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);
    ps.Play();
    fx.Steps(40, 0.05);  // 2 s of looping: still emitting, bursts each cycle
    EXPECT_TRUE(ps.IsEmitting());
    EXPECT_GT(ps.ParticleCount(), 0);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    fx.Steps(10, 0.05);
    EXPECT_EQ(ps.ParticleCount(), 0);  // living particles finished, none new
}

TEST(ParticleSystem, DrawsItsParticlesAsQuads) {
    Testing::EngineFixture fx;
    auto backend = std::make_unique<NullRenderBackend>();
    auto* null = backend.get();
    Renderer::Current().SetBackend(std::move(backend));
    SceneObject::Create("Camera")->AddComponent<Camera>();
    auto& ps = MakeParticles(false, 0, false);
    ps.Emit(5);
    fx.Step();
    EXPECT_EQ(null->DrawCalls(), 5);
}

namespace {
// Pixels wanted, drawn nowhere: shows which rasters the renderer asks for.
class RecordingBackend final : public IRenderBackend {
public:
    std::vector<Vector2Int> created;
    Vector2Int OutputSize() const override { return {100, 100}; }
    bool ProducesPixels() const override { return true; }
    TextureId CreateTexture(const PixelImage& image) override {
        created.push_back({image.width, image.height});
        return static_cast<TextureId>(created.size());
    }
    void UpdateTexture(TextureId, const PixelImage&) override {}
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override {}
    void DrawTriangles(TextureId, std::span<const RenderVertex>, std::span<const int>) override {}
    void DrawSprite(const SpriteDraw&) override {}
    void SetClip(const Rect&) override {}
    void EndFrame() override {}
    bool ReadPixels(PixelImage&) override { return false; }
    bool Screenshot(const std::filesystem::path&) override { return false; }
};
}  // namespace

TEST(Sprite, SvgIsRasterisedOncePerSizeStepAndCached) {
    Testing::EngineFixture fx;
    auto backend = std::make_unique<RecordingBackend>();
    auto* rec = backend.get();
    Renderer::Current().SetBackend(std::move(backend));
    auto& sprite = fx.Assets().Add("test/wide", SpriteLoader::LoadFile(std::string(RENDER_TEST_DATA) + "/wide.svg"));
    EXPECT_EQ(sprite.PixelSize(), (Vector2Int{200, 50}));
    EXPECT_FLOAT_EQ(sprite.WorldSize().x, 2);
    EXPECT_FLOAT_EQ(sprite.WorldSize().y, 0.5f);

    auto& r = Renderer::Current();
    TextureId a = r.SpriteTexture(sprite, {100, 25});  // half size: exactly a step
    TextureId b = r.SpriteTexture(sprite, {98, 24});   // same step
    EXPECT_EQ(a, b);
    ASSERT_EQ(rec->created.size(), 1u);
    EXPECT_EQ(rec->created[0], (Vector2Int{100, 25}));
    TextureId c = r.SpriteTexture(sprite, {110, 27});  // next step up: 2^(-3/4)
    EXPECT_NE(a, c);
    ASSERT_EQ(rec->created.size(), 2u);
    // 2^(-3/4) of 200 × 50; SDL_image keeps the aspect, so the width may round up.
    EXPECT_GE(rec->created[1].x, 119);
    EXPECT_LE(rec->created[1].x, 120);
    EXPECT_EQ(rec->created[1].y, 30);
    EXPECT_EQ(r.SpriteTexture(sprite, {110, 27}), c);
    EXPECT_EQ(r.RasterCount(), 2u);
}

TEST(Sprite, SoftwareRendererGetsExactSizesWithABoundedCache) {
    Testing::EngineFixture fx;
    auto o = SdlRenderBackend::Options::Hidden(64, 64);
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(o));
    auto& sprite = fx.Assets().Add("test/wide", SpriteLoader::LoadFile(std::string(RENDER_TEST_DATA) + "/wide.svg"));
    auto& r = Renderer::Current();
    TextureId a = r.SpriteTexture(sprite, {100.7f, 25.2f});
    EXPECT_EQ(r.SpriteTexture(sprite, {100.2f, 25.9f}), a);  // the same whole pixels
    EXPECT_EQ(r.RasterCount(), 1u);
    for (int w = 101; w < 108; ++w) r.SpriteTexture(sprite, {float(w), 25});
    EXPECT_EQ(r.RasterCount(), 8u);
    // Within one frame at most eight new exact sizes: the ninth uses the size step.
    TextureId stepped = r.SpriteTexture(sprite, {120, 30});
    EXPECT_EQ(r.RasterCount(), 9u);
    EXPECT_EQ(r.SpriteTexture(sprite, {121, 30}), stepped);
    fx.Step();  // a new frame: exact again, and the least recently used size makes room
    r.SpriteTexture(sprite, {120, 30});
    EXPECT_EQ(r.RasterCount(), 10u);
    EXPECT_EQ(r.SpriteTexture(sprite, {107, 25}), r.SpriteTexture(sprite, {107, 25}));
    EXPECT_EQ(r.RasterCount(), 10u);
}

TEST(Sprite, WorldPlacementRotationFlipAndTintOnPixels) {
    Testing::EngineFixture fx;
    auto o = SdlRenderBackend::Options::Hidden(100, 100);
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(o));
    auto cam = SceneObject::Create("Camera");
    auto& camera = cam->AddComponent<Camera>();
    camera.SetOrthographicSize(1);  // 50 pixels per unit
    camera.SetBackgroundColor(Color::Black());
    auto& sprite = fx.Assets().Add("test/wide", SpriteLoader::LoadFile(std::string(RENDER_TEST_DATA) + "/wide.svg"));
    auto obj = SceneObject::Create("Wide");
    auto& r = obj->AddComponent<SpriteRenderer>();
    r.SetSprite(&sprite);  // red left half, blue right half, 2 × 0.5 units

    PixelImage img;
    ASSERT_TRUE(Renderer::Current().ReadFrame(img));
    EXPECT_GT(img.ColorAt(30, 50).r, 0.9f);  // left: red
    EXPECT_GT(img.ColorAt(70, 50).b, 0.9f);  // right: blue
    EXPECT_LT(img.ColorAt(50, 20).r + img.ColorAt(50, 20).b, 0.1f);  // above: nothing

    r.SetFlipX(true);
    ASSERT_TRUE(Renderer::Current().ReadFrame(img));
    EXPECT_GT(img.ColorAt(30, 50).b, 0.9f);
    EXPECT_GT(img.ColorAt(70, 50).r, 0.9f);

    r.SetFlipX(false);
    // Turned about z (counter-clockwise, y up): where the red (local -x) half lands.
    struct Turn {
        float degrees;
        int redX, redY, blueX, blueY;  // pixels, top-left origin
    };
    for (auto t : {Turn{90, 50, 70, 50, 30}, Turn{180, 70, 50, 30, 50}, Turn{270, 50, 30, 50, 70}, Turn{-90, 50, 30, 50, 70}}) {
        obj->GetTransform().SetLocalRotation(t.degrees);
        ASSERT_TRUE(Renderer::Current().ReadFrame(img));
        EXPECT_GT(img.ColorAt(t.redX, t.redY).r, 0.9f) << t.degrees;
        EXPECT_GT(img.ColorAt(t.blueX, t.blueY).b, 0.9f) << t.degrees;
    }
    obj->GetTransform().SetLocalRotation(90);
    r.SetColor({1, 1, 1, 0.5f});  // half alpha over black
    ASSERT_TRUE(Renderer::Current().ReadFrame(img));
    EXPECT_NEAR(img.ColorAt(50, 70).r, 0.5f, 0.05f);
}

TEST(SpriteTweens, FadeAndMaterialFloatReachTheirEnds) {
    Testing::EngineFixture fx;
    auto obj = SceneObject::Create("S");
    auto& r = obj->AddComponent<SpriteRenderer>();
    Tweens::Fade(r, 0.f, 0.5).SetEase(Ease::Linear);
    Tweens::MaterialFloat(r, "_Progress", 1.f, 0.5).SetEase(Ease::Linear);
    fx.Steps(40, 0.025);
    EXPECT_FLOAT_EQ(r.Alpha(), 0.f);
    EXPECT_FLOAT_EQ(r.GetFloat("_Progress"), 1.f);
    Tweens::Fade(r, 1.f, 1.0);
    Destroy(*obj);
    fx.Steps(5);  // the renderer is gone; its tween dies quietly
}

TEST(Sprite, AssetDatabaseLoadsSvgAndPngFilesAsSprites) {
    Testing::EngineFixture fx;
    // A PNG written by the screenshot call comes back as a bitmap sprite.
    auto o = SdlRenderBackend::Options::Hidden(20, 10);
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(o));
    SceneObject::Create("Camera")->AddComponent<Camera>().SetBackgroundColor({0, 1, 0, 1});
    auto file = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "render" / "green.png";
    ASSERT_TRUE(Renderer::Current().Screenshot(file));
    auto png = SpriteLoader::LoadFile(file);
    EXPECT_EQ(png->Kind(), Sprite::SourceKind::Bitmap);
    EXPECT_EQ(png->PixelSize(), (Vector2Int{20, 10}));
    EXPECT_GT(png->Bitmap().ColorAt(5, 5).g, 0.95f);
    EXPECT_THROW(SpriteLoader::LoadFile(file.parent_path() / "missing.svg"), std::runtime_error);

    fx.LoadAssets();
    auto* cell = fx.Assets().Find<Sprite>("sprites/field/cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Kind(), Sprite::SourceKind::Svg);
    EXPECT_EQ(cell->PixelSize(), (Vector2Int{100, 100}));
}

TEST(Sprite, TheDeclaredSvgSizeIsReadFromTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<Vector2Int> size;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect/></svg>)", Vector2Int{100, 50}},
        {R"(<?xml version="1.0"?><svg viewBox="0 0 9 9" height='30px' width = '20px'>)", Vector2Int{20, 30}},
        {R"(<svg stroke-width="4" width="12" height="8">)", Vector2Int{12, 8}},
        {R"(<svg width="10cm" height="5cm">)", std::nullopt},  // other units: SDL_image decides
        {R"(<svg width="100%" height="100%">)", std::nullopt},
        {R"(<svg viewBox="0 0 10 10">)", std::nullopt},
        {R"(<svg><rect width="5" height="5"/></svg>)", std::nullopt},  // not the root's
        {"not an svg", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteLoader::DeclaredSvgSize(c.svg), c.size) << c.svg;
}

TEST(Sprite, EveryShippedSvgDeclaresTheSizeSdlImageGivesIt) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUORVEL_ASSETS_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto declared = SpriteLoader::DeclaredSvgSize(text);
        ASSERT_TRUE(declared.has_value()) << entry.path();
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* decoded = IMG_Load_RW(rw, 1);
        ASSERT_NE(decoded, nullptr) << entry.path();
        EXPECT_EQ(*declared, (Vector2Int{decoded->w, decoded->h})) << entry.path();
        SDL_FreeSurface(decoded);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

namespace {

// The document rasterised whole by SDL_image at exactly this size.
PixelImage WholeRaster(const std::string& svg, Vector2Int size) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* decoded = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
    SDL_RWclose(rw);
    PixelImage image;
    if (!decoded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    image.width = rgba->w;
    image.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Shapes, a stroke and a gradient that cross the strips' edges.
const std::string Crossing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -20 90 160" width="90" height="160">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#204080"/><stop offset="1" stop-color="#f0c040"/></linearGradient></defs>
  <rect x="-10" y="-20" width="90" height="160" fill="url(#g)"/>
  <circle cx="35" cy="20" r="31" fill="#5e9e4a" fill-opacity="0.7"/>
  <path d="M -5 10 L 75 61 L 0 100 Z" fill="none" stroke="#fff4dc" stroke-width="3.3"/>
  <ellipse cx="30" cy="99.7" rx="40" ry="0.9" fill="#102030"/>
</svg>)svg";

}  // namespace

// A large raster is drawn in strips of rows on a few threads; put together they are the
// whole raster except along shapes' edges. (The rasteriser walks an edge down in
// fixed-point steps, so a long slanted edge drifts by up to a pixel or so in the whole
// raster; a strip starts the walk afresh at its top.)
TEST(Sprite, LargeRastersInStripsMatchTheWholeRasterAwayFromEdges) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: rasters are never cut";
    struct Case {
        const char* name;
        std::string svg;
        Vector2Int size;
        std::size_t mostDiffering;  // pixels, all of them along edges
    };
    const std::string meadow = ReadFile(std::filesystem::path(QUORVEL_ASSETS_DIR) / "sprites/ui/meadow.svg");
    const Case cases[] = {
        // Level and round edges only: next to nothing to drift.
        {"meadow 540x960", meadow, {540, 960}, 16},
        {"meadow 1080x1920", meadow, {1080, 1920}, 16},
        // Long slanted strokes across the strips' edges.
        {"crossing 603x1072", Crossing, {603, 1072}, 603 * 1072 / 50},
    };
    for (const auto& c : cases) {
        ASSERT_GT(SpriteLoader::RasterStrips(c.svg, c.size), 1) << c.name;
        auto sprite = SpriteLoader::FromSvgText(c.svg);
        PixelImage strips = SpriteLoader::Rasterize(*sprite, c.size);
        PixelImage whole = WholeRaster(c.svg, c.size);
        ASSERT_EQ(strips.width, c.size.x) << c.name;
        ASSERT_EQ(strips.height, c.size.y) << c.name;
        ASSERT_EQ(whole.rgba.size(), strips.rgba.size()) << c.name;
        auto pixel = [&](const PixelImage& image, int x, int y) {
            std::uint32_t v;
            std::memcpy(&v, &image.rgba[(static_cast<std::size_t>(y) * c.size.x + x) * 4], 4);
            return v;
        };
        // An edge: the whole raster changes within two pixels across or down.
        auto nearAnEdge = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    int nx = std::clamp(x + dx, 0, c.size.x - 1), ny = std::clamp(y + dy, 0, c.size.y - 1);
                    if (pixel(whole, nx, ny) != pixel(whole, x, y)) return true;
                }
            return false;
        };
        int awayFromEdges = 0;
        std::size_t differing = 0;
        for (int y = 0; y < c.size.y; ++y)
            for (int x = 0; x < c.size.x; ++x)
                if (pixel(whole, x, y) != pixel(strips, x, y)) {
                    ++differing;
                    if (!nearAnEdge(x, y)) ++awayFromEdges;
                }
        EXPECT_EQ(awayFromEdges, 0) << c.name;
        EXPECT_LE(differing, c.mostDiffering) << c.name;
    }
}

// Only a view that fills the raster exactly is cut; anything else renders whole.
TEST(Sprite, OnlyDocumentsWhoseViewFillsTheRasterAreCut) {
    const std::string plain = R"(<svg viewBox="0 0 90 160" width="90" height="160"><rect width="90" height="160"/></svg>)";
    auto with = [&](std::string_view from, std::string_view to) {
        std::string s = plain;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string svg;
        Vector2Int size;
        bool cut;
    };
    const bool cores = std::thread::hardware_concurrency() >= 2;
    const Case cases[] = {
        {plain, {900, 1600}, cores},
        {plain, {90, 160}, false},                                                     // small
        {plain, {900, 1500}, false},                                                   // other proportions
        {with("viewBox=\"0 0 90 160\" ", ""), {900, 1600}, false},                   // no view box
        {with("0 0 90 160", "0,0,90,160"), {900, 1600}, cores},                        // commas
        {with("0 0 90 160", "0 0 90 150"), {900, 1600}, false},                        // view of other proportions
        {with("<svg ", "<svg preserveAspectRatio=\"none\" "), {900, 1600}, false},
        {with("0 0 90 160", "0 0 90"), {900, 1600}, false},                            // malformed view box
        {with("width=\"90\"", "width=\"90mm\""), {900, 1600}, false},              // no declared size
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteLoader::RasterStrips(c.svg, c.size) > 1, c.cut) << c.svg << " at " << c.size.x << "x" << c.size.y;
}
