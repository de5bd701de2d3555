/*
 * Tints a goal counter and selects its text format from the bound model just before the base class
 * writes the value.
 */
#include "game/UI/Gameplay/ColorGoalView.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/UI/Image.h"
#include "game/UI/Gameplay/ColorGoalViewModel.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::ColorGoalView)

namespace Quorvel::UI::Gameplay {

ColorGoalView::ColorGoalView() = default;

void ColorGoalView::BindFields(Engine::FieldBinder& f) {
    GoalView::BindFields(f);
    f.Field("_colorImage", _colorImage);
    f.Field("_modifiedFormat", _modifiedFormat);
}

void ColorGoalView::SetColor(Engine::Color color) {
    if (auto* image = _colorImage.Get()) image->SetColor(color);
}

void ColorGoalView::SetValue(int value) {
    const auto* model = dynamic_cast<const ColorGoalViewModel*>(_vm.get());
    // The choice is made anew for each value, so a change of the model's flag shows at the next
    // SetValue. With no model, or one of another type, the cast gives null and the plain _format
    // is used.
    _currentFormat = model && model->IsGoalModified() ? _modifiedFormat : _format;
    GoalView::SetValue(value);
}

}  // namespace Quorvel::UI::Gameplay
