/*
 * Resolves a table and key through the current loop's LocalizationSettings; an empty reference
 * returns early, so it works even before localisation is initialised.
 */
#include "engine/Localization/LocalizedString.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Localization/LocalizationSettings.h"

namespace Engine {

std::string LocalizedString::GetLocalizedString() const {
    if (IsEmpty()) return {};
    return LocalizationSettings::Current().GetString(TableReference, EntryReference);
}

void LocalizedString::BindFields(FieldBinder& f) {
    f.Field("TableReference", TableReference);
    f.Field("EntryReference", EntryReference);
}

}  // namespace Engine
