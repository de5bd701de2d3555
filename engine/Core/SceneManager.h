#pragma once
// SceneManager (a FrameLoop service): the active scene, the persistent scene, and
// loading scenes by name. LoadScene only records the request; it is carried out in
// the SceneLoad phase of a later frame (never the frame that asked), in this order:
//   1. every object of the old active scene is disabled (OnDisable),
//   2. then destroyed (OnDestroy children first, destroy tokens cancelled, freed),
//   3. the new scene's objects are built from the asset "scenes/<name>" and every
//      component gets Awake then OnEnable in document order (all of them before any
//      Start, which follows in the FirstFrame phase),
//   4. SceneLoaded fires with the new scene: after every creation callback of the new
//      scene and before any of its first-frame callbacks, so a listener finds the new
//      scene's objects created (its main camera among them) and not yet started.
// Persistent objects (DontDestroyOnLoad) are untouched. When several loads are asked
// for before the load phase, the last one wins. An unknown scene is a logged error
// and the current scene stays.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/CallbackList.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Scene.h"

namespace Engine {

class SceneAsset;

class SceneManager {
public:
    explicit SceneManager(FrameLoop& loop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();

    void LoadScene(std::string name);
    bool IsLoadPending() const { return _pending.has_value(); }

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    CallbackList<Scene&>& SceneLoaded() { return _sceneLoaded; }

    // Runs a pending load now if it is due (the SceneLoad phase calls this).
    void ProcessPendingLoad();
    // Disables and destroys every object of every scene (at shutdown).
    void UnloadAll();

private:
    struct Request {
        std::string name;
        std::int64_t frame;
    };
    void Load(const std::string& name);
    void UnloadScene(Scene& scene);

    FrameLoop& _loop;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::optional<Request> _pending;
    CallbackList<Scene&> _sceneLoaded;
};

}  // namespace Engine
