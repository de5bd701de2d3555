/*
 * Opens the defeat screen when the level fails and restarts the level once the screen has closed.
 * Start wires the two triggers: the Failed status calls Show and the restart button calls Hide.
 * Hide keeps the running music fade in _musicReturn, and OnHidden awaits it before it asks for the
 * restart. The _restarting flag, which is set in Hide and not cleared here, shuts out both a
 * second Hide and a later Show.
 */
#include "game/UI/Gameplay/DefeatView.h"
#include "game/Abstract/Require.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/UI/Button.h"
#include "game/Audio/Abstract/IAudioService.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/PugView.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::DefeatView)

namespace Quorvel::UI::Gameplay {

using GameRuntime::LevelStatus;

void DefeatView::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_levelState", _levelState);
    f.Field("_progress", _progress);
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_audioProvider", _audioProvider);
    f.Field("_menuPanel", _menuPanel);
    f.Field("_restartBtn", _restartBtn);
    f.Field("_pug", _pug);
    f.Field("_audioSource", _audioSource);
    f.Field("_gameplayUi", _gameplayUi);
    f.Field("_fadeInDuration", _fadeInDuration);
    f.Field("_fadeOutDuration", _fadeOutDuration);
}

void DefeatView::Start() {
    Engine::Ref<DefeatView> self(this);
    if (auto* button = _restartBtn.Get())
        button->AddListener([self] {
            if (auto* me = self.Get()) me->Hide().Forget();
        });
    Engine::AddTo(::Quorvel::Abstract::Require(_levelState, "_levelState")->State().AsObservable().Subscribe([self](const LevelStatus& status) {
        if (auto* me = self.Get(); me && status == LevelStatus::Failed) me->Show().Forget();
    }),
                  *this);
}

Engine::Task<> DefeatView::Show() {
    // A Failed that comes while the screen hides for its restart (the console's win
    // and then lose) would cancel the hide and with it the restart.
    if (_restarting) co_return;
    PlayAudio();
    if (_menuPanel) _menuPanel->SetActive(true);
    if (auto* ui = _gameplayUi.Get()) ui->Hide().Forget();
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->ShowBackground();
    if (auto* pug = _pug.Get()) pug->PlayAbductionAnimation();
    co_await View::Show();
}

Engine::Task<> DefeatView::Hide() {
    // A second click stops here; otherwise it would overwrite _musicReturn while the first fade is
    // still running.
    if (_restarting) co_return;
    // Set before anything is awaited, so a Show or Hide that arrives during the fade already sees
    // it.
    _restarting = true;
    // Stored before the base hide begins, because OnHidden awaits this member at the end of that
    // hide.
    _musicReturn = StopAudio();
    co_await View::Hide();
}

Engine::Task<> DefeatView::OnHidden() {
    co_await _musicReturn;
    ::Quorvel::Abstract::Require(_progress, "_progress")->Restart();
}

void DefeatView::PlayAudio() {
    // The track is optional, but the audio provider is required: the cross-fade is asked for even
    // when there is no source to play.
    if (auto* source = _audioSource.Get()) source->Play();
    ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get()->CrossFadeOverlay(_fadeInDuration, DestroyCancellationToken()).Forget();
}

Engine::Task<> DefeatView::StopAudio() {
    co_await ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get()->CrossFadeBgm(_fadeOutDuration, DestroyCancellationToken());
    // Stopped only after the cross-fade, so the track is not cut off while still audible. The
    // source is looked up after the wait, as it may have gone in the meantime.
    if (auto* source = _audioSource.Get()) source->Stop();
}

}  // namespace Quorvel::UI::Gameplay
