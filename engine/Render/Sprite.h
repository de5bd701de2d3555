#pragma once
// Sprite: an image asset read from assets/**/*.svg or *.png (the id is the path
// without the extension, "sprites/field/cell").
//
// Size: one world unit is 100 source pixels (PixelsPerUnit), so a 100×100 SVG is one
// unit square; the pivot is the centre. SVGs keep their source text and are
// rasterised by the renderer at the pixel size they are drawn at (rounded up to a
// size step, see Renderer.h), each size once, and cached; PNGs are decoded once at
// load and drawn scaled.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Core/Asset.h"
#include "engine/Core/Math.h"
#include "engine/Render/PixelImage.h"

namespace Engine {

class Sprite : public Asset {
public:
    enum class SourceKind { Svg, Bitmap };
    static constexpr float DefaultPixelsPerUnit = 100.f;

    // `naturalSize` is the SVG's own width and height in pixels.
    static std::unique_ptr<Sprite> FromSvg(std::string svgText, Vector2Int naturalSize);
    static std::unique_ptr<Sprite> FromImage(PixelImage image);

    SourceKind Kind() const { return _kind; }
    Vector2Int PixelSize() const { return _pixelSize; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0 ? ppu : DefaultPixelsPerUnit; }
    Vector2 Pivot() const { return _pivot; }  // 0..1 of the rect, (0.5, 0.5) by default
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 WorldSize() const { return {float(_pixelSize.x) / _pixelsPerUnit, float(_pixelSize.y) / _pixelsPerUnit}; }

    const std::string& SvgSource() const { return _svg; }
    const PixelImage& Bitmap() const { return _bitmap; }

    std::string_view TypeName() const override { return "Sprite"; }

private:
    SourceKind _kind = SourceKind::Svg;
    std::string _svg;
    PixelImage _bitmap;
    Vector2Int _pixelSize;
    float _pixelsPerUnit = DefaultPixelsPerUnit;
    Vector2 _pivot{0.5f, 0.5f};
};

}  // namespace Engine
