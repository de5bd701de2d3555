/*
 * Animates the loading text and runs the policy prompt. Update feeds frame time to AnimateDots,
 * which rebuilds the whole text at each step from _dots and the current word. ShowPolicy works
 * independently of that and shares no state with it.
 */
#include "game/UI/Overlays/LoaderOverlay.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Overlays::LoaderOverlay)

namespace Quorvel::UI::Overlays {

void LoaderOverlay::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_policy", _policy);
    f.Field("_acceptButton", _acceptButton);
    f.Field("_text", _text);
    f.Field("_localizedText", _localizedText);
    f.Field("_dotsDelay", _dotsDelay);
}

std::string LoaderOverlay::LoadingWord() const { return _localizedText.GetLocalizedString(); }

void LoaderOverlay::Awake() {
    // Sets the bare word at once, so the text is right before the first dot step.
    if (Engine::Text* text = _text.Get()) text->SetText(std::string(MonospaceTag) + LoadingWord());
}

void LoaderOverlay::Update() { AnimateDots(Engine::Time::DeltaTime()); }

void LoaderOverlay::AnimateDots(float deltaTime) {
    _elapsed += deltaTime;
    if (_elapsed < _dotsDelay) return;
    _elapsed = 0;
    // Runs 0, 1, 2, 3 and back to 0.
    _dots = _dots < 3 ? _dots + 1 : 0;
    // As many spaces go in front as dots behind, so the word stays in the middle of the string: at
    // 2 it is two spaces, the word, two dots.
    if (Engine::Text* text = _text.Get())
        text->SetText(std::string(MonospaceTag) + std::string(_dots, ' ') + LoadingWord() + std::string(_dots, '.'));
}

Engine::Task<> LoaderOverlay::ShowPolicy() {
    Quorvel::Abstract::View* policy = _policy.Get();
    Engine::Button* button = _acceptButton.Get();
    if (!policy) throw std::logic_error("LoaderOverlay \"" + GetSceneObject().Name() + "\": _policy is not set");
    if (!button) throw std::logic_error("LoaderOverlay \"" + GetSceneObject().Name() + "\": _acceptButton is not set");

    policy->GetSceneObject().SetActive(true);
    policy->Show().Forget();

    // The listener needs its own id to remove itself, but the id exists only once AddListener has
    // returned. The shared optional is captured empty and filled afterwards, so the callback sees
    // the id at click time.
    auto listener = std::make_shared<std::optional<Engine::Button::ListenerId>>();
    *listener = button->AddListener([listener, policyRef = Engine::Ref<Quorvel::Abstract::View>(policy),
                                     buttonRef = Engine::Ref<Engine::Button>(button)] {
        if (Engine::Button* b = buttonRef.Get(); b && *listener) b->RemoveListener(**listener);
        listener->reset();
        if (Quorvel::Abstract::View* p = policyRef.Get()) p->Hide().Forget();
    });
    // The destroy token ends this wait if the loader goes before the player clicks.
    co_await button->OnClickAsync(DestroyCancellationToken());
}

Engine::Task<> LoaderOverlay::OnHidden() {
    GetSceneObject().SetActive(false);
    co_return;
}

}  // namespace Quorvel::UI::Overlays
