#pragma once
// GameplayView: the in-level screen over the field. It shows the level caption, plays
// the level's intro, fades and enables the booster strip, shows the speed-up button
// once the level is passed and, on a level whose all-cells goal is on, a tip when open
// cells stay empty. The goals tab, the timer display and the booster buttons are
// components of their own on it; the booster buttons go into the strip (_boosters).
//
// The caption is the saved "DisplayedLevel" in a format of the player's language
// (_localizedFormat; _format, "{0}\nLvl", when that is empty), written again at every
// change of language.
//
// When created it registers itself in the view registry under its own type, so that
// the hint can place the mascot on it. The pause, defeat and victory screens Hide it
// (which makes it non-interactive at once) and the pause screen Shows it again.
//
// The intro runs on a level with a timer or with animal goals. From the screen's first
// frame: 0.5 s, then the plates rise from below the screen to y 107, drop to -25, settle
// at 0, rest, hop to 54 and slide out below again (each move scaled by
// _durationMultiplier, the lead-in not); then the plates go, the intro's input lock is
// given back, the countdown starts and the booster strip fades in over 0.25 s, usable
// once the fade ends. The lock is taken at the level's first Started (which clears the
// locks taken before it). The intro's sequence follows the pause flag. On other levels
// no intro runs and the strip is there from the first frame.
//
// Lifetimes: every tween, sequence, wait and per-frame loop belongs to this screen and
// ends with it; the intro's sequence is killed when the screen is destroyed, so an intro
// cut short by a restart neither gives back a lock nor starts the next level's
// countdown. Subscriptions end when the screen is destroyed.
//
// Phases: Awake registers; Start (the first frame) subscribes and starts the intro;
// tweens advance in the tween phase, the waits and fades in the wait update point.
#include <memory>
#include <string>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Sequence.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/View.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine
namespace Quorvel::Field {
class FieldAnimals;
class FieldView;
class FieldViewModel;
}  // namespace Quorvel::Field
namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime
namespace Quorvel::GameRuntime::Abstract {
class IPauseService;
}
namespace Quorvel::Input::Abstract {
class IInteractionService;
}
namespace Quorvel::LevelTimer::Abstract {
class ILevelTimerService;
}
namespace Quorvel::Save::Abstract {
class ISaveService;
}
namespace Quorvel::UI::Abstract {
class IUIService;
}

namespace Quorvel::UI::Gameplay {

class ColorGoalView;

class GameplayView : public Quorvel::Abstract::View {
public:
    template <class T>
    using Provider = Quorvel::Abstract::BaseProvider<T>;

    GameplayView();
    ~GameplayView() override;

    Engine::Task<> Hide() override;
    // The speed-up button's click: the animals run faster and the button fades out.
    // Later clicks do nothing.
    void SpeedUp();

    // The booster strip, where the booster buttons go.
    Engine::CanvasGroup* Boosters() const { return _boosters.Get(); }
    Engine::CanvasGroup* ScreenGroup() const { return _screenGroup.Get(); }
    Engine::RectTransform* Plates() const { return _plates.Get(); }
    Engine::Button* SpeedUpButton() const { return _speedUpButton.Get(); }
    Engine::CanvasGroup* SpeedUpImage() const { return _speedUpImage.Get(); }
    Engine::CanvasGroup* AllCellsTip() const { return _allCellsTip.Get(); }
    Engine::Text* Label() const { return _label.Get(); }
    // The plates' y while out of view below the screen (set when the intro starts).
    float HiddenPlatesY() const { return _hiddenPlatesY; }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    Engine::Task<> OnShown() override;

private:
    void SetLevelName();
    void ShowPlates();
    void InitAnimalGoalsPlate();
    void EndIntro();
    void DisplayTip();
    Engine::Task<> ProcessEndingSequence();
    Engine::Task<> FadeSpeedUpButton(float from, float to, Engine::CancellationToken token);
    Engine::Task<> FadeOutSpeedUpButton(float from);

    GameRuntime::LevelState* _levelState = nullptr;
    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    Provider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    Provider<UI::Abstract::IUIService>* _uiProvider = nullptr;
    Provider<Input::Abstract::IInteractionService>* _interactionProvider = nullptr;
    Provider<LevelTimer::Abstract::ILevelTimerService>* _timerProvider = nullptr;
    Provider<GameRuntime::Abstract::IPauseService>* _pauseProvider = nullptr;

    Engine::Ref<Engine::CanvasGroup> _screenGroup;
    Engine::Ref<Field::FieldView> _fieldView;
    Engine::Ref<Field::FieldViewModel> _fieldViewModel;
    Engine::Ref<Engine::CanvasGroup> _boosters;

    Engine::Ref<Engine::Button> _speedUpButton;
    Engine::Ref<Engine::CanvasGroup> _speedUpImage;
    float _speedUpAppearDelay = 1;

    Engine::Ref<Engine::Text> _label;
    std::string _format = "{0}\nLvl";
    // The caption's format in the player's language; `_format` when empty.
    Engine::LocalizedString _localizedFormat;

    Engine::Ref<Engine::CanvasGroup> _allCellsTip;
    int _cellPingsBeforeTip = 3;
    float _stayTime = 2;

    Engine::Ref<Engine::RectTransform> _plates;
    Engine::Ref<Engine::SceneObject> _timePlate;
    Engine::Ref<Engine::SceneObject> _animalGoalPlate;
    Engine::Ref<ColorGoalView> _colorGoalView;
    float _durationMultiplier = 1;

    std::weak_ptr<Field::FieldAnimals> _fieldAnimals;

    Engine::Sequence _intro;
    Engine::Sequence _tip;
    float _hiddenPlatesY = 0;
    // The running fade-in of the speed-up button, cut by a click.
    std::shared_ptr<Engine::CancellationTokenSource> _speedUpFade;
    bool _spedUp = false;
};

}  // namespace Quorvel::UI::Gameplay
