/*
 * Runs scene objects through whole frames and checks which component callbacks happen, in what
 * order and in which frame phase. Recorder components write entries such as "A.Awake" to a shared
 * journal, which the tests clear at the point of interest and then compare as a list. Creation and
 * activation callbacks run inside the call that causes them, while Start, the updates and
 * destruction wait for engine.Step(), which runs one frame. Refs to objects and components turn
 * false once the destroy phase has removed their target, and that is how the tests observe the end
 * of a lifetime.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;
using namespace CoreTests;

namespace {

// Gives each test its own engine and an empty journal. The journal is not part of the engine and
// outlives it, so without the clearing, entries from an earlier test would show up in the exact
// list comparisons.
struct Lifecycle : ::testing::Test {
    Testing::EngineFixture engine;
    void SetUp() override { ClearJournal(); }

    // Finds the first matching entry and returns its position, or -1 when it is missing. Order is
    // checked by comparing two positions.
    std::ptrdiff_t IndexOf(const std::string& entry) {
        auto& j = Journal();
        auto it = std::find(j.begin(), j.end(), entry);
        return it == j.end() ? -1 : it - j.begin();
    }
};

TEST_F(Lifecycle, CreationCallbacksRunAtOnceStartBeforeTheFirstUpdate) {
    auto a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Spawns once; without the flag the second Step would create another object and its
            // entries would join the expected list.
            if (done) return;
            done = true;
            SceneObject::Create("Late")->AddComponent<Recorder>();
        }
    };
    SceneObject::Create("S")->AddComponent<Spawner>();
    engine.Step();
    // Awake and OnEnable ran inside AddComponent, but this frame's Start phase had already passed,
    // so the new component gets neither Start nor an update until the next Step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    auto a = SceneObject::Create("A");
    auto& r = a->AddComponent<Recorder>();
    engine.Step();
    r.SetEnabled(false);
    EXPECT_EQ(Journal().back(), "A.OnDisable");
    ClearJournal();
    engine.Step();
    EXPECT_TRUE(Journal().empty());

    auto b = SceneObject::Create("B");
    b->SetActive(false);
    auto& rb = b->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "no callbacks on an inactive object";
    rb.SetEnabled(false);
    b->SetActive(true);
    // Activation gives a disabled component its Awake, but OnEnable and Start are held back until
    // the component itself is enabled. The Step below confirms that a frame alone does not release
    // them.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Awake"}));
    engine.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Awake"}));
    rb.SetEnabled(true);
    engine.Step();
    // Enabling continues where the component stopped: OnEnable at once, Start and the updates with
    // the frame, and no second Awake.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
    auto p = SceneObject::Create("P");
    auto c = SceneObject::Create("C", p.Get());
    p->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    engine.Step();
    ClearJournal();
    p->SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    // The child's own flag is untouched by the parent's change; only the combined state is false.
    // That is why reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    engine.Step();
    EXPECT_EQ(Journal().size(), 2u);
    p->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

TEST_F(Lifecycle, DestroyRunsChildrenFirstAndTheRefDiesAfterTheDestroyPhase) {
    auto p = SceneObject::Create("P");
    auto c = SceneObject::Create("C", p.Get());
    auto g = SceneObject::Create("G", c.Get());
    for (auto* o : {p.Get(), c.Get(), g.Get()}) o->AddComponent<Recorder>();
    Ref<Recorder> rec(c->GetComponent<Recorder>());
    // Taken while the component is alive, because the token is read after the component is gone.
    auto token = rec->DestroyCancellationToken();
    engine.Step();
    ClearJournal();

    bool aliveInLateUpdate = false;
    struct Destroyer : Component {
        Ref<SceneObject> victim;
        bool* alive = nullptr;
        void Update() override {
            // Destroy only marks the object, so the victim still tests true in this frame's
            // LateUpdate. The check keeps later frames from dereferencing a dead Ref.
            if (victim) Destroy(*victim);
        }
        void LateUpdate() override { *alive = static_cast<bool>(victim); }
    };
    auto& d = SceneObject::Create("D")->AddComponent<Destroyer>();
    d.victim = p;
    d.alive = &aliveInLateUpdate;
    engine.Step();  // Destroyer starts
    EXPECT_TRUE(aliveInLateUpdate) << "the object works until the destroy phase";
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(rec);
    EXPECT_TRUE(token.IsCancellationRequested());
    auto destroys = JournalOf("OnDestroy");
    EXPECT_EQ(destroys, (std::vector<std::string>{"G.OnDestroy", "C.OnDestroy", "P.OnDestroy"}));
    // Disabled before any OnDestroy.
    EXPECT_LT(IndexOf("G.OnDisable"), IndexOf("G.OnDestroy"));
    // G, the deepest child, is the first to get OnDestroy, so P being disabled before that shows
    // the root was disabled before the destroying began.
    EXPECT_LT(IndexOf("P.OnDisable"), IndexOf("G.OnDestroy"));
}

TEST_F(Lifecycle, TheDestroyTokenIsCancelledRightAfterOnDestroy) {
    struct Watcher : Component {
        bool* cancelledInOnDestroy = nullptr;
        void OnDestroy() override { *cancelledInOnDestroy = DestroyCancellationToken().IsCancellationRequested(); }
    };
    // Both flags start at the opposite of the expected value, so the checks fail if OnDestroy or
    // the registered callback never runs.
    bool inOnDestroy = true, registration = false;
    auto o = SceneObject::Create("W");
    auto& w = o->AddComponent<Watcher>();
    w.cancelledInOnDestroy = &inOnDestroy;
    auto reg = w.DestroyCancellationToken().Register([&] { registration = true; });
    Ref<Watcher> ref(w);
    Destroy(*o);
    EXPECT_TRUE(ref);
    engine.Step();
    // Inside OnDestroy the token is not yet cancelled; the registered callback fires after it,
    // within the same Step.
    EXPECT_FALSE(inOnDestroy);
    EXPECT_TRUE(registration);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    auto o = SceneObject::Create("O");
    auto& r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    engine.Step();
    ClearJournal();
    Destroy(r);
    // Asking twice before the destroy phase is harmless: the journal must still show a single
    // OnDestroy.
    Destroy(r);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(JournalOf("OnDestroy").size(), 1u);
    EXPECT_EQ(IndexOf("O.OnDisable"), IndexOf("O.OnDestroy") - 1);
}

TEST_F(Lifecycle, AnExceptionFromACallbackIsLoggedAndTheFrameGoesOn) {
    auto a = SceneObject::Create("A");
    auto& bad = a->AddComponent<Recorder>();
    bad.ThrowInUpdate = true;
    auto& good = SceneObject::Create("B")->AddComponent<Recorder>();
    // The error count runs on across tests, so the check below works from a baseline taken here.
    int errors = Log::Count(Log::Level::Error);
    engine.Step();
    engine.Step();
    // A throw does not disable the component: it is called again in the second frame.
    EXPECT_EQ(bad.Updates, 2);
    EXPECT_EQ(good.Updates, 2);
    EXPECT_GE(Log::Count(Log::Level::Error), errors + 2);
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("recorder failed on purpose"), std::string::npos);
    // Two components over two frames give four entries, so throwing in Update does not cost a
    // component its LateUpdate.
    EXPECT_EQ(JournalOf("LateUpdate").size(), 4u);
}

TEST_F(Lifecycle, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    auto p = SceneObject::Create("P");
    auto c = SceneObject::Create("C", p.Get());
    auto& r = c->AddComponent<Recorder>();
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), &r);
    // The upward search begins at the component's own object, so it finds itself before any
    // parent.
    EXPECT_EQ(r.GetComponentInParent<Recorder>(), &r);
    c->SetActive(false);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(p->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(p->Find("C"), c.Get());
    EXPECT_EQ(p->Find("C/X"), nullptr);
}

TEST_F(Lifecycle, PerFrameWalkKeepsUpWithManyComponents) {
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(SceneObject::Create("O" + std::to_string(i)));
    for (auto& o : objects) o->AddComponent<Recorder>();
    engine.Step();
    // Destroys the even indices, 100 of 200, and the following Step carries that out. The journal
    // is cleared after it, so the count of updates comes from one frame over the survivors.
    for (int i = 0; i < 200; i += 2) Destroy(*objects[static_cast<std::size_t>(i)]);
    engine.Step();
    ClearJournal();
    engine.Step();
    EXPECT_EQ(JournalOf("Update").size(), 100u);
    EXPECT_EQ(engine.loop.Service<ObjectRuntime>().LiveComponentCount(), 100u);
}

}  // namespace

namespace {

// Notes the phase the loop is in at each callback. Awake and OnEnable are left out because they
// run inside AddComponent, before the caller has had a chance to set the pointer that Note writes
// through.
struct PhaseRecorder : Component {
    std::vector<std::pair<std::string, FramePhase>>* seen = nullptr;
    void Note(const char* what) { seen->emplace_back(what, FrameLoop::Current().CurrentPhase()); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

TEST(CorePhases, CallbacksRunInTheirFramePhases) {
    Testing::EngineFixture engine;
    std::vector<std::pair<std::string, FramePhase>> seen;
    auto o = SceneObject::Create("O");
    o->AddComponent<PhaseRecorder>().seen = &seen;
    // EndOfFrame comes before the Destroy phase, so an object destroyed here still gets its
    // OnDestroy in the same frame. The hook runs again in any later frame, hence the check that
    // the object is alive.
    engine.loop.AddHook(FramePhase::EndOfFrame, [&] {
        if (o) Destroy(*o);
    });
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, FramePhase>>{{"Start", FramePhase::FirstFrame},
                                                                     {"Update", FramePhase::Update},
                                                                     {"LateUpdate", FramePhase::LateUpdate},
                                                                     {"OnDestroy", FramePhase::Destroy}}));
    EXPECT_FALSE(o);
}

TEST(CorePhases, DestroysAskedForInOnDestroyRunInTheSamePhase) {
    Testing::EngineFixture engine;
    struct Chain : Component {
        Ref<SceneObject> next;
        // Runs during the destroy phase and adds another request to it. One Step must remove both
        // objects, so the phase has to go on until no requests are left.
        void OnDestroy() override {
            if (next) Destroy(*next);
        }
    };
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    a->AddComponent<Chain>().next = b;
    Destroy(*a);
    engine.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST(CorePhases, SceneFindersSeeTheWholeScene) {
    Testing::EngineFixture engine;
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B", a.Get());
    b->SetTag("Player");
    auto& r1 = a->AddComponent<Recorder>();
    auto& r2 = b->AddComponent<Recorder>();
    auto& scene = engine.Scenes().ActiveScene();
    // A parent's component is listed before its child's, which also makes the parent's the one
    // returned by the single finder.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&r1, &r2}));
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &r1);
    EXPECT_EQ(scene.FindWithTag("Player"), b.Get());
    EXPECT_EQ(scene.Find("A/B"), b.Get());
}

}  // namespace

namespace {

TEST(CorePhases, AnObjectDestroyedInAwakeNeverStarts) {
    Testing::EngineFixture engine;
    ClearJournal();
    struct Duplicate : Component {
        void Awake() override { Destroy(GetSceneObject()); }
    };
    auto o = SceneObject::Create("Dup");
    o->AddComponent<Duplicate>();
    // The object is already marked for destruction but lives until the destroy phase, so it still
    // accepts a component and that component is awakened and enabled. No Start follows, although a
    // frame runs.
    o->AddComponent<Recorder>();
    engine.Step();
    EXPECT_FALSE(o);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dup.Awake", "Dup.OnEnable", "Dup.OnDisable", "Dup.OnDestroy"}));
}

}  // namespace

namespace {

TEST(CorePhases, ShutdownDisablesAndDestroysWhatIsLeft) {
    ClearJournal();
    {
        Testing::EngineFixture engine;
        SceneObject::Create("Scene")->AddComponent<Recorder>();
        auto keep = SceneObject::Create("Kept");
        keep->AddComponent<Recorder>();
        DontDestroyOnLoad(*keep);
        engine.Step();
        // Cleared just before the scope ends, so the journal holds what the engine's teardown
        // adds. The ordinary scene is finished completely before the persistent object is
        // disabled.
        ClearJournal();
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Scene.OnDisable", "Scene.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"}));
}

}  // namespace
