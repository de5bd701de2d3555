#pragma once
// The mapping between world units (y up) and screen pixels (lower-left origin) of an
// orthographic camera: `size` is half the visible height in world units; the visible
// width follows the screen's aspect, so resizing the window keeps the size and shows
// more or less to the sides. The camera is not rotated.
//
// Screen z of WorldToScreenPoint is the world z minus the camera's z (the distance in
// front of the camera); ScreenToWorldPoint takes that distance back from the point's z.
#include "engine/Core/Math.h"

namespace Engine {

struct OrthographicProjection {
    float size = 5.f;
    Vector3 position;          // camera position in the world
    Vector2Int screen{1080, 1920};

    float PixelsPerUnit() const { return screen.y > 0 && size > 0 ? float(screen.y) / (2.f * size) : 1.f; }

    Vector3 WorldToScreenPoint(Vector3 world) const {
        float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + float(screen.x) * 0.5f,
                (world.y - position.y) * ppu + float(screen.y) * 0.5f,
                world.z - position.z};
    }
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const {
        float ppu = PixelsPerUnit();
        return {(screenPoint.x - float(screen.x) * 0.5f) / ppu + position.x,
                (screenPoint.y - float(screen.y) * 0.5f) / ppu + position.y,
                screenPoint.z + position.z};
    }
    // Back ends count y from the top row.
    Vector2 WorldToBackend(Vector2 world) const {
        float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + float(screen.x) * 0.5f,
                float(screen.y) * 0.5f - (world.y - position.y) * ppu};
    }
    // Visible world rectangle.
    Rect WorldRect() const {
        float h = size, w = size * (screen.y > 0 ? float(screen.x) / float(screen.y) : 1.f);
        return {position.x - w, position.y - h, 2 * w, 2 * h};
    }
};

}  // namespace Engine
