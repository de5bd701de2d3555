#pragma once
// The loader overlay: up from the start scene's first frame to the end of its hide at
// the first Started, then its object deactivates itself. It shows the loading word in
// the monospace tag with dots that grow one per _dotsDelay (word, one, two, three
// dots, then the bare word again), and holds the policy screen that the boot shows
// until the player accepts.
//
// The dots step in the loader's Update while its object is active: the frame's scaled
// delta time is added up, and the first frame at which the sum reaches _dotsDelay
// makes one step and drops the excess, so a long frame makes one step only. The word
// is read in the selected locale at each step, so a language change shows at the next.
//
// ShowPolicy: activates the policy screen and starts its show; a listener on the
// accept button starts the policy's hide at the next click and then removes itself,
// so calling ShowPolicy again never stacks listeners; the returned task completes at
// that same click (the listener runs first).
#include <string>

#include "engine/Localization/LocalizedString.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Abstract/View.h"

namespace Quorvel::UI::Overlays {

class LoaderOverlay : public Quorvel::Abstract::View {
public:
    static constexpr const char* MonospaceTag = "<mspace=.75em>";

    [[nodiscard]] Engine::Task<> ShowPolicy();

    // One frame of the dots' routine with the frame's delta time (seconds).
    void AnimateDots(float deltaTime);
    int DotCount() const { return _dots; }

    Engine::Text* LoadingText() const { return _text.Get(); }
    Quorvel::Abstract::View* Policy() const { return _policy.Get(); }
    Engine::Button* AcceptButton() const { return _acceptButton.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void Update() override;
    Engine::Task<> OnHidden() override;

private:
    std::string LoadingWord() const;

    Engine::Ref<Quorvel::Abstract::View> _policy;
    Engine::Ref<Engine::Button> _acceptButton;
    Engine::Ref<Engine::Text> _text;
    Engine::LocalizedString _localizedText;
    float _dotsDelay = 0.3f;
    float _elapsed = 0;
    int _dots = 0;
};

}  // namespace Quorvel::UI::Overlays
