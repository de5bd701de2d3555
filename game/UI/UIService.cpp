/*
 * Holds at most one view per exact type; base types are not searched.
 */
#include "game/UI/UIService.h"

namespace Quorvel::UI {

void UIService::RegisterView(std::type_index type, Quorvel::Abstract::View& view) {
    // Registering a type again replaces its entry, where a plain insert would keep the old view.
    _registeredViews.insert_or_assign(type, Engine::Ref<Quorvel::Abstract::View>(view));
}

void UIService::UnregisterView(std::type_index type) { _registeredViews.erase(type); }

Quorvel::Abstract::View* UIService::GetView(std::type_index type) const {
    auto it = _registeredViews.find(type);
    return it == _registeredViews.end() ? nullptr : it->second.Get();
}

}  // namespace Quorvel::UI
