/*
 * Passes the bonus and the outline state on to the template's label and outline object; either may
 * be absent, and the setters then do nothing.
 */
#include "game/Field/CollectableItemView.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Text/WorldText.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::CollectableItemView)

namespace Quorvel::Field {

void CollectableItemView::BindFields(Engine::FieldBinder& f) {
    f.Field("_text", _text);
    f.Field("_outline", _outline);
}

void CollectableItemView::SetStepsBonus(int bonus) {
    if (auto* text = _text.Get()) text->SetText("+" + std::to_string(bonus));
}

void CollectableItemView::SetOutlineActive(bool isActive) {
    if (auto* outline = _outline.Get()) outline->SetActive(isActive);
}

const std::string& CollectableItemView::BonusText() const {
    // The getter returns a reference, so without a label it needs a string that outlives the call.
    static const std::string empty;
    return _text ? _text->GetText() : empty;
}

bool CollectableItemView::IsOutlineActive() const { return _outline && _outline->ActiveSelf(); }

}  // namespace Quorvel::Field
