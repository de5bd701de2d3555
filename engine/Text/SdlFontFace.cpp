/*
 * Serves glyph metrics and bitmaps from one font file through SDL_ttf. The file is mapped into
 * memory once, and At opens a font per whole pixel size on top of that mapping, keeping a bounded
 * number open and closing the least recently used. Each query goes through At, which also returns
 * the scale that takes SDL_ttf's whole-pixel results to the requested size. The font table changes
 * inside const methods, so these calls write shared state.
 */
#include "engine/Text/SdlFontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Engine {
namespace {

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

}  // namespace

// A read-only mapping of the whole font file.
struct SdlFontFace::Mapping {
    void* data = MAP_FAILED;
    std::size_t size = 0;

    explicit Mapping(const std::filesystem::path& file) {
        int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        // SDL_RWFromConstMem takes its size as an int, so a larger file is left unmapped and At
        // opens it by path instead.
        if (fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) <= INT32_MAX) {
            size = static_cast<std::size_t>(info.st_size);
            data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        // The mapping stays valid after its descriptor is closed.
        close(fd);
    }
    ~Mapping() {
        if (data != MAP_FAILED) munmap(data, size);
    }
    // A copy would unmap the same memory twice.
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    bool Mapped() const { return data != MAP_FAILED; }
};

// Needs _mapping, _file and _name declared in that order: the mapping reads the path before it is
// moved from, and the name is taken from _file.
SdlFontFace::SdlFontFace(std::filesystem::path file, int fixedSize)
    : _mapping(std::make_unique<Mapping>(file)), _file(std::move(file)), _name(_file.stem().string()), _fixedSize(fixedSize) {}

std::unique_ptr<SdlFontFace> SdlFontFace::Load(const std::filesystem::path& file, int fixedSize) {
    EnsureTtf();
    std::unique_ptr<SdlFontFace> face(new SdlFontFace(file, fixedSize));
    float scale = 1;
    // The font opened here stays in the table, and HasGlyph asks for the same size, so the work
    // isn't wasted.
    face->At(fixedSize > 0 ? static_cast<float>(fixedSize) : 32.f, scale);   // fails early on a bad file
    return face;
}

SdlFontFace::~SdlFontFace() {
    // Once SDL_ttf has shut down, its fonts must no longer be closed. Otherwise they are closed
    // here, before the members are destroyed and the mapping they read from goes away.
    if (TTF_WasInit() == 0) return;
    for (auto& [size, open] : _fonts) TTF_CloseFont(open.font);
}

// The returned font belongs to the table, and a later At call may close it, so use it at once and
// don't store it.
TTF_Font* SdlFontFace::At(float size, float& scale) const {
    int pixels = _fixedSize > 0 ? _fixedSize : std::max(1, static_cast<int>(std::lround(size)));
    // With a fixed size of 109, a request for 27.25 opens 109 and gives scale 0.25. An outline
    // font asked for 20.4 opens 20 with scale 1.02.
    scale = size / static_cast<float>(pixels);
    auto it = _fonts.find(pixels);
    if (it != _fonts.end()) {
        it->second.lastUse = ++_uses;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    if (_mapping->Mapped()) {
        // The 1 below hands the stream to SDL_ttf, which closes it, also when opening fails. The
        // mapped bytes aren't copied, so the mapping must outlive the fonts.
        SDL_RWops* rw = SDL_RWFromConstMem(_mapping->data, static_cast<int>(_mapping->size));
        font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    } else {
        font = TTF_OpenFont(_file.string().c_str(), pixels);
    }
    if (!font)
        throw std::runtime_error("cannot open font \"" + _file.string() + "\" at " + std::to_string(pixels) +
                                 " px: " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Makes room only after the new font has opened, so a failed open costs no cached size, and
    // the new font can't be the one evicted.
    if (_fonts.size() >= MaxOpenSizes) {
        auto oldest = std::min_element(_fonts.begin(), _fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
    }
    _fonts.emplace(pixels, OpenFont{font, ++_uses});
    return font;
}

bool SdlFontFace::HasGlyph(char32_t codepoint) const {
    float scale;
    // Which characters a font has doesn't depend on the size, so one fixed size serves all
    // queries.
    TTF_Font* font = At(_fixedSize > 0 ? static_cast<float>(_fixedSize) : 32.f, scale);
    return TTF_GlyphIsProvided32(font, codepoint) != 0;
}

GlyphMetrics SdlFontFace::Metrics(char32_t codepoint, float size) const {
    float scale;
    TTF_Font* font = At(size, scale);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    GlyphMetrics m;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        m.found = false;
        return m;
    }
    m.advance = static_cast<float>(advance) * scale;
    m.minX = static_cast<float>(minx) * scale;
    m.maxX = static_cast<float>(maxx) * scale;
    m.minY = static_cast<float>(miny) * scale;
    m.maxY = static_cast<float>(maxy) * scale;
    return m;
}

float SdlFontFace::Ascent(float size) const {
    float scale;
    TTF_Font* font = At(size, scale);
    return static_cast<float>(TTF_FontAscent(font)) * scale;
}

float SdlFontFace::Descent(float size) const {
    float scale;
    TTF_Font* font = At(size, scale);
    return static_cast<float>(TTF_FontDescent(font)) * scale;
}

float SdlFontFace::LineHeight(float size) const {
    float scale;
    TTF_Font* font = At(size, scale);
    return static_cast<float>(TTF_FontLineSkip(font)) * scale;
}

GlyphBitmap SdlFontFace::Rasterize(char32_t codepoint, float size) const {
    float scale;
    TTF_Font* font = At(size, scale);
    GlyphBitmap out;
    out.scale = scale;
    out.color = IsColor();
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    // A failure gives a bitmap of 0 by 0, which GlyphTextureCache stores as an empty glyph.
    if (!glyph) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ABGR8888, 0);   // bytes R,G,B,A
    SDL_FreeSurface(glyph);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be wider than its pixels, while the output
    // is packed.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // SDL_ttf draws one glyph with the pen at x = max(0, -minx) and the baseline at
    // the font's ascent below the top row.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    // With minx -2 the bitmap starts 2 pixels left of the pen. With minx 3 it starts at the pen,
    // since the gap is already part of the bitmap.
    out.left = static_cast<float>(std::min(0, minx)) * scale;
    out.top = static_cast<float>(TTF_FontAscent(font)) * scale;
    return out;
}

}  // namespace Engine
