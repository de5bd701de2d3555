/*
 * Runs the in-level screen from its intro to the pass. Start wires the subscriptions and then
 * either shows the booster strip at once or calls ShowPlates, whose sequence _intro slides the
 * goal plates through and finishes in EndIntro. The intro takes the input lock at Started, and
 * EndIntro gives it back and starts the countdown. At the pass, ProcessEndingSequence fades in the
 * speed-up button, and SpeedUp cuts that fade through _speedUpFade when the click comes early.
 * Sequences and fades are kept in members so that OnDestroy can stop them.
 */
#include "game/UI/Gameplay/GameplayView.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Rx/AddTo.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "engine/Text/CompositeFormat.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITweens.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldAnimals.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/Abstract/IInteractionService.h"
#include "game/LevelTimer/Abstract/ILevelTimerService.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/UI/Abstract/IUIService.h"
#include "game/UI/Gameplay/ColorGoalView.h"
#include "game/UI/Gameplay/ColorGoalViewModel.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::GameplayView)

namespace Quorvel::UI::Gameplay {

using GameRuntime::LevelStatus;

namespace {
// These times are in seconds and are not scaled by _durationMultiplier, which stretches only the
// plates' own moves.
constexpr double PlatesLeadIn = 0.5;
constexpr double BoostersFadeIn = 0.25;
constexpr double BoostersFadeOut = 0.3;
constexpr float SpeedUpFadeTime = 0.5f;
constexpr double TipDelay = 0.8;
constexpr double TipFade = 1;

// Turns a null field into an exception that names it, and returns a reference so that calls can be
// chained on the result.
template <class T>
T& Required(T* value, const char* field) {
    if (!value) throw std::logic_error(std::string("GameplayView: ") + field + " is not set");
    return *value;
}
}  // namespace

GameplayView::GameplayView() = default;
GameplayView::~GameplayView() = default;

void GameplayView::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_levelState", _levelState);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_saveProvider", _saveProvider);
    f.Field("_uiProvider", _uiProvider);
    f.Field("_interactionProvider", _interactionProvider);
    f.Field("_timerProvider", _timerProvider);
    f.Field("_pauseProvider", _pauseProvider);
    f.Field("_screenGroup", _screenGroup);
    f.Field("_fieldView", _fieldView);
    f.Field("_fieldViewModel", _fieldViewModel);
    f.Field("_boosters", _boosters);
    f.Field("_speedUpButton", _speedUpButton);
    f.Field("_speedUpImage", _speedUpImage);
    f.Field("_speedUpAppearDelay", _speedUpAppearDelay);
    f.Field("_label", _label);
    f.Field("_format", _format);
    f.Field("_localizedFormat", _localizedFormat);
    f.Field("_allCellsTip", _allCellsTip);
    f.Field("_cellPingsBeforeTip", _cellPingsBeforeTip);
    f.Field("_stayTime", _stayTime);
    f.Field("_plates", _plates);
    f.Field("_timePlate", _timePlate);
    f.Field("_animalGoalPlate", _animalGoalPlate);
    f.Field("_colorGoalView", _colorGoalView);
    f.Field("_durationMultiplier", _durationMultiplier);
}

// Stored under typeid(GameplayView), the key that GetView<GameplayView> looks up.
void GameplayView::Awake() { Required(_uiProvider, "_uiProvider").Get()->RegisterView<GameplayView>(*this); }

Engine::Task<> GameplayView::Hide() {
    // Input goes off before the hide starts, so no button of the group takes a click while the
    // screen is leaving. OnShown turns it on again.
    if (auto* group = _screenGroup.Get()) group->SetInteractable(false);
    co_await View::Hide();
}

Engine::Task<> GameplayView::OnShown() {
    if (auto* group = _screenGroup.Get()) group->SetInteractable(true);
    co_return;
}

void GameplayView::Start() {
    auto& levelState = Required(_levelState, "_levelState");
    auto& button = Required(_speedUpButton.Get(), "_speedUpButton");
    auto& boosters = Required(_boosters.Get(), "_boosters");
    Engine::Ref<GameplayView> self(this);

    // 1. The speed-up button waits for the pass.
    button.GetSceneObject().SetActive(false);
    button.AddListener([self] {
        if (auto* me = self.Get()) me->SpeedUp();
    });

    // 2.-4. The level's end: the speed-up button later, the booster strip at once.
    Engine::AddTo(levelState.State().Subscribe([this](const LevelStatus& status) {
                      if (status == LevelStatus::Passed) ProcessEndingSequence().Forget();
                  }),
                  *this);
    // With the animals done there is nothing left to speed up, so the button stays visible but
    // takes no more clicks.
    Engine::AddTo(levelState.AnimalsFinishedRunning().Subscribe([self](const Engine::Unit&) {
                      if (auto* me = self.Get())
                          if (auto* b = me->_speedUpButton.Get()) b->SetInteractable(false);
                  }),
                  *this);
    Engine::Ref<Engine::CanvasGroup> strip(&boosters);
    Engine::AddTo(levelState.State().Subscribe([strip](const LevelStatus& status) {
                      if (status != LevelStatus::Passed && status != LevelStatus::Failed) return;
                      if (auto* group = strip.Get()) {
                          // Switched off at once rather than after the fade, so a click during the
                          // 0.3 seconds of fading spends no booster.
                          group->SetInteractable(false);
                          Engine::Tweens::Fade(*group, 0.f, BoostersFadeOut);
                      }
                  }),
                  *this);

    // 5.-6. The caption follows a change of language made on the pause screen.
    SetLevelName();
    Engine::AddTo(Engine::LocalizationSettings::Current().SelectedLocaleChanged().Subscribe(
                      [self](const Engine::Locale&) {
                          if (auto* me = self.Get()) me->SetLevelName();
                      }),
                  *this);
    // SpeedUp has to lock this pointer before use, so the screen does not keep the animals alive.
    _fieldAnimals = Required(_fieldView.Get(), "_fieldView").Animals();

    // 7. The intro, or the strip at once.
    const auto& level = Required(Required(_currentLevel, "_currentLevel").Level(), "the current level");
    // Either goal is enough for the intro. A level with neither never reaches EndIntro, so this
    // screen takes no lock and starts no countdown for it.
    if (level.UseTimer() || level.UseAnimalsGoals()) {
        ShowPlates();
    } else {
        if (auto* plates = _plates.Get()) plates->GetSceneObject().SetActive(false);
        boosters.SetAlpha(1);
        boosters.SetInteractable(true);
    }

    // 8. A tip after every group of empty-cell pings, counted over the whole level. It
    // asks for every cell, so only a level that wants them all shows it; elsewhere the
    // pings go on without it.
    auto& presenter = Required(_fieldViewModel.Get(), "_fieldViewModel");
    if (level.UseAllCellsGoal())
        Engine::AddTo(presenter.UnusedCellsRemain()
                          .Buffer(std::max(_cellPingsBeforeTip, 1))
                          .Subscribe([this](const std::vector<std::vector<Engine::Vector2Int>>&) { DisplayTip(); }),
                      *this);
}

void GameplayView::OnDestroy() {
    // The intro must not end for a screen that is gone: its lock and countdown belong
    // to the next level's screen.
    _intro.Kill();
    _tip.Kill();
    if (_speedUpFade) _speedUpFade->Cancel();
    View::OnDestroy();
}

void GameplayView::SetLevelName() {
    auto* label = _label.Get();
    if (!label) return;
    // Read again at each call, so a change of language also picks up the number saved by then.
    const int displayed = Required(_saveProvider, "_saveProvider").Get()->Read<int>("DisplayedLevel", 0);
    // The localized format wins when one is set. A format of "Level {0}" and a saved 7 give "Level
    // 7".
    const std::string format = _localizedFormat.IsEmpty() ? _format : _localizedFormat.GetLocalizedString();
    label->SetText(Engine::CompositeFormat::Format(format, {displayed}));
}

void GameplayView::ShowPlates() {
    // Start has already checked _currentLevel, its level and _boosters, which is why they are
    // dereferenced here without a test.
    const auto& level = *_currentLevel->Level();
    auto& plates = Required(_plates.Get(), "_plates");
    if (auto* plate = _timePlate.Get()) plate->SetActive(level.UseTimer());
    if (auto* plate = _animalGoalPlate.Get()) plate->SetActive(level.UseAnimalsGoals());
    if (level.UseAnimalsGoals()) InitAnimalGoalsPlate();

    auto* screen = GetComponent<Engine::RectTransform>();
    const float screenHeight = screen ? screen->Size().y : 0.f;
    // Half the screen plus half the plates puts them just below the lower edge when anchor and
    // pivot are centred: a height of 1920 and plates of 400 give -960 - 200 = -1160.
    _hiddenPlatesY = -0.5f * screenHeight - 0.5f * plates.Size().y;
    // Moved out of sight before being activated, so the plates do not flash at their resting
    // place.
    plates.SetAnchoredPosition({0, _hiddenPlatesY});
    plates.GetSceneObject().SetActive(true);

    const double m = _durationMultiplier;
    Engine::Ref<GameplayView> self(this);
    auto move = [&plates](float y, double seconds) { return Engine::Tweens::AnchorPos(plates, {0, y}, seconds); };
    _intro = Engine::Tweens::CreateSequence();
    // The plates overshoot to 107, dip to -25 and settle at 0, then rise to 54 before dropping
    // out. The scaled steps add up to 1.5, so EndIntro comes after 0.5 + 1.5 * m seconds: 2 for a
    // multiplier of 1 and 3.5 for 2.
    _intro.AppendInterval(PlatesLeadIn)
        .Append(move(107, 0.29 * m))
        .Append(move(-25, 0.12 * m))
        .Append(move(0, 0.12 * m))
        .AppendInterval(0.48 * m)
        .Append(move(54, 0.1 * m))
        .Append(move(_hiddenPlatesY, 0.39 * m))
        .AppendCallback([self] {
            // Comes before the strip's fade, so play begins while the boosters are still
            // appearing.
            if (auto* me = self.Get()) me->EndIntro();
        })
        .Append(Engine::Tweens::Fade(*_boosters, 1.f, BoostersFadeIn))
        .AppendCallback([self] {
            // The strip takes clicks only once it is fully opaque, 0.25 seconds after EndIntro.
            if (auto* me = self.Get())
                if (auto* boosters = me->_boosters.Get()) boosters->SetInteractable(true);
        });
    _intro.SetTarget(*this);

    // The pause flag hands its value at once, so the sequence plays from this frame.
    Engine::AddTo(Required(_pauseProvider, "_pauseProvider").Get()->IsPaused().Subscribe([this](const bool& paused) {
                      if (paused)
                          _intro.Pause();
                      else
                          _intro.Play();
                  }),
                  *this);
    // Started clears the locks taken before it, so the intro's lock is taken at Started.
    auto interaction = Required(_interactionProvider, "_interactionProvider").Get();
    auto pause = ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get();
    // Take(1) keeps one lock to one EndIntro. A second Started would lock the field again with no
    // intro left to unlock it.
    Engine::AddTo(_levelState->State()
                      .AsObservable()
                      .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                      .Take(1)
                      .Subscribe([this, interaction, pause](const LevelStatus&) {
                          interaction->SetActive(false);
                          // If the game is paused at this moment, the pause subscription above
                          // plays the sequence when the pause ends.
                          if (!pause->IsPaused().Value()) _intro.Play();
                      }),
                  *this);
}

void GameplayView::InitAnimalGoalsPlate() {
    auto* prototype = _colorGoalView.Get();
    if (!prototype) return;
    for (const auto& levelAnimal : _currentLevel->Level()->Animals()) {
        if (!levelAnimal.HasGoal()) continue;
        // The copy gets the template's own parent and so sits beside it among the plates.
        auto* copy = Engine::Instantiate(*prototype, prototype->GetSceneObject().Parent());
        if (!copy) throw std::runtime_error("GameplayView: the colour goal template could not be copied");
        // The plate shows each goal as it starts; the model is not kept.
        auto model = std::make_shared<ColorGoalViewModel>();
        // Bound before SetGoal, so the view is already attached when the model gets its numbers.
        // SetGoal finishes with SetValue(0), so each counter starts at zero against its goal.
        copy->BindViewModel(model);
        if (auto* image = copy->ColorImage()) image->SetColor(levelAnimal.Animal->Color());
        model->SetGoal(levelAnimal.Goal);
    }
    // The template stands for no animal, so it is hidden even when no copy was made.
    prototype->GetSceneObject().SetActive(false);
}

void GameplayView::EndIntro() {
    if (auto* plates = _plates.Get()) plates->GetSceneObject().SetActive(false);
    ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get()->SetActive(true);
    // The countdown starts in the same step that unlocks the field, so the intro costs the player
    // no time. The call is also made on a level that shows the intro for its animal goals alone.
    Required(_timerProvider, "_timerProvider").Get()->StartTimer();
}

void GameplayView::DisplayTip() {
    auto* tip = _allCellsTip.Get();
    if (!tip) return;
    // A tip still on show is stopped first. Otherwise its old fade-out would compete for the
    // alpha, and its last callback would hide the new tip.
    _tip.Kill();
    Engine::Tweens::KillTarget(tip);
    tip->SetAlpha(0);
    tip->GetSceneObject().SetActive(true);
    Engine::Ref<Engine::CanvasGroup> target(tip);
    _tip = Engine::Tweens::CreateSequence();
    // With a _stayTime of 2 the tip starts to appear at 0.8 seconds, is opaque from 1.8 to 3.8 and
    // is hidden at 4.8.
    _tip.AppendInterval(TipDelay)
        .Append(Engine::Tweens::Fade(*tip, 1.f, TipFade))
        .AppendInterval(_stayTime)
        .Append(Engine::Tweens::Fade(*tip, 0.f, TipFade))
        .AppendCallback([target] {
            if (auto* group = target.Get()) group->GetSceneObject().SetActive(false);
        });
    _tip.SetTarget(*tip);
}

Engine::Task<> GameplayView::ProcessEndingSequence() {
    co_await Engine::Delay(Engine::SecondsToMilliseconds(_speedUpAppearDelay), DestroyCancellationToken());
    // Looked up only after the delay, since the button may have been destroyed while it ran.
    auto* button = _speedUpButton.Get();
    if (!button) co_return;
    button->GetSceneObject().SetActive(true);
    if (_speedUpFade) _speedUpFade->Cancel();
    // Linked to the destroy token, so the fade-in ends either with the component or when SpeedUp
    // cancels it. It is stored before the fade starts so that a click can reach it from the first
    // frame.
    _speedUpFade = Engine::CancellationTokenSource::CreateLinked(DestroyCancellationToken(), {});
    co_await FadeSpeedUpButton(0, 1, _speedUpFade->Token());
}

void GameplayView::SpeedUp() {
    // The first click alone acts: a second fade-out would write the alpha in turn
    // with the first and hide the button early.
    if (_spedUp) return;
    _spedUp = true;
    // If the animals no longer exist the lock gives null, and the click only fades the button out.
    if (auto animals = _fieldAnimals.lock()) animals->SpeedUp();
    // The click cuts a fade-in still running, so the two never write in turn.
    if (_speedUpFade) _speedUpFade->Cancel();
    auto* image = _speedUpImage.Get();
    // Starts from the alpha the button has now: a click at 0.4 fades from 0.4 to 0 without a jump.
    // With no image it assumes 1.
    FadeOutSpeedUpButton(image ? image->Alpha() : 1.f).Forget();
}

Engine::Task<> GameplayView::FadeOutSpeedUpButton(float from) {
    // Takes the destroy token and not the one of _speedUpFade, which SpeedUp has just cancelled.
    co_await FadeSpeedUpButton(from, 0, DestroyCancellationToken());
    if (auto* image = _speedUpImage.Get()) image->GetSceneObject().SetActive(false);
}

// Shared by both directions: it moves the alpha linearly from one value to the other, one step per
// frame. From 0 to 1, an elapsed i of 0.25 gives 0.5.
Engine::Task<> GameplayView::FadeSpeedUpButton(float from, float to, Engine::CancellationToken token) {
    float i = 0;
    while (true) {
        if (auto* image = _speedUpImage.Get()) image->SetAlpha(from + std::clamp(i / SpeedUpFadeTime, 0.f, 1.f) * (to - from));
        // Tested after the write, so the end value is set exactly even when a long frame
        // overshoots: an i of 0.52 is clamped to 1 and written before the fade returns.
        if (i >= SpeedUpFadeTime) co_return;
        co_await Engine::NextFrame(token);
        i += Engine::Time::DeltaTime();
    }
}

}  // namespace Quorvel::UI::Gameplay
