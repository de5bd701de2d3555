#pragma once
// A group of disposables ended together. Dispose ends them in the order they were
// added; anything added after Dispose is disposed at once. Clear ends the current
// items but leaves the group usable. Destroying the group disposes it, so a member
// composite ends its owner's subscriptions with the owner.
#include <cstddef>
#include <vector>

#include "engine/Rx/Disposable.h"

namespace Engine {

class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override;

    // Throws std::invalid_argument naming "disposable" for a null item.
    void Add(Disposable item);
    // Removes and disposes one item; false when it is not in the group.
    bool Remove(const Disposable& item);
    void Dispose() override;
    void Clear();
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace Engine
