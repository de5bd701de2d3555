#pragma once
// The language button: each click selects the next available locale (in the list's
// order, wrapping from the last to the first; a selection not in the list moves to
// the first), saves its code under "Locale" (the start-up language choice reads it at
// the next launch) and sends "changeLanguage" with the old and new display names.
// Texts bound to localised strings follow the change at once.
//
// The click listener is added on the component's first frame and removed with the
// component.
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::UI {

class LanguageButton : public Engine::Component {
public:
    static constexpr const char* LocaleKey = "Locale";

    void ChangeLanguage();

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> _button;
    Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    std::optional<Engine::Button::ListenerId> _listener;
};

}  // namespace Quorvel::UI
