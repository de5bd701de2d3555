#include "game/Input/InteractionService.h"

#include <algorithm>
#include <stdexcept>

#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/LevelState.h"

namespace Quorvel::Input {

using GameRuntime::LevelStatus;

InteractionService::InteractionService(std::shared_ptr<PositionPicker> positionPicker,
                                       std::shared_ptr<CellHover> cellHover,
                                       GameRuntime::LevelState& levelState)
    : _picker(std::move(positionPicker)), _hover(std::move(cellHover)) {
    if (!_picker) throw std::invalid_argument("positionPicker");
    if (!_hover) throw std::invalid_argument("cellHover");
    _pickToken = _picker->PickEvent().Attach([this](Engine::Vector2Int pos) { HandlePick(pos); });

    // The status hands over its current value at once, so a service made while a
    // level is Started begins unlocked and one made at any other status with one lock.
    auto& status = levelState.State();
    Extensions::AddTo(status.AsObservable()
                          .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                          .Subscribe([this](const LevelStatus&) { _lockCount = 0; }),
                      *this);
    Extensions::AddTo(status.AsObservable()
                          .Where([](const LevelStatus& s) { return s != LevelStatus::Started; })
                          .Subscribe([this](const LevelStatus&) { SetActive(false); }),
                      *this);
}

InteractionService::~InteractionService() {
    // The pair may outlive us (the touch reader, the hint): never leave a handler
    // pointing here.
    DetachPick();
    ResetInteraction();
    LifetimeDisposable().Dispose();
}

void InteractionService::SetActive(bool isActive) {
    _lockCount = std::max(0, _lockCount + (isActive ? -1 : 1));
}

bool InteractionService::IsInteracting(Engine::Vector2Int pos) const {
    if (IsLocked()) return false;
    const auto& pressed = _picker->Position();
    if (!pressed) return false;
    const auto& hover = _hover->HoverPosition();
    return hover ? *hover == pos : *pressed == pos;
}

void InteractionService::ResetInteraction() {
    _hasInteraction = false;
    if (_hoverToken) _hover->PositionChanged().Detach(*_hoverToken);
    _hoverToken.reset();
    if (_releaseToken) _picker->ReleaseEvent().Detach(*_releaseToken);
    _releaseToken.reset();
}

void InteractionService::Dispose() {
    DetachPick();
    Lifetime::Dispose();
}

void InteractionService::DetachPick() {
    if (_pickToken) _picker->PickEvent().Detach(*_pickToken);
    _pickToken.reset();
}

void InteractionService::HandlePick(Engine::Vector2Int pos) {
    if (IsLocked()) return;
    ResetInteraction();
    _hoverToken = _hover->PositionChanged().Attach([this] { HandleHoverChanged(); });
    _releaseToken = _picker->ReleaseEvent().Attach([this](Engine::Vector2Int p) { HandleRelease(p); });
    _interactionStarted.Fire(pos);
}

void InteractionService::HandleHoverChanged() {
    if (IsLocked()) return;
    if (!_picker->Position()) {
        if (_hoverToken) _hover->PositionChanged().Detach(*_hoverToken);
        _hoverToken.reset();
        return;
    }
    const auto hover = _hover->HoverPosition();
    if (!hover) return;
    _hasInteraction = true;
    _interactionContinues.Fire(*hover);
}

void InteractionService::HandleRelease(Engine::Vector2Int pos) {
    if (IsLocked()) return;
    const bool hadInteractions = _hasInteraction;
    ResetInteraction();
    _interactionFinished.Fire(pos, hadInteractions);
}

}  // namespace Quorvel::Input
