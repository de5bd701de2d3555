/*
 * Binds a locale's code, display name, sort order and nested string tables to their JSON fields,
 * each level binding its own members.
 */
#include "engine/Localization/LocaleAsset.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

// Registered as "Locale", the type name the JSON assets use.
ENGINE_REGISTER_ASSET_AS(LocaleAsset, "Locale")

void LocaleAsset::Entry::BindFields(FieldBinder& f) {
    f.Field("Key", Key);
    f.Field("Value", Value);
}

void LocaleAsset::Table::BindFields(FieldBinder& f) {
    f.Field("Name", Name);
    f.Field("Entries", Entries);
}

void LocaleAsset::BindFields(FieldBinder& f) {
    f.Field("Code", _code);
    f.Field("DisplayName", _displayName);
    f.Field("SortOrder", _sortOrder);
    f.Field("Tables", _tables);
}

}  // namespace Engine
