#pragma once
// The base of everything the world pass draws: sprite renderers, particle systems,
// and the Text module's world-space text (the world-space text hook: derive from
// SortedRenderer, implement Draw with the RenderContext's drawing calls, and the
// renderer sorts and draws it like any sprite).
//
// Draw order: by sorting layer (SortingLayers.h), then sortingOrder, then hierarchy
// order (depth-first, parents before children, earlier siblings first); a
// SortingGroup sorts its whole subtree as one item at its own layer and order
// (SortingGroup.h). Only active, enabled renderers draw.
#include <string>

#include "engine/Core/Component.h"

namespace Engine {

class FieldBinder;
class RenderContext;

class SortedRenderer : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Called in the Render phase with this renderer's camera pass.
    virtual void Draw(RenderContext& context) = 0;

    void BindFields(FieldBinder& f) override;

protected:
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

}  // namespace Engine
