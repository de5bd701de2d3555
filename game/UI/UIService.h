#pragma once
// The view registry of the run (IUIService.h). Entries are never removed by the game:
// between one level scene and the next the entry still names the destroyed screen,
// and GetView then gives null.
#include <map>
#include <typeindex>

#include "engine/Core/Ref.h"
#include "game/UI/Abstract/IUIService.h"

namespace Quorvel::UI {

class UIService final : public Abstract::IUIService {
public:
    using Abstract::IUIService::GetView;
    using Abstract::IUIService::RegisterView;
    using Abstract::IUIService::UnregisterView;

    void RegisterView(std::type_index type, Quorvel::Abstract::View& view) override;
    void UnregisterView(std::type_index type) override;
    Quorvel::Abstract::View* GetView(std::type_index type) const override;

private:
    std::map<std::type_index, Engine::Ref<Quorvel::Abstract::View>> _registeredViews;
};

}  // namespace Quorvel::UI
