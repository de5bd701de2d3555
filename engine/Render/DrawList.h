#pragma once
// The frame's world draw list: every active, enabled SortedRenderer with its sort
// key, in the order it will be drawn. Built in the Render phase (Renderer.h) and
// kept until the next one, so tests can check the order without pixels. The renderer
// pointers are only good until objects are next destroyed: read the list right after
// it is built.
//
// A key is a path of levels, outermost sorting group first and the renderer's own
// level last; each level is (layer index, sorting order, hierarchy sequence). Items
// compare level by level, so a group's members stay together at the group's place.
#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class SortedRenderer;

class DrawList {
public:
    static constexpr int MaxDepth = 6;  // groups nested deeper sort at the sixth level

    struct Level {
        int layer = 0;
        int order = 0;
        int sequence = 0;
        auto operator<=>(const Level&) const = default;
    };
    struct Item {
        SortedRenderer* renderer = nullptr;
        std::array<Level, MaxDepth> key{};
        int depth = 0;  // levels used
    };

    void Clear() { _items.clear(); }
    void Add(const Item& item) { _items.push_back(item); }
    void Sort();
    const std::vector<Item>& Items() const { return _items; }
    std::size_t Size() const { return _items.size(); }

    static bool Before(const Item& a, const Item& b);

private:
    std::vector<Item> _items;
};

}  // namespace Engine
