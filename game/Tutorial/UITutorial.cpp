/*
 * Leads the player through a set of tagged buttons, one click at a time. SetView supplies the view
 * whose presence Run waits for, so the two may be called in either order. Run then filters the
 * view's list once, holds the input lock across the clicks and tears down the view and itself. The
 * token source _cts links Run to Dispose, which uses it to end a wait that is still pending.
 */
#include "game/Tutorial/UITutorial.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/Waits.h"
#include "engine/UI/Button.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Input/Abstract/IInteractionService.h"
#include "game/UI/Gameplay/TutorialView.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Tutorial::UITutorial)

namespace Quorvel::Tutorial {

namespace {
// Plain ASCII arithmetic, independent of the locale: 'b' becomes 'B', and a byte outside a to z
// comes back unchanged.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

UITutorial::UITutorial() = default;

UITutorial::~UITutorial() = default;

void UITutorial::BindFields(Engine::FieldBinder& f) {
    f.Field("_localizedText", _localizedText);
    f.Field("_targetElementsTag", _targetElementsTag);
    f.Field("_flipHand", _flipHand);
    f.Field("_interactionProvider", _interactionProvider);
    f.Field("_sendAnalytics", _sendAnalytics);
}

// The length test comes first, so b[i] stays in range for every index of a. "Hint" matches "hINT"
// but not "Hints", and two empty tags match.
bool UITutorial::TagsMatch(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

void UITutorial::SetView(UI::Gameplay::TutorialView& view) {
    _view = Engine::Ref<UI::Gameplay::TutorialView>(view);
    view.SetText(_localizedText);
}

Engine::Task<> UITutorial::Run() {
    if (!_interactionProvider) throw std::logic_error("UITutorial: _interactionProvider is not set");
    _cts = std::make_unique<Engine::CancellationTokenSource>();
    const Engine::CancellationToken token = _cts->Token();
    // The predicate reads _view through a raw this, so it relies on Dispose cancelling the token
    // when the component goes.
    co_await Engine::WaitUntil([this] { return static_cast<bool>(_view); }, token);

    std::vector<Engine::Ref<Engine::Button>> buttons;
    for (const auto& element : _view->TutorialUIElements()) {
        if (!TagsMatch(element.Tag, _targetElementsTag)) continue;
        // A button that is not shown can never be clicked: waiting for it would keep
        // the field locked for good.
        if (!element.Target || !element.Target->GetSceneObject().ActiveInHierarchy()) {
            Engine::Log::Warning("UITutorial: a \"{}\" button is not shown; the tutorial skips it", element.Tag);
            continue;
        }
        buttons.push_back(element.Target);
    }
    _view->MoveTextToCenter();
    if (_flipHand) _view->FlipPointer();

    auto interaction = ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get();
    // The same test guards the unlock below and the list does not change in between, so a lock is
    // always paired with its release on the way to the end.
    if (!buttons.empty()) interaction->SetActive(false);
    for (const auto& button : buttons) {
        _view->PointAt(button->GetTransform());
        // The pointer moves on only after this button's click. Clicks on later buttons made before
        // their turn are not counted.
        co_await button->OnClickAsync(token);
    }
    SendAnalytics();
    if (!buttons.empty()) interaction->SetActive(true);
    _cts->Cancel();
    Engine::Destroy(_view->GetSceneObject());
    Engine::Destroy(GetSceneObject());
}

void UITutorial::Dispose() {
    // The scene unloads mid-wait: end the wait with the component.
    if (_cts) _cts->Cancel();
    TutorialBase::Dispose();
}

void UITutorial::SendAnalytics() {
    if (!_sendAnalytics) return;
    // The lock is given back after this: a missing controller must not keep the field locked.
    Analytics::AnalyticsController::TrackIfPresent(Analytics::AnalyticsEvents::TutorCompleted, {});
}

}  // namespace Quorvel::Tutorial
