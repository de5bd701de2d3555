/*
 * Draws one goal counter from a shared model and relays the model's pings to the animator.
 * BindViewModel wires both paths: published values reach SetValue, which picks label or check
 * mark, and ping requests reach Ping. OnDestroy cuts both.
 */
#include "game/UI/Gameplay/GoalView.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Text/CompositeFormat.h"
#include "engine/UI/Text.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::GoalView)

namespace Quorvel::UI::Gameplay {

const int GoalView::PingTrigger = Engine::Animator::StringToHash("Ping");

GoalView::GoalView() = default;

void GoalView::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_label", _label);
    f.Field("_check", _check);
    f.Field("_format", _format);
}

void GoalView::BindViewModel(std::shared_ptr<GoalViewModel> viewModel) {
    if (!viewModel) throw std::invalid_argument("viewModel");
    _currentFormat = _format;
    // SetValue takes the goal from _vm, so an earlier binding left running would draw the old
    // model's values against the new model's goal.
    if (_bindingCts) _bindingCts->Cancel();
    _bindingCts = std::make_shared<Engine::CancellationTokenSource>();
    // Set before subscribing, because Subscribe delivers the current value at once and SetValue
    // reads _vm and _currentFormat.
    _vm = std::move(viewModel);

    Engine::Ref<GoalView> self(this);
    Engine::AddTo(_vm->Value().Subscribe([self](const int& value) {
                      if (auto* me = self.Get()) me->SetValue(value);
                  }),
                  _bindingCts->Token());
    const auto token = _vm->Ping().Attach([self] {
        if (auto* me = self.Get()) me->Ping();
    });
    _pingLinks.push_back({_vm, token});
}

void GoalView::SetValue(int value) {
    Engine::Text* label = _label.Get();
    Engine::SceneObject* check = _check.Get();
    // With goal 3, a value of 2 shows "2/3" in the default format, while 3 or more shows the
    // check; goal 0 is met at value 0.
    if (value >= _vm->Goal()) {
        if (label) label->GetSceneObject().SetActive(false);
        if (check) check->SetActive(true);
        return;
    }
    if (label) {
        label->GetSceneObject().SetActive(true);
        label->SetText(Engine::CompositeFormat::Format(_currentFormat, {value, _vm->Goal()}));
    }
    if (check) check->SetActive(false);
}

void GoalView::Ping() {
    if (Engine::Animator* animator = GetAnimator()) animator->SetTrigger(PingTrigger);
}

void GoalView::OnDestroy() {
    if (_bindingCts) _bindingCts->Cancel();
    for (const auto& link : _pingLinks)
        if (auto model = link.model.lock()) model->Ping().Detach(link.token);
    _pingLinks.clear();
    View::OnDestroy();
}

}  // namespace Quorvel::UI::Gameplay
