#include "engine/Localization/FixedLocaleSelector.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(FixedLocaleSelector)

std::optional<Locale> FixedLocaleSelector::GetStartupLocale(const ILocalesProvider& availableLocales) {
    return availableLocales.GetLocale(_localeCode);
}

void FixedLocaleSelector::BindFields(FieldBinder& f) { f.Field("LocaleCode", _localeCode); }

}  // namespace Engine
