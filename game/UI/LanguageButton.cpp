/*
 * Steps through the available locales, one per click. Start registers the listener and keeps its
 * id, which OnDestroy needs to take the same listener off again. ChangeLanguage works in a fixed
 * order: switch the locale, store its code, then report the change, so the event goes out only
 * after the save calls have returned.
 */
#include "game/UI/LanguageButton.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Localization/LocalizationSettings.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::LanguageButton)

namespace Quorvel::UI {

void LanguageButton::BindFields(Engine::FieldBinder& f) {
    f.Field("_button", _button);
    f.Field("_saveProvider", _saveProvider);
}

void LanguageButton::Start() {
    Engine::Button* button = _button.Get();
    if (!button) throw std::logic_error("LanguageButton \"" + GetSceneObject().Name() + "\": _button is not set");
    _listener = button->AddListener([self = Engine::Ref<LanguageButton>(this)] {
        if (LanguageButton* b = self.Get()) b->ChangeLanguage();
    });
}

void LanguageButton::OnDestroy() {
    // The button may be destroyed before this component, and Start may never have run, so both the
    // button and the id are checked.
    if (Engine::Button* button = _button.Get(); button && _listener) button->RemoveListener(*_listener);
    _listener.reset();
}

void LanguageButton::ChangeLanguage() {
    auto& localization = Engine::LocalizationSettings::Current();
    // A copy, because the old locale's display name is still needed for the event after the
    // selection has changed.
    const Engine::Locale old = localization.SelectedLocale();
    const auto& locales = localization.Locales();
    if (locales.empty()) throw std::logic_error("LanguageButton: no locale is available");

    // Stays 0 when the loop finds no match, which is how an unlisted selection moves to the first
    // locale.
    std::size_t next = 0;
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (locales[i] == old) {
            // With three locales, index 0 goes to 1 and index 2 goes back to 0; a single locale
            // selects itself again.
            next = i + 1 == locales.size() ? 0 : i + 1;
            break;
        }
    }
    const Engine::Locale chosen = locales[next];
    localization.SetSelectedLocale(chosen);

    if (!_saveProvider) throw std::logic_error("LanguageButton: _saveProvider is not set");
    auto save = ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get();
    save->Write(LocaleKey, chosen.Code);
    save->Save();

    Analytics::AnalyticsController::TrackIfPresent(
        Analytics::AnalyticsEvents::ChangeLanguage, {{"oldLanguage", old.DisplayName}, {"newLanguage", chosen.DisplayName}});
}

}  // namespace Quorvel::UI
