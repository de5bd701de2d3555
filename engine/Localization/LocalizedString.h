#pragma once
// A reference to one localised text: a string table and a key in it. Either may be
// empty (IsEmpty), and then there is no text. An editor field in JSON:
//   "_text": { "TableReference": "UI", "EntryReference": "Loading" }
#include <string>

namespace Engine {

class FieldBinder;

class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string table, std::string entry)
        : TableReference(std::move(table)), EntryReference(std::move(entry)) {}

    std::string TableReference;
    std::string EntryReference;

    bool IsEmpty() const { return TableReference.empty() || EntryReference.empty(); }
    // The text in the selected locale; empty for an empty reference.
    std::string GetLocalizedString() const;

    void BindFields(FieldBinder& f);
    bool operator==(const LocalizedString&) const = default;
};

}  // namespace Engine
