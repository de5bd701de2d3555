#pragma once
// SortingGroup: every renderer on this object and below it is sorted as one block at
// the group's layer and order, so an animal made of several sprites moves in front of
// or behind other things as a whole. Inside the block, renderers sort among
// themselves by their own layer, order and hierarchy; groups nest.
#include <string>

#include "engine/Core/Component.h"

namespace Engine {

class SortingGroup : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    void BindFields(FieldBinder& f) override;

private:
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

}  // namespace Engine
