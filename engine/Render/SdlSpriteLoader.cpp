#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Core/ParallelFor.h"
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

// Where attribute `name` stands inside one tag's text: the whole `name="value"` and
// its value. Not found: npos.
struct AttributeSpan {
    std::size_t begin = std::string_view::npos, end = 0;
    std::string_view value;
};

AttributeSpan FindAttribute(std::string_view tag, std::string_view name) {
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
        return {at, end + 1, tag.substr(p, end - p)};
    }
    return {};
}

// The value of attribute `name` inside one tag's text, or empty.
std::string_view AttributeOf(std::string_view tag, std::string_view name) { return FindAttribute(tag, name).value; }

// The root element's opening tag, from "<svg" up to its '>'.
std::optional<std::pair<std::size_t, std::size_t>> RootTag(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    return std::pair{open, close};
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

// The root's viewBox: four numbers apart by spaces or commas.
std::optional<std::array<double, 4>> ViewBoxOf(std::string_view tag) {
    std::string text(AttributeOf(tag, "viewBox"));
    std::array<double, 4> box{};
    const char* p = text.c_str();
    for (double& v : box) {
        while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
        char* end = nullptr;
        v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v)) return std::nullopt;
        p = end;
    }
    while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p != '\0' || !(box[2] > 0) || !(box[3] > 0)) return std::nullopt;
    return box;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Large rasters are cut into strips of rows rasterised side by side: on one core the
// loader's full-screen background alone took most of the first frame. Each strip is
// the same document with the root's size set to the strip's and its viewBox to the
// strip's part of the view; nothing else changes, so its pixels are the whole raster's
// rows (up to the rasteriser's rounding at shape edges). Only documents whose view fills
// the raster exactly are cut: a viewBox of the declared size's proportions, no
// preserveAspectRatio, drawn at a size of the same proportions.
constexpr int MinStripPixels = 256 * 1024;
constexpr int MinStripRows = 64;
constexpr std::size_t MaxStrips = 4;

struct Strip {
    int top = 0, rows = 0;
    std::string svg;
};

std::vector<Strip> CutIntoStrips(const std::string& svg, Vector2Int size) {
    if (size.x <= 0 || size.y <= 0 || static_cast<long long>(size.x) * size.y < MinStripPixels) return {};
    const std::size_t count = ThreadsFor(static_cast<std::size_t>(size.y), MinStripRows, MaxStrips);
    if (count < 2) return {};
    auto root = RootTag(svg);
    auto declared = SpriteLoader::DeclaredSvgSize(svg);
    if (!root || !declared) return {};
    std::string tag = svg.substr(root->first, root->second - root->first);
    auto box = ViewBoxOf(tag);
    if (!box || tag.back() == '/' || FindAttribute(tag, "preserveAspectRatio").begin != std::string_view::npos) return {};
    if (static_cast<long long>(size.x) * declared->y != static_cast<long long>(size.y) * declared->x) return {};
    const double vw = (*box)[2], vh = (*box)[3];
    if (std::abs(vw * declared->y - vh * declared->x) > 1e-9 * vw * declared->y) return {};

    for (const char* name : {"width", "height", "viewBox"}) {
        auto at = FindAttribute(tag, name);
        if (at.begin != std::string_view::npos) tag.erase(at.begin, at.end - at.begin);
    }
    std::vector<Strip> strips;
    for (std::size_t i = 0; i < count; ++i) {
        Strip strip;
        strip.top = static_cast<int>(static_cast<long long>(size.y) * static_cast<long long>(i) / static_cast<long long>(count));
        const int bottom = static_cast<int>(static_cast<long long>(size.y) * static_cast<long long>(i + 1) / static_cast<long long>(count));
        strip.rows = bottom - strip.top;
        const double unitsPerRow = vh / size.y;
        strip.svg = svg.substr(0, root->first) + tag + " width=\"" + std::to_string(size.x) + "\" height=\"" +
                    std::to_string(strip.rows) + "\" viewBox=\"" + Number((*box)[0]) + " " +
                    Number((*box)[1] + strip.top * unitsPerRow) + " " + Number(vw) + " " + Number(strip.rows * unitsPerRow) +
                    "\"" + svg.substr(root->second);
        strips.push_back(std::move(strip));
    }
    return strips;
}

// The strips rasterised side by side and put together; empty when one failed.
PixelImage RasterizeInStrips(const std::vector<Strip>& strips, int width) {
    std::vector<PixelImage> parts(strips.size());
    ParallelFor(strips.size(), strips.size(), [&](std::size_t i) {
        SDL_Surface* s = DecodeSvg(strips[i].svg, width, strips[i].rows);
        if (!s) return;
        if (s->w == width && s->h == strips[i].rows) parts[i] = ToImage(s);
        SDL_FreeSurface(s);
    });
    PixelImage image;
    std::size_t bytes = 0;
    for (const auto& part : parts) {
        if (part.Empty()) return PixelImage{};
        bytes += part.rgba.size();
    }
    image.width = width;
    image.height = strips.back().top + strips.back().rows;
    image.rgba.reserve(bytes);
    for (const auto& part : parts) image.rgba.insert(image.rgba.end(), part.rgba.begin(), part.rgba.end());
    return image;
}

}  // namespace

std::optional<Vector2Int> SpriteLoader::DeclaredSvgSize(std::string_view svg) {
    auto root = RootTag(svg);
    if (!root) return std::nullopt;
    std::string_view tag = svg.substr(root->first, root->second - root->first);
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

int SpriteLoader::RasterStrips(const std::string& svg, Vector2Int size) {
    return std::max<int>(1, static_cast<int>(CutIntoStrips(svg, size).size()));
}

PixelImage SpriteLoader::Rasterize(const Sprite& sprite, Vector2Int size) {
    if (sprite.Kind() == Sprite::SourceKind::Bitmap) return sprite.Bitmap();
    if (auto strips = CutIntoStrips(sprite.SvgSource(), size); !strips.empty()) {
        PixelImage image = RasterizeInStrips(strips, size.x);
        if (!image.Empty()) return image;
        // A strip would not rasterise: the whole document, which reports why.
    }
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
