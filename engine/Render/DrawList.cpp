#include "engine/Render/DrawList.h"

#include <algorithm>

namespace Engine {

bool DrawList::Before(const Item& a, const Item& b) {
    int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
        if (a.key[i] != b.key[i]) return a.key[i] < b.key[i];
    }
    // One is a prefix of the other only when a group and a renderer share a level,
    // which the hierarchy sequence prevents; shorter first keeps the order total.
    return a.depth < b.depth;
}

void DrawList::Sort() { std::stable_sort(_items.begin(), _items.end(), Before); }

}  // namespace Engine
