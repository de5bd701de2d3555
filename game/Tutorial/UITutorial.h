#pragma once
// The button tutorial: centres the view's text, locks touch input on the field and
// points the view's pointer at each button of the view's list whose tag matches its
// own (letter case ignored, in list order; an entry listed twice is pointed at
// twice), waiting for a click on each. After the last click it sends
// "tutorCompleted" (when asked to), unlocks input and destroys the view and itself.
// The clicked button does its usual work: the wait is one more listener. A listed
// button that is not active in the scene (a booster button hidden because its booster
// is locked) is skipped with a logged warning; with no button left the tutorial ends
// at once without locking input.
//
// The lock is taken at the update point where the wait for the view ends, after the
// level's Started has been handled in full, so the clearing of the locks at Started
// never removes it. The tutorial does not watch the level status.
//
// Destruction (its scene unloads mid-wait) cancels the wait, so no continuation
// outlives the component; nothing is sent and the lock it holds is cleared by the
// next level's Started.
//
// Tags compare by ASCII upper case, character by character: tags are editor names.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/CancellationToken.h"
#include "engine/Localization/LocalizedString.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Tutorial/Abstract/TutorialBase.h"

namespace Engine {
class Button;
}
namespace Quorvel::Input::Abstract {
class IInteractionService;
}

namespace Quorvel::Tutorial {

class UITutorial : public Abstract::TutorialBase {
public:
    UITutorial();
    ~UITutorial() override;

    void SetView(UI::Gameplay::TutorialView& view) override;
    Engine::Task<> Run() override;
    void Dispose() override;

    // Sends "tutorCompleted" when _sendAnalytics is set.
    void SendAnalytics();

    static bool TagsMatch(std::string_view a, std::string_view b);

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::LocalizedString _localizedText;
    std::string _targetElementsTag;
    bool _flipHand = false;
    Quorvel::Abstract::BaseProvider<Input::Abstract::IInteractionService>* _interactionProvider = nullptr;
    bool _sendAnalytics = false;

    Engine::Ref<UI::Gameplay::TutorialView> _view;
    std::unique_ptr<Engine::CancellationTokenSource> _cts;
};

}  // namespace Quorvel::Tutorial
