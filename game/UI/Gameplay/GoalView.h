#pragma once
// GoalView: one goal counter of the in-level screen. Bound to a model, it shows the
// model's value against its goal through its format ("{0}/{1}": value, then goal) and,
// once the value has reached the goal, a check mark in place of the label. The model's
// ping sets the animator's "Ping" trigger.
//
// Each binding has its own cancellation source: a second BindViewModel cancels the
// first binding's value subscription (its ping stays attached to the first model too,
// as before). When the view is destroyed it cancels its binding, so nothing of the
// model still calls into it, detaches its ping, and cancels a show or hide transition
// still waiting, like every view.
#include <memory>
#include <string>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "game/Abstract/View.h"
#include "game/UI/Gameplay/GoalViewModel.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Quorvel::UI::Gameplay {

class GoalView : public Quorvel::Abstract::View {
public:
    static const int PingTrigger;

    GoalView();

    void BindViewModel(std::shared_ptr<GoalViewModel> viewModel);
    void Ping();

    const std::shared_ptr<GoalViewModel>& ViewModel() const { return _vm; }
    Engine::Text* Label() const { return _label.Get(); }
    Engine::SceneObject* Check() const { return _check.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    virtual void SetValue(int value);
    void OnDestroy() override;

    Engine::Ref<Engine::Text> _label;
    Engine::Ref<Engine::SceneObject> _check;
    std::string _format = "{0}/{1}";
    std::shared_ptr<Engine::CancellationTokenSource> _bindingCts;
    std::shared_ptr<GoalViewModel> _vm;
    std::string _currentFormat;

private:
    struct PingLink {
        std::weak_ptr<GoalViewModel> model;
        GoalViewModel::PingEvent::Token token;
    };
    std::vector<PingLink> _pingLinks;
};

}  // namespace Quorvel::UI::Gameplay
