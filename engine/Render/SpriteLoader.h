#pragma once
// Reading and rasterising sprites through SDL_image (implemented in SdlSpriteLoader.cpp).
// The module registers LoadFile with the asset database for "svg" and "png" files.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/PixelImage.h"

namespace Engine {

class Sprite;

class SpriteLoader {
public:
    // Throws std::runtime_error naming the file when it cannot be read or decoded.
    static std::unique_ptr<Sprite> LoadFile(const std::filesystem::path& file);
    // An SVG document held in memory; its natural size is what it declares.
    static std::unique_ptr<Sprite> FromSvgText(std::string svg);
    // The sprite's pixels at exactly this size (SVGs rendered at that size, bitmaps as they are).
    static PixelImage Rasterize(const Sprite& sprite, Vector2Int size);
};

}  // namespace Engine
