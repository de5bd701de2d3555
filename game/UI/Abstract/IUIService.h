#pragma once
// The view registry: code without an editor reference to a screen finds it by its
// type. One view per type; a later registration replaces the earlier one.
#include <typeindex>

#include "game/Abstract/View.h"

namespace Quorvel::UI::Abstract {

class IUIService {
public:
    virtual ~IUIService() = default;
    virtual void RegisterView(std::type_index type, Quorvel::Abstract::View& view) = 0;
    virtual void UnregisterView(std::type_index type) = 0;
    // The view stored under the type; null when there is none or it has been destroyed.
    virtual Quorvel::Abstract::View* GetView(std::type_index type) const = 0;

    template <class T>
    void RegisterView(T& view) { RegisterView(typeid(T), view); }
    template <class T>
    void UnregisterView() { UnregisterView(typeid(T)); }
    // The view under T as a T; null when none, destroyed, or (against the registry's
    // rule) not a T.
    template <class T>
    T* GetView() const { return dynamic_cast<T*>(GetView(typeid(T))); }
};

}  // namespace Quorvel::UI::Abstract
