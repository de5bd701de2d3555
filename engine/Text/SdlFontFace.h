#pragma once
// FontFace through SDL2_ttf. Outline fonts are opened once per whole pixel size in
// use; a bitmap font (fixedSize > 0) is opened at its strike size and scaled.
// The file is mapped into memory once and every size reads from there: read from the
// file, each glyph FreeType loaded cost a seek and a read call. Where the file cannot
// be mapped each size opens the file itself.
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Text/FontFace.h"

struct _TTF_Font;

namespace Engine {

class SdlFontFace final : public FontFace {
public:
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

private:
    SdlFontFace(std::filesystem::path file, int fixedSize);
    // The opened font for a size and the factor from its pixels to the requested size.
    _TTF_Font* At(float size, float& scale) const;

    struct Mapping;
    std::unique_ptr<Mapping> _mapping;  // outlives the fonts that read from it
    std::filesystem::path _file;
    std::string _name;
    int _fixedSize;
    mutable std::map<int, _TTF_Font*> _fonts;
};

}  // namespace Engine
