#include "engine/Localization/FixedLocaleSelector.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(FixedLocaleSelector)

std::optional<Locale> FixedLocaleSelector::GetStartupLocale(const ILocalesProvider& availableLocales) {
    auto locale = availableLocales.GetLocale(_localeCode);
    // The game's default missing is broken data: said, rather than starting in another
    // language without a word.
    if (!locale) Log::Error("the default locale '{}' is not available; the game starts in another language", _localeCode);
    return locale;
}

void FixedLocaleSelector::BindFields(FieldBinder& f) { f.Field("LocaleCode", _localeCode); }

}  // namespace Engine
