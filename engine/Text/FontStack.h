#pragma once
// A primary face and fallbacks, seen as one font. A character comes from the first
// face that has it, except pictographs (U+1F000 and up, and the symbol blocks
// U+2600-U+27BF and U+2B00-U+2BFF), which come from the colour face first when the
// stack has one: DejaVu Sans carries plain outline copies of many emoji, and the
// game wants the coloured ones.
//
// The default stack is DejaVu Sans (Latin, Cyrillic) with Noto Color Emoji as the
// fallback, from where Debian installs them. The settings "Text.Font",
// "Text.EmojiFont" and "Text.EmojiStrikeSize" override them, and SetDefaultPaths
// overrides both (tests); the default stack is loaded on first use and kept for the
// whole run. A default text font that cannot be loaded is an error logged once, and
// the first other installed font that loads takes its place; with none, a face
// without glyphs does, so texts draw empty and the rest of every canvas still draws.
//
// Glyph metrics are cached per code point and size. Text that scales (a tween, a
// pop-in) asks at a new size every frame, so the cache is bounded: once it holds
// MaxCachedMetrics entries it starts again empty.
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Text/FontFace.h"
#include "engine/Text/IGlyphMetrics.h"

namespace Engine {

struct FontPaths {
    std::filesystem::path text = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    int emojiStrikeSize = 109;   // Noto Color Emoji's one bitmap size
};

class FontStack final : public IGlyphMetrics {
public:
    static constexpr std::size_t MaxCachedMetrics = 4096;

    explicit FontStack(std::vector<std::shared_ptr<FontFace>> faces);

    GlyphMetrics Glyph(char32_t codepoint, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;
    float LineHeight(float size) const override;

    const FontFace& Face(int index) const { return *_faces.at(static_cast<std::size_t>(index)); }
    std::size_t FaceCount() const { return _faces.size(); }
    // The face a character is drawn from (the primary when none has it).
    int FaceFor(char32_t codepoint) const;
    // The glyph metrics cached now (tests and statistics).
    std::size_t CachedMetrics() const { return _metricsCache.size(); }

    // Loads the text font (throws naming the file when it is missing) and the emoji
    // font (logged and left out when missing, so text still shows).
    static std::shared_ptr<FontStack> Load(const FontPaths& paths);
    // As Load, but never throws: an unusable text font is logged and replaced as the
    // default stack's is (above).
    static std::shared_ptr<FontStack> LoadOrFallBack(const FontPaths& paths);
    static void SetDefaultPaths(FontPaths paths);
    static const FontPaths& DefaultPaths();
    static std::shared_ptr<FontStack> Default();

private:
    // The text face with the emoji font behind it (logged and left out when missing).
    static std::shared_ptr<FontStack> WithEmoji(std::shared_ptr<FontFace> text, const FontPaths& paths);

    std::vector<std::shared_ptr<FontFace>> _faces;
    mutable std::map<char32_t, int> _faceCache;
    mutable std::map<std::pair<char32_t, float>, GlyphMetrics> _metricsCache;
};

}  // namespace Engine
