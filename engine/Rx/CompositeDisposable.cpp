/*
 * Owns a list of disposables and detaches them from it before ending them, so their Dispose may
 * safely call back into the group.
 */
#include "engine/Rx/CompositeDisposable.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(Disposable item) {
    if (!item) throw std::invalid_argument("disposable");
    if (_disposed) {
        item->Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const Disposable& item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end()) return false;
    // Keeps the item alive past the erase, which may destroy the element that `item` refers to.
    auto removed = std::move(*it);
    _items.erase(it);
    removed->Dispose();
    return true;
}

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Taken out first: an item may add to (and so dispose into) this group while ending.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items) item->Dispose();
}

// Leaves `_disposed` false, so items added while the old ones end stay in the group.
void CompositeDisposable::Clear() {
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items) item->Dispose();
}

}  // namespace Engine
