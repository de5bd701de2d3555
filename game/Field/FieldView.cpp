/*
 * Builds a level's scene objects and repaints them as paths change. Awake makes the homes and
 * animal handlers, and Start subscribes to the presenter, fills _cells and then places everything
 * that stands on cells. That map is the shared state: bridges, portals and collectables are
 * attached through it, and repainting looks its views up by cell. Path data flows one way, from
 * the presenter's lists into Highlight and Reset calls on the cell views. Collectable items keep
 * their own logic in stream subscriptions made while they are generated.
 */
#include "game/Field/FieldView.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Tweens/Tweens.h"
#include "game/Data/Configs/EmojiPool.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Bridge.h"
#include "game/Data/Entities/CollectableItem.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/AnimalView.h"
#include "game/Field/BridgeView.h"
#include "game/Field/CellView.h"
#include "game/Field/CollectableItemView.h"
#include "game/Field/FieldAnimals.h"
#include "game/Field/FieldHomes.h"
#include "game/Field/FieldViewModel.h"
#include "game/Field/HomeView.h"
#include "game/Field/PositionProvider.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::FieldView)

namespace Quorvel::Field {

using Engine::Vector2Int;
using Engine::Vector3;

namespace {

// Formats a cell for the log messages: x 3 and y 5 give "(3, 5)".
std::string CellText(Vector2Int cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

FieldView::FieldView() = default;
FieldView::~FieldView() = default;

void FieldView::BindFields(Engine::FieldBinder& f) {
    f.Field("_currentLevel", _currentLevel);
    f.Field("_levelState", _levelState);
    f.Field("_positionProvider", _positionProvider);
    f.Field("_pauseProvider", _pauseProvider);
    f.Field("_fieldViewModel", _fieldViewModel);
    f.Field("_template", _template);
    f.Field("_cellSize", _cellSize);
    f.Field("_verticalOffsetPerCell", _verticalOffsetPerCell);
    f.Field("_emojiPool", _emojiPool);
    f.Field("_animalMoveSpeed", _animalMoveSpeed);
    f.Field("_speedUpRate", _speedUpRate);
    f.Field("_teleportationTime", _teleportationTime);
    f.Field("_animalVerticalOffset", _animalVerticalOffset);
    f.Field("_emojiCooldown", _emojiCooldown);
    f.Field("_emojiDelayRange", _emojiDelayRange);
}

void FieldView::Awake() {
    // Without it nothing works: the engine stops us with this error.
    if (!_positionProvider) throw std::logic_error("FieldView on '" + GetSceneObject().Name() + "': _positionProvider is not set");
    auto positionService = ::Quorvel::Abstract::Require(_positionProvider, "_positionProvider")->Get();
    positionService->SetFieldView(*this);
    // Registration comes before this return, so the position service has its field view even
    // without a level state. In that case _homes and _animals stay null, which is why OnDestroy
    // tests them.
    if (!_levelState) return;
    // The homes are made before the animals because the animal handler takes them as a constructor
    // argument.
    _homes = std::make_shared<FieldHomes>(_levelState, _currentLevel, positionService, GetTransform());
    const FieldAnimals::Settings settings{.MoveSpeed = _animalMoveSpeed,
                                          .VerticalOffset = _animalVerticalOffset,
                                          .EmojiCooldown = _emojiCooldown,
                                          .EmojiDelayRange = _emojiDelayRange,
                                          .SpeedUpRate = _speedUpRate,
                                          .TeleportationTime = _teleportationTime};
    // The pause provider is optional: without one the handler receives null in its place.
    _animals = std::make_shared<FieldAnimals>(_levelState, _currentLevel, positionService, _emojiPool, _fieldViewModel,
                                              GetTransform(), _homes, settings,
                                              _pauseProvider ? ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get() : nullptr);
}

void FieldView::Start() {
    auto* presenter = _fieldViewModel.Get();
    if (!presenter || !_levelState) return;
    // The cells are built from it: without it the field is not built (logged).
    if (!_template) throw std::logic_error("FieldView on '" + GetSceneObject().Name() + "': _template is not set");
    // The lambdas capture this as a raw pointer, so both subscriptions are tied to the component
    // and must not outlive it.
    Engine::AddTo(presenter->PathsChanged().Subscribe([this](const Engine::Unit&) { HandlePathChanged(); }), *this);
    Engine::AddTo(presenter->UnusedCellsRemain().Subscribe(
                      [this](const std::vector<Vector2Int>& cells) { HandleRemainingCells(cells); }),
                  *this);
    // The cells come first. The bridge, portal and collectable steps look cells up with at(),
    // which throws std::out_of_range when the cell is not in the map, and this call also moves the
    // field, on which the positions of obstacles and fences depend.
    GenerateCellsField();
    GenerateObstacles();
    GenerateFences();
    GenerateBridges();
    GeneratePortals();
    GenerateCollectables();
    // Homes and animals start once the whole field stands, and the ready report comes last because
    // it lets the level begin.
    _homes->Init();
    _animals->Init(_cellSize);
    presenter->OnFieldViewReady();
}

void FieldView::OnDestroy() {
    for (auto& pulse : _pulses) pulse.Kill();
    _pulses.clear();
    if (_homes) _homes->Dispose();
    if (_animals) _animals->Dispose();
}

// The view's actual position wins, so a cell that has moved with the field is answered correctly.
// The fallback serves cells without a view and calls made before the cells exist; it needs a
// current level. With _cellSize 2 and Width 5, h is 1 and x = 0, 2, 4 give offsets -4, 0, 4, so
// the grid is centred on the field.
Vector3 FieldView::GetPosition(Vector2Int cell) const {
    auto it = _cells.find(cell);
    if (it != _cells.end() && it->second) return it->second->GetTransform().Position();
    const auto* level = _currentLevel->Level();
    const float h = _cellSize * 0.5f;
    return GetTransform().Position() + Vector3(h * static_cast<float>(2 * cell.x + 1 - level->Width()),
                                               h * static_cast<float>(2 * cell.y + 1 - level->Height()), 0);
}

float FieldView::GetLargestDimension() const {
    const auto* level = _currentLevel->Level();
    return _cellSize * static_cast<float>(std::max(level->Width(), level->Height()));
}

// The result is null both for a cell missing from the map and for an entry whose view is gone, so
// callers test it before use.
CellView* FieldView::GetCell(Vector2Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? nullptr : it->second.Get();
}

void FieldView::GenerateCellsField() {
    _cells.clear();
    const auto& level = *_currentLevel->Level();
    const float h = _cellSize * 0.5f;
    const int W = level.Width(), H = level.Height();
    auto& field = GetTransform();
    const Vector3 p = field.Position();
    // The grid's lower-left corner, converted from world to the field's local space because the
    // cells are placed with local positions. With _cellSize 2 and a 5 by 3 level it lies at (-5,
    // -3) from the field. In an unscaled, unrotated field, cell (0, 0) is then centred at (-4, -2)
    // and cell (4, 2) at (4, 2).
    const Vector3 origin =
        field.InverseTransformPoint({p.x - h * static_cast<float>(W), p.y - h * static_cast<float>(H), p.z});
    for (const auto cell : _fieldViewModel->_state().InteractivePositions()) {
        auto* view = Engine::Instantiate<CellView>(*_template, &GetSceneObject());
        view->Setup(cell);
        auto& t = view->GetTransform();
        t.SetLocalPosition(origin + Vector3(h + _cellSize * static_cast<float>(cell.x),
                                            h + _cellSize * static_cast<float>(cell.y), 0));
        // A quarter turn per step of x - y varies the cells' look (the remainder keeps the sign).
        t.SetLocalRotation(static_cast<float>((cell.x - cell.y) % 4) * 90.f);
        _cells[cell] = Engine::Ref<CellView>(view);
    }
    // The shift comes after the layout, since the origin was worked out from the unshifted p, and
    // the child cells move along with the field. It grows with the larger side: 0.1 per cell on a
    // 6 by 8 level raises the field by 0.8. Later GetPosition calls include it, also in the
    // fallback.
    field.SetPosition(p + Vector3(0, _verticalOffsetPerCell * static_cast<float>(std::max(W, H)), 0));
}

void FieldView::GenerateObstacles() {
    for (const auto& obstacle : _currentLevel->Level()->Obstacles()) {
        // An obstacle without a field object or template has nothing to show and is skipped; the
        // others are still placed.
        if (!obstacle.FieldObj() || !obstacle.FieldObj()->Template()) continue;
        auto object = Engine::Instantiate(*obstacle.FieldObj()->Template());
        auto& t = object->GetTransform();
        // Obstacle cells have no view, so this uses the computed position. It is a world position,
        // hence the world setters here rather than the local ones used for cells.
        t.SetPosition(GetPosition(obstacle.Position()));
        // Quarter turns in the negative direction, with full turns dropped: a count of 5 leaves 1
        // and gives -90 degrees.
        t.SetRotation(static_cast<float>(obstacle.RotationCount() % 4) * -90.f);
        t.SetParent(&GetTransform(), true);
    }
}

// Precondition: unlike an obstacle, each fence must have a field object with a template, as both
// are dereferenced directly.
void FieldView::GenerateFences() {
    for (const auto& fence : _currentLevel->Level()->Fences()) {
        auto object = Engine::Instantiate(*fence.FieldObj()->Template());
        auto& t = object->GetTransform();
        t.SetPosition(GetPosition(fence.Position()));
        t.SetParent(&GetTransform(), true);
    }
}

void FieldView::GenerateBridges() {
    for (const auto& bridge : _currentLevel->Level()->Bridges()) {
        // A bridge must lie on a cell that has a view, because its object is attached to that
        // cell.
        auto* cell = _cells.at(bridge.Position()).Get();
        auto object = cell->AddObject(*bridge.FieldObj());
        auto* view = object->GetComponent<BridgeView>();
        // A template without a BridgeView is logged rather than thrown, so Start goes on with the
        // portals. The return ends the whole loop: bridges after this one are not placed, while
        // those before it stay.
        if (!view) {
            Engine::Log::Exception(
                "FieldView", std::invalid_argument("Trying to add a bridge to the cell " + CellText(bridge.Position()) +
                                                   ", but provided template isn't BridgeView"));
            return;
        }
        view->SetVertical(bridge.FieldObj()->IsVertical());
        cell->SetBridge(*view);
    }
}

// A portal set has two ends, and both must lie on cells that have a view. No component is looked
// up on the added objects, so any template is accepted.
void FieldView::GeneratePortals() {
    for (const auto& set : _currentLevel->Level()->Portals()) {
        _cells.at(set.Portal().Position())->AddObject(*set.Portal().FieldObj());
        _cells.at(set.Portal2().Position())->AddObject(*set.Portal2().FieldObj());
    }
}

void FieldView::GenerateCollectables() {
    // Set by GenerateCollectable when an item's template has no CollectableItemView. The items
    // after it are then not generated, while the earlier ones keep working.
    bool stop = false;
    for (const auto& item : _currentLevel->Level()->CollectableItems()) {
        GenerateCollectable(item, stop);
        if (stop) return;
    }
}

// Places one item and wires its whole life: eaten on arrival, outline off when a path leaves it,
// pulse when a path takes it. There is no list of items; the lambdas hold an Engine::Ref to the
// view and test it, because the subscriptions can outlast an item that has been eaten.
void FieldView::GenerateCollectable(const Data::Entities::LevelCollectableItem& item, bool& stop) {
    const Vector2Int cell = item.Position();
    auto object = _cells.at(cell)->AddObject(*item.FieldObj());
    auto* view = object->GetComponent<CollectableItemView>();
    if (!view) {
        Engine::Log::Exception("FieldView",
                               std::invalid_argument("Trying to add a collectable to the cell " + CellText(cell) +
                                                     ", but provided template isn't CollectableItemView"));
        stop = true;
        return;
    }
    const Data::Entities::Animal* only = item.FieldObj()->Animal();
    // An item without an animal kind can be collected by any kind; otherwise the kinds must be the
    // same object, as pointers are compared.
    auto canCollect = [only](const Data::Entities::Animal* kind) { return only == nullptr || only == kind; };
    Engine::Ref<CollectableItemView> itemRef(view);

    Engine::AddTo(_animals->ReachedCell()
                      .Where([canCollect, cell](const FieldAnimals::ReachedCellEvent& e) {
                          // The null test on the animal must come first: it protects the Animal()
                          // call here and the dereferences in the subscriber. First() then lets a
                          // single arrival through, so the item is eaten once.
                          return e.first && canCollect(e.first->Animal()) && e.second == cell;
                      })
                      .First()
                      .Subscribe([this, itemRef](const FieldAnimals::ReachedCellEvent& e) {
                          auto* animal = e.first;
                          animal->ClearEmojis();
                          // The heart is optional: if the pool has none, the animal is left with
                          // its emojis cleared.
                          if (auto heart = _emojiPool->GetEmojiById("Heart")) animal->SetEmoji(*heart);
                          if (auto* home = _homes->GetHome(animal->Animal())) home->PlayEatingSound();
                          if (auto* v = itemRef.Get()) Engine::Destroy(v->GetSceneObject());
                      }),
                  *this);

    view->SetStepsBonus(item.StepsLimitIncrease());

    auto& t = view->GetTransform();
    // One pulse turns the outline on, grows the item to 1.2 and brings it back to 1, in two steps
    // of 0.25 each. Automatic killing is off so that the finished sequence can be restarted for
    // the next pulse.
    auto pulse = Engine::Tweens::CreateSequence();
    pulse.AppendCallback([itemRef] {
             if (auto* v = itemRef.Get()) v->SetOutlineActive(true);
         })
        .Append(Engine::Tweens::Scale(t, 1.2f, 0.25))
        .Append(Engine::Tweens::Scale(t, 1.f, 0.25))
        .SetAutoKill(false);
    _pulses.push_back(pulse);

    Engine::AddTo(_levelState->AnimalPathChanged().Subscribe(
                      [itemRef, canCollect, cell](const GameRuntime::LevelState::AnimalPathEvent& e) {
                          // Reports from kinds that cannot collect the item are ignored, so an
                          // item bound to one kind keeps its outline while another kind's path
                          // changes. A path that still contains the cell leaves the outline on as
                          // well.
                          if (!canCollect(e.first) || e.second->ContainsPosition(cell)) return;
                          if (auto* v = itemRef.Get()) v->SetOutlineActive(false);
                      }),
                  *this);
    Engine::AddTo(_levelState->CellAddedToPath().Subscribe([itemRef, canCollect, cell, pulse](const CellAddedEventArgs& e) {
        // The reference test keeps the pulse from being restarted on the transform of an item that
        // is already gone.
        if (e.CellPosition() != cell || !canCollect(e.Animal()) || !itemRef) return;
        pulse.Restart();
    }),
                  *this);
}

// Works in two passes: cells on no path are reset first, then the cells of the paths are painted.
// Cells that stay on a path are therefore repainted without a reset in between.
void FieldView::HandlePathChanged() {
    std::vector<Vector2Int> onPaths;
    for (const auto& [animal, cells] : _fieldViewModel->GetAllPaths())
        onPaths.insert(onPaths.end(), cells.begin(), cells.end());
    ResetCells(onPaths);
    for (const auto& [animal, cells] : _fieldViewModel->GetAllPaths()) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto* view = GetCell(cells[i]);
            if (!view) continue;
            // The neighbours tell the view where its path comes from and goes to. For a path a, b,
            // c the calls get (null, b), (a, c) and (b, null); a neighbour without a view is
            // passed as null too.
            const CellView* previous = i > 0 ? GetCell(cells[i - 1]) : nullptr;
            const CellView* next = i + 1 < cells.size() ? GetCell(cells[i + 1]) : nullptr;
            view->Highlight(animal->Color(), animal->TrackColor(), previous, next);
        }
    }
}

void FieldView::ResetCells(const std::vector<Vector2Int>& onPaths) {
    // The set makes the lookup per cell cheap and absorbs duplicates, such as a cell listed by two
    // paths. An empty list resets every existing view.
    std::set<Vector2Int> used(onPaths.begin(), onPaths.end());
    for (auto& [cell, view] : _cells)
        if (view && !used.count(cell)) view->Reset();
}

// Runs again for each repeated report, and passes over cells that have no view.
void FieldView::HandleRemainingCells(const std::vector<Vector2Int>& cells) {
    for (const auto cell : cells)
        if (auto* view = GetCell(cell)) view->Ping();
}

}  // namespace Quorvel::Field
