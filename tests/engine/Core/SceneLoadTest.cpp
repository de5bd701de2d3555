/*
 * Loads scenes described in JSON and checks when the switch happens and how the old and new
 * objects' callbacks are ordered around it. LoadScene takes a request that the next engine.Step()
 * carries out: old objects are disabled and destroyed, the new ones are created, and their Start
 * and updates follow in that same frame. Objects passed to DontDestroyOnLoad move to the
 * persistent scene and stay alive through the switch. The journal filled by the Recorder
 * components supplies the order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;
using namespace CoreTests;

namespace {

struct SceneLoad : ::testing::Test {
    Testing::EngineFixture engine;
    // Registers both scenes without loading either. They are stored under "scenes/First" and
    // "scenes/Second", while LoadScene is given the name without the folder. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        ClearJournal();
        ASSERT_TRUE(engine.Assets().LoadFromString("scenes/First", R"({
            "type": "Scene",
            "objects": [
                { "name": "Old1", "components": [ { "type": "Recorder" } ],
                  "children": [ { "name": "Old1Child", "components": [ { "type": "Recorder" } ] } ] },
                { "name": "Old2", "components": [ { "type": "Recorder" } ] }
            ] })"));
        ASSERT_TRUE(engine.Assets().LoadFromString("scenes/Second", R"({
            "type": "Scene",
            "objects": [
                { "name": "New1", "components": [ { "type": "Recorder", "Value": 1 } ],
                  "children": [ { "name": "New1Child", "components": [ { "type": "Recorder" } ] } ] },
                { "name": "New2", "components": [ { "type": "Recorder", "Value": 2 } ] }
            ] })"));
    }
    std::ptrdiff_t IndexOf(const std::string& entry) {
        auto& j = Journal();
        auto it = std::find(j.begin(), j.end(), entry);
        return it == j.end() ? -1 : it - j.begin();
    }
};

TEST_F(SceneLoad, HappensOnTheNextFrameNotInsideTheCall) {
    std::vector<std::string> loaded;
    (void)engine.Scenes().SceneLoaded().Attach([&](Scene& s) { loaded.push_back(s.Name()); });
    engine.Scenes().LoadScene("First");
    EXPECT_TRUE(Journal().empty());
    // The call has changed nothing yet: no callbacks, and the active scene is still empty.
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 0u);
    engine.Step();
    EXPECT_EQ(loaded, std::vector<std::string>{"First"});
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "First");
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 2u);

    // Asked for inside a frame (here in Update): carried out in the following frame.
    struct Loader : Component {
        bool asked = false;
        void Update() override {
            // The Loader survives the switch and keeps getting Update, so without the flag it
            // would ask for Second again in the frames after.
            if (!asked) SceneManager::Current().LoadScene("Second");
            asked = true;
        }
    };
    SceneObject::Create("Loader")->AddComponent<Loader>();
    // Without this the Loader would be destroyed along with First.
    DontDestroyOnLoad(*engine.Scenes().ActiveScene().Find("Loader"));
    engine.Step();  // Loader starts and asks
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "First");
    engine.Step();
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SceneLoad, AllCreationCallbacksRunBeforeAnyStart) {
    engine.Scenes().LoadScene("Second");
    engine.Step();
    // Creation walks the tree parent first, with Awake and OnEnable back to back for each
    // component. Start then runs for the whole scene before the first Update, so a Start can rely
    // on the other objects being awake.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"New1.Awake", "New1.OnEnable", "New1Child.Awake", "New1Child.OnEnable",
                                                   "New2.Awake", "New2.OnEnable", "New1.Start", "New1Child.Start",
                                                   "New2.Start", "New1.Update", "New1Child.Update", "New2.Update",
                                                   "New1.LateUpdate", "New1Child.LateUpdate", "New2.LateUpdate"}));
    EXPECT_EQ(engine.Scenes().ActiveScene().Find("New2")->GetComponent<Recorder>()->Value, 2);
}

TEST_F(SceneLoad, OldObjectsAreDisabledThenDestroyedBeforeTheNewScenesCreationAndPersistentOnesSurvive) {
    engine.Scenes().LoadScene("First");
    engine.Step();
    auto keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    DontDestroyOnLoad(*keeper);
    // Created under Old2, which the load destroys. Making it persistent detaches it first, so it
    // must survive with no parent.
    auto inner = SceneObject::Create("Inner", engine.Scenes().ActiveScene().Find("Old2"));
    DontDestroyOnLoad(*inner);  // re-rooted out of Old2
    Ref<SceneObject> old1(engine.Scenes().ActiveScene().Find("Old1"));
    // Lets the keeper start, so that clearing the journal leaves just the entries of the switch
    // itself.
    engine.Step();
    ClearJournal();

    engine.Scenes().LoadScene("Second");
    engine.Step();
    EXPECT_FALSE(old1);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(inner);
    EXPECT_EQ(inner->Parent(), nullptr);
    EXPECT_EQ(keeper->GetScene(), &engine.Scenes().PersistentScene());
    EXPECT_EQ(IndexOf("Keeper.OnDisable"), -1);
    EXPECT_EQ(IndexOf("Keeper.OnDestroy"), -1);

    std::ptrdiff_t firstNewAwake = IndexOf("New1.Awake");
    // This position is the boundary for the loop below, so it has to exist before anything is
    // compared with it.
    ASSERT_GE(firstNewAwake, 0);
    for (const char* old : {"Old1", "Old1Child", "Old2"}) {
        std::ptrdiff_t disabled = IndexOf(std::string(old) + ".OnDisable");
        std::ptrdiff_t destroyed = IndexOf(std::string(old) + ".OnDestroy");
        EXPECT_GE(disabled, 0) << old;
        EXPECT_LT(destroyed, firstNewAwake) << old;
        // Every old object is disabled before any is destroyed.
        EXPECT_LT(IndexOf("Old2.OnDisable"), destroyed) << old;
    }
    EXPECT_LT(IndexOf("Old1Child.OnDestroy"), IndexOf("Old1.OnDestroy"));
    EXPECT_TRUE(keeper->GetComponent<Recorder>()->IsActiveAndEnabled());
}

TEST_F(SceneLoad, AnUnknownSceneIsALoggedErrorAndTheSceneStays) {
    engine.Scenes().LoadScene("First");
    engine.Step();
    engine.Scenes().LoadScene("Missing");
    engine.Step();
    // The failed load must not have torn down the running scene; the message names the full asset
    // key, folder included.
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "First");
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("scenes/Missing"), std::string::npos);
}

TEST_F(SceneLoad, SceneReferencesResolveAcrossRootObjects) {
    // A is listed before B, so its references point at objects that do not exist when A is read.
    // They can be filled in only once the whole tree has been built.
    ASSERT_TRUE(engine.Assets().LoadFromString("scenes/Refs", R"({
        "type": "Scene",
        "objects": [
            { "name": "A", "components": [ { "type": "Everything", "Buddy": "#B/Inner", "Target": "#B" } ] },
            { "name": "B", "children": [ { "name": "Inner", "components": [ { "type": "Recorder" } ] } ] }
        ] })"));
    engine.Scenes().LoadScene("Refs");
    engine.Step();
    auto& scene = engine.Scenes().ActiveScene();
    auto* e = scene.Find("A")->GetComponent<Everything>();
    // Both references are written as paths from a root object. Buddy ends up at the Recorder on
    // that object, Target at the object itself.
    EXPECT_EQ(e->Buddy.Get(), scene.Find("B/Inner")->GetComponent<Recorder>());
    EXPECT_EQ(e->Target.Get(), scene.Find("B"));
}

}  // namespace

namespace {

TEST(RealAssets, TheStartSceneLoads) {
    Testing::EngineFixture engine;
    engine.LoadAssets();
    // Checked first because an unknown scene does not throw from LoadScene; it is logged and the
    // current scene stays.
    ASSERT_NE(engine.Assets().Find<SceneAsset>("scenes/Start"), nullptr);
    engine.Scenes().LoadScene("Start");
    engine.Step();
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Start");
}

}  // namespace
