#pragma once
// FontFace through SDL2_ttf. Outline fonts are opened once per whole pixel size in
// use; a bitmap font (fixedSize > 0) is opened at its strike size and scaled.
// At most MaxOpenSizes sizes stay open (each holds FreeType's face and glyph caches,
// tens of kilobytes): opening one more closes the size used least recently, so text
// that scales through many sizes over a run never grows the face.
// The file is mapped into memory once and every size reads from there: read from the
// file, each glyph FreeType loaded cost a seek and a read call. Where the file cannot
// be mapped each size opens the file itself.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Text/FontFace.h"

struct _TTF_Font;

namespace Engine {

class SdlFontFace final : public FontFace {
public:
    static constexpr std::size_t MaxOpenSizes = 16;

    // Throws std::runtime_error naming the file when it cannot be opened.
    static std::unique_ptr<SdlFontFace> Load(const std::filesystem::path& file, int fixedSize = 0);
    ~SdlFontFace() override;

    const std::string& Name() const override { return _name; }
    bool HasGlyph(char32_t codepoint) const override;
    GlyphMetrics Metrics(char32_t codepoint, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;
    float LineHeight(float size) const override;
    bool IsColor() const override { return _fixedSize > 0; }
    GlyphBitmap Rasterize(char32_t codepoint, float size) const override;

    // The pixel sizes open now (tests and statistics).
    std::size_t OpenSizes() const { return _fonts.size(); }

private:
    SdlFontFace(std::filesystem::path file, int fixedSize);
    // The opened font for a size and the factor from its pixels to the requested size.
    _TTF_Font* At(float size, float& scale) const;

    struct Mapping;
    std::unique_ptr<Mapping> _mapping;  // outlives the fonts that read from it
    std::filesystem::path _file;
    std::string _name;
    int _fixedSize;
    struct OpenFont {
        _TTF_Font* font;
        std::uint64_t lastUse;
    };
    mutable std::map<int, OpenFont> _fonts;
    mutable std::uint64_t _uses = 0;
};

}  // namespace Engine
