#pragma once
// A locale as a data asset under assets/locales/: its code, display name, place in
// the list, and its string tables.
//   { "type": "Locale", "Code": "en", "DisplayName": "English", "SortOrder": 0,
//     "Tables": [ { "Name": "UI", "Entries": [ { "Key": "Loading", "Value": "Loading" } ] } ] }
#include <string>
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Localization/Locale.h"

namespace Engine {

class LocaleAsset : public Asset {
public:
    struct Entry {
        std::string Key;
        std::string Value;
        void BindFields(FieldBinder& f);
    };
    struct Table {
        std::string Name;
        std::vector<Entry> Entries;
        void BindFields(FieldBinder& f);
    };

    Locale GetLocale() const { return {_code, _displayName}; }
    int SortOrder() const { return _sortOrder; }
    const std::vector<Table>& Tables() const { return _tables; }

    void BindFields(FieldBinder& f) override;

private:
    std::string _code;
    std::string _displayName;
    int _sortOrder = 0;
    std::vector<Table> _tables;
};

}  // namespace Engine
