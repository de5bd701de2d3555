/*
 * Keeps a Text in step with the selected locale while the component is enabled: OnEnable
 * subscribes and writes once, and OnDisable drops the subscription.
 */
#include "engine/Localization/LocalizedText.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/UI/Text.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(LocalizedText)

Text* LocalizedText::Target() const {
    if (Text* t = _text.Get()) return t;
    return GetComponent<Text>();
}

void LocalizedText::SetStringReference(LocalizedString reference) {
    _string = std::move(reference);
    // While disabled, only the reference is stored; OnEnable writes it later.
    if (IsActiveAndEnabled()) RefreshString();
}

void LocalizedText::RefreshString() {
    if (_string.IsEmpty()) return;
    if (Text* t = Target()) t->SetText(_string.GetLocalizedString());
}

void LocalizedText::OnEnable() {
    Ref<LocalizedText> self(*this);
    // The callback goes through a Ref and does nothing when Get returns null.
    _subscription = LocalizationSettings::Current().SelectedLocaleChanged().Subscribe([self](const Locale&) {
        if (LocalizedText* l = self.Get()) l->RefreshString();
    });
    RefreshString();
}

void LocalizedText::OnDisable() {
    if (_subscription) _subscription->Dispose();
    _subscription.reset();
}

void LocalizedText::BindFields(FieldBinder& f) {
    f.Field("_text", _text);
    f.Field("_string", _string);
}

}  // namespace Engine
