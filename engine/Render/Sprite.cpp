/*
 * Builds sprites from SVG text or decoded pixels, rejecting empty sizes so that WorldSize stays
 * positive.
 */
#include "engine/Render/Sprite.h"

#include <stdexcept>

namespace Engine {

std::unique_ptr<Sprite> Sprite::FromSvg(std::string svgText, Vector2Int naturalSize) {
    if (naturalSize.x <= 0 || naturalSize.y <= 0) throw std::invalid_argument("naturalSize: must be positive");
    auto s = std::make_unique<Sprite>();
    s->_kind = SourceKind::Svg;
    s->_svg = std::move(svgText);
    s->_pixelSize = naturalSize;
    return s;
}

std::unique_ptr<Sprite> Sprite::FromImage(PixelImage image) {
    if (image.Empty()) throw std::invalid_argument("image: empty");
    auto s = std::make_unique<Sprite>();
    s->_kind = SourceKind::Bitmap;
    // The size is read before the move below, which hands the pixel data over to the sprite.
    s->_pixelSize = {image.width, image.height};
    s->_bitmap = std::move(image);
    return s;
}

}  // namespace Engine
