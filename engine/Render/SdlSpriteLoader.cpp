#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"

namespace Engine {

namespace {

PixelImage ToImage(SDL_Surface* surface) {
    PixelImage image;
    // The rasteriser already gives bytes r, g, b, a: copied row by row, not converted.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface
                                                                           : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.reserve(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* DecodeSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = (width > 0 && height > 0) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
}

// The value of attribute `name` inside one tag's text, or empty.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: "width", not "stroke-width".
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        char quote = tag[p++];
        std::size_t end = tag.find(quote, p);
        if (end == std::string_view::npos) return {};
        return tag.substr(p, end - p);
    }
    return {};
}

// A length in pixels ("100" or "100px"); 0 for anything else (other units, percentages).
int PixelLength(std::string_view text) {
    std::string value(text);
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    if (end == value.c_str()) return 0;
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return 0;
    if (!(v > 0) || v > 1e6) return 0;
    return static_cast<int>(v);  // as SDL_image sizes the surface
}

}  // namespace

std::optional<Vector2Int> SpriteLoader::DeclaredSvgSize(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = svg.substr(open, close - open);
    int w = PixelLength(AttributeOf(tag, "width"));
    int h = PixelLength(AttributeOf(tag, "height"));
    if (w <= 0 || h <= 0) return std::nullopt;
    return Vector2Int{w, h};
}

std::unique_ptr<Sprite> SpriteLoader::FromSvgText(std::string svg) {
    // The size the file declares is its natural size; rasterising the whole image only
    // to learn it would cost start-up its time for every sprite.
    if (auto declared = DeclaredSvgSize(svg)) return Sprite::FromSvg(std::move(svg), *declared);
    SDL_Surface* s = DecodeSvg(svg, 0, 0);
    if (!s) throw std::runtime_error(std::string("SVG could not be read: ") + IMG_GetError());
    Vector2Int size{s->w, s->h};
    SDL_FreeSurface(s);
    return Sprite::FromSvg(std::move(svg), size);
}

std::unique_ptr<Sprite> SpriteLoader::LoadFile(const std::filesystem::path& file) {
    auto ext = file.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".svg") {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error(file.string() + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        try {
            return FromSvgText(text.str());
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": " + e.what());
        }
    }
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) throw std::runtime_error(file.string() + ": " + IMG_GetError());
    PixelImage image = ToImage(s);
    SDL_FreeSurface(s);
    if (image.Empty()) throw std::runtime_error(file.string() + ": could not be converted");
    return Sprite::FromImage(std::move(image));
}

PixelImage SpriteLoader::Rasterize(const Sprite& sprite, Vector2Int size) {
    if (sprite.Kind() == Sprite::SourceKind::Bitmap) return sprite.Bitmap();
    SDL_Surface* s = DecodeSvg(sprite.SvgSource(), size.x, size.y);
    if (!s) throw std::runtime_error("sprite '" + sprite.Id() + "' could not be rasterised: " + IMG_GetError());
    PixelImage image = ToImage(s);
    SDL_FreeSurface(s);
    return image;
}

}  // namespace Engine

#include "engine/Core/AssetDatabase.h"

namespace Engine {
namespace {
// SVG and PNG files under assets/ become Sprite assets.
const bool registered = [] {
    auto loader = [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<Asset> {
        return SpriteLoader::LoadFile(file);
    };
    AssetDatabase::RegisterFileLoader("svg", loader);
    AssetDatabase::RegisterFileLoader("png", loader);
    return true;
}();
}  // namespace
}  // namespace Engine
