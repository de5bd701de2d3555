#pragma once
// LayoutGroup: lines up the active children of its object along one axis, centred in
// its rect, in child order (left to right, or top to bottom), each child keeping its
// own size, with `spacing` between neighbours. Children are placed by anchored
// position, so they should be anchored and pivoted at their centre. With fitToContent
// the group's own rect takes the length of its content plus `padding` at both ends
// (its size across the axis stays). With shrinkToFit a line longer than the group's
// rect is scaled down whole, by the group's own scale, until it fits; a line that fits
// is drawn at scale 1. The group scales itself rather than its children, whose scale
// is theirs to animate.
//
// Arrange runs in the late update of every frame, after the frame's creations and
// activations, so copies made or hidden during a frame are in place when it draws.
//
// JSON fields: "vertical", "spacing", "padding", "fitToContent", "shrinkToFit".
#include "engine/Core/Component.h"

namespace Engine {

class LayoutGroup : public Component {
public:
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float v) { _spacing = v; }
    void SetShrinkToFit(bool v) { _shrinkToFit = v; }

    void Arrange();

    void BindFields(FieldBinder& f) override;

protected:
    void LateUpdate() override { Arrange(); }

private:
    bool _vertical = false;
    float _spacing = 0;
    float _padding = 0;
    bool _fitToContent = false;
    bool _shrinkToFit = false;
};

}  // namespace Engine
