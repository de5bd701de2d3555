#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteLoader.h"

namespace Engine {

namespace {

PixelImage ToImage(SDL_Surface* surface) {
    PixelImage image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* DecodeSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = (width > 0 && height > 0) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

std::unique_ptr<Sprite> SpriteLoader::FromSvgText(std::string svg) {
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
