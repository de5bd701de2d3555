#pragma once
// LocalizedText: binds a UI Text to a LocalizedString. While enabled it writes the
// string in the selected locale into the text at once and again at every change of
// the selected locale. An empty reference leaves the text as it is. Changing the
// reference (SetStringReference) refreshes at once when enabled.
//
// JSON fields: "_text" (the Text, "#path"; the Text on the same object when absent),
// "_string" ({"TableReference": …, "EntryReference": …}).
#include "engine/Core/Component.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Rx/Disposable.h"

namespace Engine {

class Text;

class LocalizedText : public Component {
public:
    const LocalizedString& StringReference() const { return _string; }
    void SetStringReference(LocalizedString reference);
    Text* Target() const;
    void SetTarget(Text* text) { _text = text; }
    // Writes the current locale's string into the text (nothing for an empty reference).
    void RefreshString();

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Text> _text;
    LocalizedString _string;
    Disposable _subscription;
};

}  // namespace Engine
