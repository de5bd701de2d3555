#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle, by
// anchors, pivot, anchored position and size delta (RectLayout.h has the arithmetic).
//
// The object's Transform stays the one truth for placement, so world moves, tweens
// of the transform and animation clips all work: the anchored position is read from
// the transform's local position minus the anchor reference, and writing it moves
// the transform. When the parent's rectangle changes (a new screen size, a parent
// resized), the element follows its anchors: Sync shifts the transform by the change
// of its anchor reference, keeping the anchored position. Canvases sync their whole
// tree each frame before input and drawing; every accessor syncs itself too.
//
// An element without a parent RectTransform (a canvas root) has the rect
// (-pivot * sizeDelta, sizeDelta) and is placed by whoever owns it.
//
// JSON fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta".
#include <array>

#include "engine/Core/Component.h"
#include "engine/UI/RectLayout.h"

namespace Engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return _layout.anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _layout.anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return _layout.pivot; }
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return _layout.sizeDelta; }
    void SetSizeDelta(Vector2 v) { _layout.sizeDelta = v; }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);

    // The rectangle in this element's own space.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the width or height of the rect, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;

    // The parent's RectTransform, or nullptr for a root.
    RectTransform* ParentRect() const;
    // Follows a change of the parent's rect (see above). Cheap when nothing changed.
    void Sync() const;

    void BindFields(FieldBinder& f) override;

protected:
    void Awake() override { Sync(); }

private:
    Rect ParentRectOrEmpty(bool& hasParent) const;
    void Rebind(const RectLayout& before, Vector2 anchored);

    RectLayout _layout;
    // The anchor reference that the transform's local position is relative to, once
    // the element is bound to its transform.
    mutable Vector2 _anchorRef;
    mutable bool _bound = false;
};

}  // namespace Engine
