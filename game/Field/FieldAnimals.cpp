/*
 * Places the level's animals, answers cells added to their paths and walks the animals home once
 * the level is passed. Init subscribes and spawns; the Passed status starts GoHome, which builds a
 * table of the cells each animal has left, starts one walk per row and signals _runningComplete
 * after the walks. The walks share the table, the speed multiplier and the pause flag, and each
 * removes its own row at its end, which tells the emoji interval who is still running. Views are
 * held as Refs because an animal or the scene can go away during a wait.
 */
#include "game/Field/FieldAnimals.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/SpriteTweens.h"
#include "engine/Rx/Observables.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
#include "engine/Tweens/Tweens.h"
#include "game/Data/Configs/EmojiPool.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/Field/AnimalView.h"
#include "game/Field/FieldHomes.h"
#include "game/Field/FieldViewModel.h"
#include "game/Field/HomeView.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"

namespace Quorvel::Field {

using Engine::Vector2Int;
using Engine::Vector3;

// Squared length; the limits it is compared with below are squared too.
inline float Sqr(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

FieldAnimals::FieldAnimals(GameRuntime::LevelState* levelState, GameRuntime::CurrentLevel* currentLevel,
                           std::shared_ptr<Abstract::IPositionService> positionService,
                           Data::Configs::EmojiPool* emojiPool, Engine::Ref<FieldViewModel> fieldViewModel,
                           Engine::Transform& parentTransform, std::shared_ptr<FieldHomes> fieldHomes,
                           const Settings& settings, std::shared_ptr<GameRuntime::Abstract::IPauseService> pauseService)
    : _levelState(levelState),
      _currentLevel(currentLevel),
      _positionService(std::move(positionService)),
      _emojiPool(emojiPool),
      _fieldViewModel(fieldViewModel),
      _parentTransform(&parentTransform.GetSceneObject()),
      _fieldHomes(std::move(fieldHomes)),
      _moveSpeed(settings.MoveSpeed),
      _animalVerticalOffset(settings.VerticalOffset),
      _emojiCooldown(settings.EmojiCooldown),
      _emojiDelayRange(settings.EmojiDelayRange),
      _speedUpRate(settings.SpeedUpRate),
      _teleportationTime(settings.TeleportationTime),
      _pauseService(std::move(pauseService)) {
    // Hands over the end-of-run signal at construction, before Init can subscribe to the status
    // that starts a run.
    _levelState->SubscribeOnFinalSequenceEnd(_runningComplete.AsObservable());
}

void FieldAnimals::Init(float cellSize) {
    _cellSize = cellSize;
    Extensions::AddTo(_levelState->CellAddedToPath().Subscribe([this](const CellAddedEventArgs& e) {
        Ping(e.CellPosition(), e.IsFirst(), e.IsPathComplete());
    }),
                      *this);
    // The run is not awaited here; its end is reported through _runningComplete.
    Extensions::AddTo(_levelState->State()
                          .AsObservable()
                          .Where([](const GameRuntime::LevelStatus& s) { return s == GameRuntime::LevelStatus::Passed; })
                          .Subscribe([this](const GameRuntime::LevelStatus&) { GoHome().Forget(); }),
                      *this);
    if (_pauseService)
        Extensions::AddTo(_pauseService->IsPaused().Subscribe([this](const bool& paused) { _isPaused = paused; }), *this);
    SpawnAnimals();
}

void FieldAnimals::SpawnAnimals() {
    for (const auto& levelAnimal : _currentLevel->Level()->Animals()) {
        if (!levelAnimal.Animal || !levelAnimal.Animal->AnimalTemplate()) {
            // A kind without a template is logged and skipped, so one bad entry does not stop the
            // other kinds from spawning.
            Engine::Log::Error("FieldAnimals: a kind of level {} has no AnimalTemplate; its animals are not shown",
                               _currentLevel->Level()->Name());
            continue;
        }
        for (const auto cell : levelAnimal.AnimalPositions) {
            auto* view = Engine::Instantiate<AnimalView>(*levelAnimal.Animal->AnimalTemplate(), _parentTransform.Get());
            view->GetTransform().SetPosition(_positionService->GetPosition(cell) + Vector3(0, _animalVerticalOffset, 0));
            view->SetRandomAnimationOffset();
            // The key is the starting cell and does not change while the animal walks. _spawnOrder
            // keeps the order of creation beside the map.
            _animals[cell] = Engine::Ref<AnimalView>(view);
            _spawnOrder.push_back(cell);
        }
    }
}

AnimalView* FieldAnimals::GetAnimal(Vector2Int cell) const {
    auto it = _animals.find(cell);
    return it == _animals.end() ? nullptr : it->second.Get();
}

void FieldAnimals::Ping(Vector2Int pos, bool isFirst, bool isPathComplete) {
    auto* view = GetAnimal(pos);
    // A cell without an animal ends here, so the home sounds and pings only for cells that hold
    // one.
    if (!view) return;
    if (!view->HasEmoji()) {
        if (auto emoji = _emojiPool->GetRandomEmoji()) view->SetEmoji(*emoji);
    }
    view->Ping();
    auto* home = _fieldHomes->GetHome(view->Animal());
    if (!home) return;
    home->PlayAnimalSound();
    if (isFirst) home->Ping();
    if (isPathComplete) home->BigPing();
}

void FieldAnimals::DisplayEmotions(std::vector<Engine::Ref<AnimalView>>& animals) {
    const int count = static_cast<int>(animals.size());
    // Half the animals, rounded up: 5 give 3, 1 gives 1 and 0 gives 0.
    const int n = count / 2 + count % 2;
    for (int i = 0; i < n; ++i) {
        const int index = Engine::Random::Range(0, static_cast<int>(animals.size()));
        const float delay = Engine::Random::Range(_emojiDelayRange.x, _emojiDelayRange.y);
        auto animal = animals[static_cast<std::size_t>(index)];
        // Removing the pick keeps an animal from being drawn twice in one round. This empties part
        // of the caller's list, so callers pass a copy made for the purpose.
        animals.erase(animals.begin() + index);
        ShowEmojiLater(animal, delay).Forget();
    }
}

Engine::Task<> FieldAnimals::ShowEmojiLater(Engine::Ref<AnimalView> animal, float delay) {
    auto* view = animal.Get();
    if (!view) co_return;
    // Holds the pool by its asset (assets live for the whole run), never `this`.
    auto* pool = _emojiPool;
    co_await Engine::Delay(Engine::SecondsToMilliseconds(delay), view->DestroyCancellationToken());
    view = animal.Get();
    // The animal may have gone, or got an emoji from a ping, during the delay; an emoji already
    // shown is kept.
    if (!view || view->HasEmoji()) co_return;
    if (auto emoji = pool->GetRandomEmoji()) view->SetEmoji(*emoji);
}

void FieldAnimals::SpeedUp() {
    // Walks read the multiplier on every step, so those under way speed up at once; SetSpeed
    // passes the same factor to the views. A portal crossing keeps its _teleportationTime.
    _speedMultiplier = _speedUpRate;
    for (const auto cell : _spawnOrder)
        if (auto* view = GetAnimal(cell)) view->SetSpeed(_speedMultiplier);
}

// ---- the run home ----

Engine::Task<> FieldAnimals::GoHome() {
    // Keeps this object alive across the waits below.
    auto self = shared_from_this();
    auto table = std::make_shared<RunTable>();
    if (ParsePaths(*table)) co_await HandleGoingHome(table);
    // Also sent when there was nothing to walk, so a listener is not left waiting. A walk that
    // ends in an exception leaves through the co_await and skips it.
    _runningComplete.OnNext(Engine::Unit{});
}

bool FieldAnimals::ParsePaths(RunTable& table) const {
    auto* presenter = _fieldViewModel.Get();
    if (!presenter) return false;
    std::map<const Data::Entities::Animal*, std::vector<Vector2Int>> paths;
    for (const auto& [animal, cells] : presenter->GetAllPaths()) paths[animal] = cells;
    for (const auto& levelAnimal : _currentLevel->Level()->Animals()) {
        auto list = paths[levelAnimal.Animal];
        // One kind without a path calls off the whole run. Rows already added may stay in the
        // table, but GoHome does not use it then.
        if (list.empty()) return false;
        // Each walk must end at the home. With home H and animals A and B, a path drawn H, x, A,
        // y, B becomes B, y, A, x, H; B then gets all five cells and A only A, x, H.
        if (list.front() == levelAnimal.HomePosition) std::reverse(list.begin(), list.end());
        for (const auto cell : levelAnimal.AnimalPositions) {
            auto at = std::find(list.begin(), list.end(), cell);
            // Only a path declared complete by other means may miss an animal: that
            // animal stays where it is.
            if (at == list.end()) continue;
            std::vector<PathEntry> entries;
            for (auto it = at; it != list.end(); ++it)
                entries.emplace_back(*it, _positionService->GetPosition(*it) + Vector3(0, _animalVerticalOffset, 0));
            auto view = _animals.find(cell);
            if (view == _animals.end() || !view->second) continue;
            table.emplace_back(view->second, std::move(entries));
        }
    }
    return true;
}

Engine::Task<> FieldAnimals::HandleGoingHome(std::shared_ptr<RunTable> table) {
    for (auto& [animal, entries] : *table) {
        if (auto* view = animal.Get()) {
            view->StartRunning();
            view->ResetSize().Forget();
        }
    }
    {
        std::vector<Engine::Ref<AnimalView>> all;
        for (auto& [animal, entries] : *table) all.push_back(animal);
        DisplayEmotions(all);
    }
    auto interval = std::make_shared<Engine::Disposable>();
    // The interval holds only a weak pointer, so it does not keep this object alive by itself. The
    // shared handle lets the callback end its own subscription at the first tick that finds the
    // table empty.
    std::weak_ptr<FieldAnimals> weak = weak_from_this();
    *interval = Extensions::AddTo(Engine::Observables::Interval(_emojiCooldown).Subscribe([weak, table, interval](const long&) {
        auto self = weak.lock();
        if (!self) return;
        if (table->empty()) {
            if (*interval) (*interval)->Dispose();
            return;
        }
        std::vector<Engine::Ref<AnimalView>> still;
        for (auto& [animal, entries] : *table) still.push_back(animal);
        self->DisplayEmotions(still);
    }),
                                  *this);
    std::vector<Engine::Task<>> walks;
    // Walks erase their rows from the table, and an erase during this loop would invalidate its
    // iterators, so it runs over a copy.
    const auto snapshot = *table;
    for (auto& [animal, entries] : snapshot) walks.push_back(GetMovingTask(table, animal));
    co_await Engine::WhenAll(std::move(walks));
}

Engine::Task<> FieldAnimals::GetMovingTask(std::shared_ptr<RunTable> table, Engine::Ref<AnimalView> animal) {
    auto find = [&] {
        return std::find_if(table->begin(), table->end(), [&](const auto& row) { return row.first == animal; });
    };
    auto row = find();
    if (row == table->end()) co_return;
    std::vector<PathEntry> entries = row->second;
    // The last animal is the one with nobody of its kind behind it. On B, y, A, x, H, the cells of
    // B include A's start, so A is not last; the cells of A do not include B's start, so B is.
    bool isLastAnimal = true;
    const auto* kind = animal ? animal->Animal() : nullptr;
    for (const auto& [other, otherEntries] : *table) {
        if (other == animal || !other || other->Animal() != kind || entries.empty()) continue;
        for (const auto& entry : otherEntries)
            if (entry.first == entries.front().first) isLastAnimal = false;
    }
    co_await MoveAlongPath(animal, std::move(entries), isLastAnimal);
    // Looked up again because other walks may have erased rows during the wait, which leaves the
    // earlier iterator unusable.
    row = find();
    if (row != table->end()) table->erase(row);
}

Engine::Task<> FieldAnimals::MoveAlongPath(Engine::Ref<AnimalView> animal, std::vector<PathEntry> entries,
                                           bool isLastAnimal) {
    auto self = shared_from_this();
    auto* view = animal.Get();
    if (!view) throw Engine::OperationCanceledException();
    const auto token = view->DestroyCancellationToken();
    // The field model is read through the presenter's Ref after every wait, never
    // kept across one: the level scene may be gone when we resume.
    auto field = [this]() -> const FieldState& {
        auto* presenter = _fieldViewModel.Get();
        if (!presenter) throw Engine::OperationCanceledException();
        return presenter->_state();
    };
    // Carried from step to step, because a bridge's effect begins before its cell is reached and
    // ends after it is left.
    std::optional<FieldPosition> crossedBridge;
    while (!entries.empty()) {
        bool reached = false;
        // Arrival means a distance below about 0.03. The first entry is the animal's own cell, so
        // a walk normally passes it without a step and without a _reachedCell report.
        while (Sqr(animal->GetTransform().Position() - entries.front().second) >= 0.001f) {
            MoveToNextPosition(*animal.Get(), entries.front().first, entries.front().second, crossedBridge);
            // Reported once per entry, already within 0.5 of it. Testing after the move means that
            // even a step long enough to land on the target is reported.
            if (!reached && Sqr(animal->GetTransform().Position() - entries.front().second) <= 0.25f) {
                reached = true;
                _reachedCell.OnNext({animal.Get(), entries.front().first});
            }
            co_await Engine::EndOfFrame(token);
            // Holding self keeps the memory valid but does not stop disposal, so the walk checks
            // for that after every frame.
            if (LifetimeDisposable().IsDisposed()) throw Engine::OperationCanceledException();
            if (!animal) throw Engine::OperationCanceledException();
        }
        if (field().IsPortal(entries.front().first) && entries.size() > 1) {
            auto crossing = GetTeleportationSequence(*animal.Get(), entries[1].second);
            co_await crossing.AwaitCompletion(token);
            // The partner is removed together with the portal just used. From P, Q, c the animal
            // jumps to Q and goes on to c; if Q stayed in front, being a portal too, it would
            // start another crossing.
            entries.erase(entries.begin() + 1);
        }
        entries.erase(entries.begin());
    }
    // An animal that arrives during a pause waits here, so it vanishes and the home reacts only
    // after play resumes.
    if (_isPaused) co_await Engine::WaitWhile([this] { return _isPaused; }, token);
    // Read now, because the view is destroyed before the home is looked up.
    const auto* kind = animal->Animal();
    Engine::Destroy(animal->GetSceneObject());
    if (auto* home = _fieldHomes->GetHome(kind)) {
        if (isLastAnimal)
            home->PlayFinalReachAnimation();
        else
            home->PlayReachAnimation();
    }
}

void FieldAnimals::MoveToNextPosition(AnimalView& animal, Vector2Int targetCell, Vector3 target,
                                      std::optional<FieldPosition>& crossedBridge) {
    if (_isPaused) return;
    auto& t = animal.GetTransform();
    const Vector3 from = t.Position();
    const float step = _moveSpeed * _speedMultiplier * Engine::Time::DeltaTime();
    const Vector3 delta = target - from;
    const float distance = delta.Magnitude();
    // The last step lands exactly on the target instead of overshooting it.
    const Vector3 to = distance <= step ? target : from + delta * (step / distance);
    t.SetPosition(to);

    Vector3 scale = t.LocalScale();
    // A positive x scale is used towards a target on the left, a negative one towards the right.
    // On equal x neither case applies, so vertical moves keep the current facing.
    if ((to.x > target.x && scale.x < 0) || (to.x < target.x && scale.x > 0)) {
        scale.x = -scale.x;
        t.SetLocalScale(scale);
    }
    // An arrival counts within 0.03 of the entry, so the next leg may start a hair off
    // the cell's axis; a step that goes more along y than along x is vertical (an
    // exact comparison of x would judge a walk along a vertical bridge as a pass under it).
    const bool vertical = std::fabs(to.x - from.x) <= std::fabs(to.y - from.y);
    auto* presenter = _fieldViewModel.Get();
    // The move is already done at this point; without a presenter only the bridge effect is left
    // out.
    if (!presenter) return;
    const auto& field = presenter->_state();

    if (field.IsBridge(targetCell) && (!crossedBridge || crossedBridge->GridPosition() != targetCell)) {
        crossedBridge = FieldPosition(targetCell, target);
        // Moving at right angles to the bridge means passing under it, which needs the other
        // sorting layer while it lasts.
        if (vertical != field.IsBridgeVertical(targetCell)) animal.SwitchSortingLayer(true);
    }
    if (!crossedBridge) return;

    const bool over = vertical == field.IsBridgeVertical(crossedBridge->GridPosition());
    // k is 1 at the bridge's centre and falls to 0 at 0.65 of a cell from it. With cells of size 1
    // and a default scale of 1, at 0.325 away k is 0.5 and the change 1/6: about 1.17 going over,
    // 0.83 going under.
    const float k = 1.f - std::min(Vector3::Distance(to, crossedBridge->RealPosition()) / (_cellSize * 0.65f), 1.f);
    const Vector3 d = animal.DefaultScale();
    const float change = k / 3.f;
    Vector3 size = over ? Vector3(std::max(d.x + change, d.x), std::max(d.y + change, d.y), std::max(d.z + change, d.z))
                        : Vector3(std::min(d.x - change, d.x), std::min(d.y - change, d.y), std::min(d.z - change, d.z));
    // The size is worked out from the default scale each time, so changes do not add up; the sign
    // that holds the facing has to be put back.
    size.x = std::copysign(size.x, t.LocalScale().x);
    t.SetLocalScale(size);
    const Vector3 magnitude{std::fabs(size.x), size.y, size.z};
    const Vector3 defaultMagnitude{std::fabs(d.x), d.y, d.z};
    if (Sqr(magnitude - defaultMagnitude) < 1e-10f) {
        // The default size occurs twice, before the effect starts and after it fades. While the
        // bridge is still the target it is the first case, and the crossing must stay open.
        if (targetCell == crossedBridge->GridPosition()) return;
        crossedBridge.reset();
        if (!over) animal.SwitchSortingLayer(false);
    }
}

Engine::Sequence FieldAnimals::GetTeleportationSequence(AnimalView& animal, Vector3 teleportTo) {
    const float T = _teleportationTime;
    Engine::Ref<Engine::SceneObject> parent(animal.GetTransform().Parent() ? &animal.GetTransform().Parent()->GetSceneObject()
                                                                           : nullptr);
    auto wrapper = Engine::SceneObject::Create("Teleportation", parent.Get());
    // The wrapper sits at the body anchor, so the spin and the shrinking turn around the body and
    // not around the animal's root.
    wrapper->GetTransform().SetPosition(animal.GetBodyAnchor());
    animal.GetTransform().SetParent(&wrapper->GetTransform(), true);
    // Measured before anything rotates or shrinks. With an anchor 0.4 above the root, the wrapper
    // later moves to 0.4 above the target, and the root ends on the target itself.
    const Vector3 offset = wrapper->GetTransform().Position() - animal.GetTransform().Position();
    Engine::Ref<AnimalView> view(&animal);
    auto& w = wrapper->GetTransform();

    auto sequence = Engine::Tweens::CreateSequence();
    sequence.Insert(0, Engine::Tweens::Rotate(w, 225.f, T, Engine::RotateMode::FastBeyond360).SetEase(Engine::Ease::Linear));
    sequence.Insert(0, Engine::Tweens::Scale(w, 0.2f, T));
    for (const auto& sprite : animal.GetAllSprites())
        if (sprite) sequence.Insert(0, Engine::Tweens::Fade(*sprite.Get(), 0.f, T));
    // The jump happens at T, when the animal is faded out and at its smallest.
    sequence.InsertCallback(T, [wrapper, teleportTo, offset] {
        if (wrapper) wrapper->GetTransform().SetPosition(teleportTo + offset);
    });
    // The turn back is done at 1.375 T, ahead of the growth and the fade-in, which last until 2 T.
    sequence.Insert(T, Engine::Tweens::Rotate(w, 0.f, 0.375f * T, Engine::RotateMode::Fast).SetEase(Engine::Ease::Linear));
    sequence.Insert(T, Engine::Tweens::Scale(w, 1.f, T));
    for (const auto& sprite : animal.GetAllSprites())
        if (sprite) sequence.Insert(T, Engine::Tweens::Fade(*sprite.Get(), 1.f, T));
    // The animal must leave the wrapper before the next callback destroys it, or it would be
    // destroyed as its child. If the old parent has gone, it moves to the top level.
    sequence.InsertCallback(2 * T, [view, parent] {
        if (auto* v = view.Get()) v->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
    });
    sequence.InsertCallback(2 * T, [wrapper] {
        if (wrapper) Engine::Destroy(*wrapper.Get());
    });
    return sequence;
}

}  // namespace Quorvel::Field
