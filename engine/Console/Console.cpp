/*
 * Keeps the console's entries in one list that the Console and its registration handles share.
 * Registering appends an item, or overwrites the one of the same name, and hands back a handle
 * holding the item's id and a weak reference to the list. Lookups by the public methods go by
 * name, while removal goes by id, which is how a handle whose entry was replaced leaves the newer
 * one alone. Actions and setters run from copies, with their exceptions turned into log entries
 * and a false result.
 */
#include "engine/Console/Console.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Log.h"

namespace Engine {

namespace Detail {
// Held by shared_ptr in Console and by weak_ptr in the handles, so a handle may outlive its
// console.
struct ConsoleState {
    struct Item {
        std::uint64_t id;
        std::string name;
        // Decides which functions are set: `action` for an action, `get` and `set` for a variable.
        // The others are empty, so check the kind before calling one.
        ConsoleEntryKind kind;
        std::function<void()> action;
        std::function<std::string()> get;
        std::function<void(std::string)> set;
    };
    std::vector<Item> items;
    // Starts at 1, so the 0 of an empty handle matches no item.
    std::uint64_t nextId = 1;
    std::uint64_t version = 0;

    Item* Find(std::string_view name) {
        auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == name; });
        return it == items.end() ? nullptr : &*it;
    }
    // Erasing keeps the order of the remaining items. An unknown id changes nothing and leaves
    // `version` as it was.
    bool Remove(std::uint64_t id) {
        auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
        if (it == items.end()) return false;
        items.erase(it);
        ++version;
        return true;
    }
    std::uint64_t Add(Item item) {
        item.id = nextId++;
        // Overwriting in place keeps the row but takes the new id: if "Load" had id 1 and is
        // registered again as id 2, disposing the first handle finds no id 1 and removes nothing.
        if (Item* old = Find(item.name)) {
            Log::Debug("console: \"{}\" registered again; the new entry replaces the old one", item.name);
            *old = std::move(item);
            ++version;
            return old->id;
        }
        items.push_back(std::move(item));
        ++version;
        return items.back().id;
    }
};
}  // namespace Detail

ConsoleRegistration& ConsoleRegistration::operator=(ConsoleRegistration&& o) noexcept {
    if (this != &o) {
        // Whatever this handle held is removed first. When a member is assigned a new registration
        // of the same name, the new entry already stands in the old one's place under another id,
        // so this does not remove it.
        Dispose();
        _state = std::move(o._state);
        _id = o._id;
        o._state.reset();
        o._id = 0;
    }
    return *this;
}

void ConsoleRegistration::Dispose() {
    // lock() yields null once the console is gone, and there is then nothing to remove.
    if (auto state = _state.lock()) state->Remove(_id);
    _state.reset();
    _id = 0;
}

bool ConsoleRegistration::IsRegistered() const {
    auto state = _state.lock();
    if (!state) return false;
    // Compares ids, not names, so it turns false once another registration takes over the name.
    return std::any_of(state->items.begin(), state->items.end(), [&](const auto& i) { return i.id == _id; });
}

Console& Console::Instance() {
    // Built on the first call, so a static in another source file can register during its own
    // construction, whatever the initialisation order.
    static Console console;
    return console;
}

Console::Console() : _state(std::make_shared<Detail::ConsoleState>()) {}

ConsoleRegistration Console::RegisterAction(std::string name, std::function<void()> action) {
    // The arguments are checked before the list is touched, so a throw leaves the entries
    // unchanged.
    if (name.empty()) throw std::invalid_argument("name: a console action needs a name");
    if (!action) throw std::invalid_argument("action: the console action \"" + name + "\" has no function");
    // The 0 is a placeholder; Add assigns the id.
    auto id = _state->Add({0, std::move(name), ConsoleEntryKind::Action, std::move(action), {}, {}});
    return ConsoleRegistration(_state, id);
}

ConsoleRegistration Console::RegisterVariable(std::string name, std::function<std::string()> get,
                                              std::function<void(std::string)> set) {
    if (name.empty()) throw std::invalid_argument("name: a console variable needs a name");
    if (!get || !set) throw std::invalid_argument("get/set: the console variable \"" + name + "\" needs both");
    auto id = _state->Add({0, std::move(name), ConsoleEntryKind::Variable, {}, std::move(get), std::move(set)});
    return ConsoleRegistration(_state, id);
}

bool Console::Invoke(std::string_view name) {
    auto* item = _state->Find(name);
    if (!item) {
        Log::Error("console: there is no action \"{}\"", name);
        return false;
    }
    if (item->kind != ConsoleEntryKind::Action) {
        Log::Error("console: \"{}\" is a variable, not an action", name);
        return false;
    }
    // A copy: the action may unregister itself (or others) while it runs.
    auto action = item->action;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("console action \"{}\"", name), e);
        return false;
    } catch (...) {
        Log::Exception(fmt::format("console action \"{}\"", name), std::current_exception());
        return false;
    }
    return true;
}

bool Console::SetVariable(std::string_view name, std::string value) {
    auto* item = _state->Find(name);
    // A missing name and an action's name give the same error.
    if (!item || item->kind != ConsoleEntryKind::Variable) {
        Log::Error("console: there is no variable \"{}\"", name);
        return false;
    }
    // Copied because the setter may itself register or remove entries, which can move or destroy
    // `item`.
    auto set = item->set;
    try {
        set(std::move(value));
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("console variable \"{}\"", name), e);
        return false;
    }
    return true;
}

std::optional<std::string> Console::GetVariable(std::string_view name) const {
    auto* item = _state->Find(name);
    if (!item || item->kind != ConsoleEntryKind::Variable) {
        Log::Error("console: there is no variable \"{}\"", name);
        return std::nullopt;
    }
    return item->get();
}

bool Console::Contains(std::string_view name) const { return _state->Find(name) != nullptr; }

std::optional<ConsoleEntryKind> Console::KindOf(std::string_view name) const {
    auto* item = _state->Find(name);
    if (!item) return std::nullopt;
    return item->kind;
}

// Returns copies, so a caller's listing stays usable while entries come and go.
std::vector<ConsoleEntry> Console::Entries() const {
    std::vector<ConsoleEntry> out;
    out.reserve(_state->items.size());
    for (auto& i : _state->items) out.push_back({i.name, i.kind});
    return out;
}

std::size_t Console::Count() const { return _state->items.size(); }

std::uint64_t Console::Version() const { return _state->version; }

}  // namespace Engine
