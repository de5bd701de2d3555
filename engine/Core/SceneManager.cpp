/*
 * Replaces the active scene with one built from an asset, in two steps: LoadScene stores a
 * request, and the SceneLoad hook carries it out once the frame count has moved on. Load tears the
 * old scene down, links all new roots and only then activates them. Shutdown empties both scenes.
 */
#include "engine/Core/SceneManager.h"

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/ObjectBuilder.h"
#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneAsset.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

SceneManager::SceneManager(FrameLoop& loop)
    : _loop(loop), _active(std::make_unique<Scene>("")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    // Older services outlive younger ones: assets and the runtime must outlast scenes.
    loop.Service<AssetDatabase>();
    loop.Service<ObjectRuntime>();
    loop.AddHook(FramePhase::SceneLoad, [this] { ProcessPendingLoad(); });
    loop.AddShutdownHook([this] { UnloadAll(); });
}

SceneManager::~SceneManager() {
    // Whatever is left goes without callbacks (UnloadAll ran them at shutdown).
    _active.reset();
    _persistent.reset();
}

SceneManager& SceneManager::Current() { return FrameLoop::Current().Service<SceneManager>(); }

void SceneManager::LoadScene(std::string name) { _pending = Request{std::move(name), _loop.FrameCount()}; }

void SceneManager::ProcessPendingLoad() {
    if (!_pending || _loop.FrameCount() <= _pending->frame) return;
    // Taken out before loading, so a LoadScene call made from a callback during Load survives as a
    // new request.
    std::string name = std::move(_pending->name);
    _pending.reset();
    Load(name);
}

void SceneManager::Load(const std::string& name) {
    auto& assets = AssetDatabase::Current();
    auto* asset = assets.Find<SceneAsset>("scenes/" + name);
    // Checked before teardown, so an unknown name leaves the current scene whole.
    if (!asset) {
        Log::Error("cannot load scene '{}': there is no scene asset 'scenes/{}'", name, name);
        return;
    }
    auto& runtime = ObjectRuntime::Current();
    runtime.DestroyScene(*_active);
    // The new scene is in place before the old one is freed, so ActiveScene works while the old
    // destructors run.
    auto old = std::move(_active);
    _active = std::make_unique<Scene>(name);
    old.reset();

    // Every object exists before the first Awake, so creation callbacks can find
    // each other.
    auto roots = ObjectBuilder::BuildScene(asset->Objects(), asset->SourceFile().empty() ? asset->Id() + ".json" : assets.DisplayName(asset->SourceFile()));
    // Refs let the loop below skip a root that has been freed by the time its turn comes.
    std::vector<Ref<SceneObject>> added;
    for (auto& r : roots) added.emplace_back(&_active->AddRoot(std::move(r), static_cast<std::size_t>(-1), false));
    for (auto& r : added)
        if (r) runtime.RefreshActive(*r);

    try {
        _sceneLoaded.Fire(*_active);
    } catch (const std::exception& e) {
        Log::Exception("scene loaded notification", e);
    }
}

void SceneManager::UnloadAll() {
    auto& runtime = ObjectRuntime::Current();
    runtime.DestroyScene(*_active);
    runtime.DestroyScene(*_persistent);
    runtime.RunDestroys();
    _pending.reset();
}

}  // namespace Engine
