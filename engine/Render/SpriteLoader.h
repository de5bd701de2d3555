#pragma once
// Reading and rasterising sprites through SDL_image (implemented in SdlSpriteLoader.cpp).
// The module registers LoadFile with the asset database for "svg" and "png" files.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Math.h"
#include "engine/Render/PixelImage.h"

namespace Engine {

class Sprite;

class SpriteLoader {
public:
    // Throws std::runtime_error naming the file when it cannot be read or decoded.
    static std::unique_ptr<Sprite> LoadFile(const std::filesystem::path& file);
    // An SVG document held in memory; its natural size is what it declares: the root
    // element's width and height in pixels, read from the text, or when it gives none
    // (or other units) the size SDL_image makes of it, which rasterises it once.
    static std::unique_ptr<Sprite> FromSvgText(std::string svg);
    // The root element's width and height when both are plain pixel lengths.
    static std::optional<Vector2Int> DeclaredSvgSize(std::string_view svg);
    // The sprite's pixels at exactly this size (SVGs rendered at that size, bitmaps as they are).
    // Large SVG rasters are rendered in strips of rows on a few threads.
    static PixelImage Rasterize(const Sprite& sprite, Vector2Int size);
    // The strips Rasterize cuts this SVG into at this size; 1 when it renders it whole.
    static int RasterStrips(const std::string& svg, Vector2Int size);
};

}  // namespace Engine
