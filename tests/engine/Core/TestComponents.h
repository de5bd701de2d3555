/*
 * Supplies types whose fields are filled through a FieldBinder and whose engine callbacks leave a
 * trace. Recorder and Kind write to the one journal that Journal() returns, so entries from
 * different objects stay in call order, and a test has to clear it to start from nothing.
 * Everything and Entry only bind data and write no entries.
 */
#pragma once
// Components and assets the core tests build from JSON. Each callback appends
// "<object>.<callback>" to a shared journal so tests can check the order.
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Core.h"

namespace CoreTests {

std::vector<std::string>& Journal();
void ClearJournal();
// Journal entries that end with the given callback name, in order.
std::vector<std::string> JournalOf(const std::string& callback);

class Recorder : public Engine::Component {
public:
    int Value = 0;
    std::string Text;
    bool ThrowInUpdate = false;
    int Updates = 0;

    void BindFields(Engine::FieldBinder& f) override {
        f.Field("Value", Value);
        f.Field("Text", Text);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counts and journals before it throws, so a failing update still leaves its entry and raises
    // Updates.
    void Update() override {
        ++Updates;
        Note("Update");
        if (ThrowInUpdate) throw std::runtime_error("recorder failed on purpose");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Reads the object's name at the time of the call, so entries made after a rename carry the
    // new name.
    void Note(const char* what) { Journal().push_back(GetSceneObject().Name() + "." + what); }
};

enum class Mood { Calm = 0, Busy = 1, Angry = 2 };

// A plain struct, not a component: its BindFields overrides nothing and serves where Entry is an
// element of a list or a map.
struct Entry {
    std::string Name;
    int Count = 0;
    Engine::Vector2Int Cell;
    void BindFields(Engine::FieldBinder& f) {
        f.Field("Name", Name);
        f.Field("Count", Count);
        f.Field("Cell", Cell);
    }
};

class Kind : public Engine::Asset {
public:
    std::string Label;
    // A plain pointer to another Kind; this class does not delete it.
    Kind* Next = nullptr;
    void BindFields(Engine::FieldBinder& f) override {
        f.Field("Label", Label);
        f.Field("Next", Next);
    }

protected:
    // Assets have no scene object, so their entries start with the asset's Id instead of an object
    // name.
    void OnEnable() override { Journal().push_back(Id() + ".OnEnable"); }
    void OnDisable() override { Journal().push_back(Id() + ".OnDisable"); }
};

// Every kind of field the binder handles.
class Everything : public Engine::Component {
public:
    bool Flag = false;
    // Number, Ratio and Title start from values other than zero or empty, so a field the JSON
    // leaves out can be told from one set to zero.
    int Number = 7;
    float Ratio = 0.5f;
    double Precise = 0;
    Mood State = Mood::Calm;
    std::string Title = "default";
    Engine::Vector2 Size;
    Engine::Vector2Int Cell;
    Engine::Vector3 Offset;
    Engine::Color Tint;
    Engine::Rect Area;
    Engine::Ref<Recorder> Buddy;
    Engine::Ref<Engine::SceneObject> Target;
    Kind* Sort = nullptr;
    std::vector<int> Numbers;
    std::vector<Entry> Entries;
    std::vector<Kind*> Kinds;
    std::vector<Engine::Ref<Engine::SceneObject>> Targets;
    std::map<std::string, Entry> Named;

    // The quoted names are the keys used in the JSON, so renaming one breaks the test data even if
    // the member keeps its name.
    void BindFields(Engine::FieldBinder& f) override {
        f.Field("Flag", Flag);
        f.Field("Number", Number);
        f.Field("Ratio", Ratio);
        f.Field("Precise", Precise);
        f.Field("State", State);
        f.Field("Title", Title);
        f.Field("Size", Size);
        f.Field("Cell", Cell);
        f.Field("Offset", Offset);
        f.Field("Tint", Tint);
        f.Field("Area", Area);
        f.Field("Buddy", Buddy);
        f.Field("Target", Target);
        f.Field("Sort", Sort);
        f.Field("Numbers", Numbers);
        f.Field("Entries", Entries);
        f.Field("Kinds", Kinds);
        f.Field("Targets", Targets);
        f.Field("Named", Named);
    }
};

}  // namespace CoreTests
