/*
 * Places a group's active children in a centred line along one axis. Arrange first measures the
 * line, then optionally resizes the group's own rect, then optionally scales the group, and
 * finally positions the children. The order matters, because the scale is judged against the rect
 * after any resize.
 */
#include "engine/UI/LayoutGroup.h"

#include <vector>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(LayoutGroup)

void LayoutGroup::BindFields(FieldBinder& f) {
    f.Field("vertical", _vertical);
    f.Field("spacing", _spacing);
    f.Field("padding", _padding);
    f.Field("fitToContent", _fitToContent);
    f.Field("shrinkToFit", _shrinkToFit);
}

void LayoutGroup::Arrange() {
    auto& object = GetSceneObject();
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        auto& child = object.Child(i);
        // Inactive children are left out before measuring, so they take neither length nor
        // spacing.
        if (!child.ActiveSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) children.push_back(rect);
    }
    auto along = [this](Vector2 v) { return _vertical ? v.y : v.x; };
    float content = 0;
    for (auto* rect : children) content += along(rect->Size());
    if (children.size() > 1) content += _spacing * static_cast<float>(children.size() - 1);

    if (_fitToContent) {
        if (auto* own = GetComponent<RectTransform>())
            own->SetSizeWithCurrentAnchors(_vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                           content + 2 * _padding);
    }
    if (_shrinkToFit) {
        const auto* own = GetComponent<RectTransform>();
        // The size is in the group's own units, unaffected by its scale, so last frame's shrink
        // does not feed into this one. Content 320 in a room of 160 gives 0.5.
        const float room = own ? along(own->Size()) : content;
        const float scale = content > room && content > 0 ? room / content : 1.f;
        GetTransform().SetLocalScale({scale, scale, 1});
    }
    // From the first child's leading edge: left for a row, top for a column.
    float at = -0.5f * content;
    // Three children 100 long with spacing 10 make content 320: at starts at -160 and the centres
    // fall at -110, 0 and 110. A column negates them, since y points up.
    for (auto* rect : children) {
        const float size = along(rect->Size());
        const float centre = at + 0.5f * size;
        rect->SetAnchoredPosition(_vertical ? Vector2{0, -centre} : Vector2{centre, 0});
        at += size + _spacing;
    }
}

}  // namespace Engine
