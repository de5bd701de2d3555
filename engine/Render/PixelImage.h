#pragma once
// Straight (not premultiplied) RGBA pixels, 8 bits per channel, rows top to bottom.
#include <cstdint>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Pixel (x, y) with y counted from the top row; four bytes r, g, b, a.
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    Color ColorAt(int x, int y) const {
        auto* p = At(x, y);
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

}  // namespace Engine
