#pragma once
// The arithmetic of rect transforms, apart from any scene object so that it can be
// checked by hand. In the parent's rect (its own space):
//   anchor box     = parent.min + anchorMin * parent.size .. parent.min + anchorMax * parent.size
//   size           = anchor box size + sizeDelta
//   pivot position = anchor box min + anchor box size * pivot + anchoredPosition
// and the child's own rect, around its pivot, is (-pivot * size, size).
#include "engine/Core/Math.h"

namespace Engine {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Where anchoredPosition (0, 0) puts the pivot, in the parent's space.
    Vector2 AnchorReference(const Rect& parent) const {
        Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
        Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
        return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    }
    Vector2 Size(const Rect& parent) const {
        return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
    }
    // The rect in its own space (around the pivot).
    Rect LocalRect(const Rect& parent) const {
        Vector2 s = Size(parent);
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    // The rect in the parent's space.
    Rect RectInParent(const Rect& parent) const {
        Vector2 p = AnchorReference(parent) + anchoredPosition;
        Rect r = LocalRect(parent);
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
};

}  // namespace Engine
