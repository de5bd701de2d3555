/*
 * Keeps an element's Transform in step with its anchors while letting other code move that
 * Transform directly. Sizes are computed on demand up the chain of parent rects, whereas position
 * lives in the Transform and is read relative to the remembered anchor reference. Sync reconciles
 * the two, and the position accessors call it before they touch the Transform.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty(bool& hasParent) const {
    RectTransform* parent = ParentRect();
    hasParent = parent != nullptr;
    return parent ? parent->GetRect() : Rect();
}

// Asks the parent for its rect, which asks its own parent, up to the root. Nothing is cached, so a
// resized ancestor shows at once, at a cost that grows with depth.
Rect RectTransform::GetRect() const {
    bool hasParent;
    Rect parent = ParentRectOrEmpty(hasParent);
    return _layout.LocalRect(parent);
}

void RectTransform::Sync() const {
    bool hasParent;
    Rect parent = ParentRectOrEmpty(hasParent);
    Vector2 ref = _layout.AnchorReference(parent);
    Transform& t = GetTransform();
    Vector3 p = t.LocalPosition();
    // The first sync places the transform from the stored anchored position; from then on the
    // transform holds the truth.
    if (!_bound) {
        t.SetLocalPosition({ref.x + _layout.anchoredPosition.x, ref.y + _layout.anchoredPosition.y, p.z});
        _bound = true;
    } else if (!(ref == _anchorRef)) {
        // Only the difference is added, so direct moves survive. For an element anchored to the
        // right edge of a centred parent that grows from 800 to 1000, the reference goes from 400
        // to 500 and a local x of 380 becomes 480, still 20 from the edge.
        t.SetLocalPosition({p.x + ref.x - _anchorRef.x, p.y + ref.y - _anchorRef.y, p.z});
    }
    _anchorRef = ref;
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    Vector3 p = GetTransform().LocalPosition();
    return {p.x - _anchorRef.x, p.y - _anchorRef.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    Vector3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({_anchorRef.x + v.x, _anchorRef.y + v.y, p.z});
    _layout.anchoredPosition = v;
}

void RectTransform::Rebind(const RectLayout& before, Vector2 anchored) {
    (void)before;
    bool hasParent;
    Rect parent = ParentRectOrEmpty(hasParent);
    // The new reference is stored before the position is set; otherwise Sync would see a changed
    // reference and shift the transform first.
    _anchorRef = _layout.AnchorReference(parent);
    _bound = true;
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Read before the layout changes, while the transform still matches the old anchors.
    Vector2 anchored = AnchoredPosition();
    RectLayout before = _layout;
    _layout.anchorMin = v;
    Rebind(before, anchored);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 anchored = AnchoredPosition();
    RectLayout before = _layout;
    _layout.anchorMax = v;
    Rebind(before, anchored);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 anchored = AnchoredPosition();
    RectLayout before = _layout;
    _layout.pivot = v;
    Rebind(before, anchored);
}

// Solves the size formula for sizeDelta: anchors 0 to 1 in a parent 300 wide and a size of 200
// give -100. The anchor reference does not depend on sizeDelta, so the pivot stays put.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    bool hasParent;
    Rect parent = ParentRectOrEmpty(hasParent);
    if (axis == Axis::Horizontal)
        _layout.sizeDelta.x = size - (_layout.anchorMax.x - _layout.anchorMin.x) * parent.width;
    else
        _layout.sizeDelta.y = size - (_layout.anchorMax.y - _layout.anchorMin.y) * parent.height;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Sync();
    Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

void RectTransform::BindFields(FieldBinder& f) {
    // The transform may have been moved directly, so the stored value is refreshed before it is
    // written out.
    if (f.IsWriting() && _bound) _layout.anchoredPosition = AnchoredPosition();
    f.Field("anchorMin", _layout.anchorMin);
    f.Field("anchorMax", _layout.anchorMax);
    f.Field("pivot", _layout.pivot);
    f.Field("anchoredPosition", _layout.anchoredPosition);
    f.Field("sizeDelta", _layout.sizeDelta);
    // Unbinding makes the next Sync place the transform from the values just read.
    if (f.IsReading()) _bound = false;
}

}  // namespace Engine
