/*
 * Reads the saved locale code from the save store and lets the available locales turn it into a
 * locale.
 */
#include "game/Localization/SavedLanguageSelector.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Localization {

ENGINE_REGISTER_ASSET(Quorvel::Localization::SavedLanguageSelector)

std::optional<Engine::Locale> SavedLanguageSelector::GetStartupLocale(const Engine::ILocalesProvider& availableLocales) {
    if (!_saveProvider) throw std::logic_error("SavedLanguageSelector " + Id() + ": _saveProvider is not set");
    auto code = ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get()->ReadString(_localeKey);
    // Stored text that is no JSON string also arrives as nullopt, since ReadString falls back to
    // its default: 12 ends here, "en" goes on.
    if (!code || code->empty()) return std::nullopt;
    return availableLocales.GetLocale(*code);
}

void SavedLanguageSelector::BindFields(Engine::FieldBinder& f) {
    f.Field("_saveProvider", _saveProvider);
    f.Field("_localeKey", _localeKey);
}

}  // namespace Quorvel::Localization
