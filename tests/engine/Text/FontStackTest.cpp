#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Text/FontStack.h"
#include "engine/Text/RichTextParser.h"
#include "engine/Text/SdlFontFace.h"
#include "engine/Text/TextLayout.h"

using namespace Engine;

namespace {

TEST(FontStack, LatinAndCyrillicFromTextFontEmojiFromColourFont) {
    auto stack = FontStack::Default();
    ASSERT_EQ(stack->FaceCount(), 2u);
    EXPECT_EQ(stack->FaceFor(U'A'), 0);
    EXPECT_EQ(stack->FaceFor(U'Ж'), 0);
    EXPECT_EQ(stack->FaceFor(U'\U0001F600'), 1);
    EXPECT_TRUE(stack->Face(1).IsColor());
    auto emoji = stack->Face(1).Rasterize(U'\U0001F600', 40);
    EXPECT_GT(emoji.width, 0);
    EXPECT_NEAR(emoji.scale, 40.f / 109.f, 1e-4);
    // A coloured pixel somewhere in the middle row.
    bool coloured = false;
    for (int x = 0; x < emoji.width; ++x) {
        const auto* p = emoji.rgba.data() + (static_cast<std::size_t>(emoji.height / 2) * emoji.width + x) * 4;
        if (p[3] > 200 && (p[0] != p[2])) coloured = true;
    }
    EXPECT_TRUE(coloured);
}

TEST(FontStack, EmojiScalesWithSize) {
    auto stack = FontStack::Default();
    auto small = stack->Glyph(U'\U0001F600', 20);
    auto big = stack->Glyph(U'\U0001F600', 40);
    EXPECT_NEAR(big.advance, 2 * small.advance, 0.01);
    EXPECT_GT(stack->Glyph(U'W', 40).advance, stack->Glyph(U'W', 20).advance);
}

// Text that scales asks at a new size every frame: neither the metrics cache nor the
// open sizes of a face grow with the sizes asked for, and what was given up answers as
// before when asked again.
TEST(FontStack, TextScalingThroughManySizesKeepsTheCachesBounded) {
    auto stack = FontStack::Load(FontStack::DefaultPaths());
    const auto first = stack->Glyph(U'W', 20.5f);
    for (int i = 0; i < 3 * static_cast<int>(FontStack::MaxCachedMetrics); ++i) stack->Glyph(U'A', 10.f + 0.01f * i);
    EXPECT_LE(stack->CachedMetrics(), FontStack::MaxCachedMetrics);
    EXPECT_FLOAT_EQ(stack->Glyph(U'W', 20.5f).advance, first.advance);

    auto face = SdlFontFace::Load(FontStack::DefaultPaths().text);
    const auto small = face->Metrics(U'W', 8);
    for (int size = 1; size <= 60; ++size) face->Metrics(U'W', static_cast<float>(size));
    EXPECT_EQ(face->OpenSizes(), SdlFontFace::MaxOpenSizes);
    const auto again = face->Metrics(U'W', 8);  // closed long ago, opened afresh
    EXPECT_FLOAT_EQ(again.advance, small.advance);
    EXPECT_FLOAT_EQ(again.maxY, small.maxY);
    EXPECT_EQ(face->OpenSizes(), SdlFontFace::MaxOpenSizes);
}

// Text fonts that cannot be used: a file that is missing, one that is empty (it
// cannot be mapped) and one that is no font.
std::vector<std::filesystem::path> UnusableFontFiles() {
    const auto dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "text";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "empty.ttf").flush();
    std::ofstream(dir / "garbage.ttf") << std::string(4096, 'x');
    return {"/nonexistent/font.ttf", dir / "empty.ttf", dir / "garbage.ttf"};
}

// Each is an error naming it, whether or not it could be mapped.
TEST(FontStack, AnUnusableTextFontThrowsNamingIt) {
    for (const auto& file : UnusableFontFiles()) {
        FontPaths paths;
        paths.text = file;
        try {
            FontStack::Load(paths);
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

// The same files as the game's text font: one error naming the file, and an installed
// font in its place, so texts still draw.
TEST(FontStack, AnUnusableTextFontFallsBackToAnInstalledFontWithOneError) {
    for (const auto& file : UnusableFontFiles()) {
        FontPaths paths;
        paths.text = file;
        const int errors = Log::Count(Log::Level::Error);
        std::shared_ptr<FontStack> stack;
        ASSERT_NO_THROW(stack = FontStack::LoadOrFallBack(paths)) << file;
        EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1) << file;
        EXPECT_NE(Log::LastMessage(Log::Level::Error).find(file.string()), std::string::npos);
        EXPECT_EQ(stack->FaceFor(U'A'), 0) << file;
        EXPECT_GT(stack->Glyph(U'A', 20).advance, 0) << file;
    }
}

TEST(FontStack, AnUnusableDefaultTextFontIsLoggedOnceHoweverOftenTextsAskForIt) {
    FontPaths paths;
    paths.text = "/nonexistent/font.ttf";
    FontStack::SetDefaultPaths(paths);
    const int errors = Log::Count(Log::Level::Error);
    for (int i = 0; i < 100; ++i) ASSERT_NO_THROW(FontStack::Default());
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    EXPECT_EQ(FontStack::Default()->FaceFor(U'Ж'), 0);
    FontStack::SetDefaultPaths(FontPaths{});
}

TEST(FontStack, RealFontLayoutWraps) {
    auto stack = FontStack::Default();
    auto layout = TextLayout::Build(RichTextParser::Parse("Привет, мир! Hello world"), *stack,
                                    {Rect(0, 0, 200, 200), 30, TextAlignment::TopLeft, true});
    EXPECT_GE(layout.LineCount(), 2);
    for (auto& g : layout.Glyphs()) EXPECT_LE(g.cell.XMax(), 200.5f);
}

}  // namespace
