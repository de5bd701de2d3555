#pragma once
// A plain list of callbacks for low-level notifications (input, path model, scene
// loads): Attach returns a token, Detach removes that one entry, Fire calls the
// entries attached when it began, in attach order. Detaching from inside a handler
// (itself or another) is safe: a detached entry that has not run yet is skipped.
// Exceptions propagate to the caller of Fire. Tokens are unique across every list of
// the run, so a token kept past its list, or handed to the wrong one, detaches nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
// One counter for every list, whatever its handler type.
inline std::uint64_t NextCallbackToken() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace Detail

template <typename... Args>
class CallbackList {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Token Attach(Handler handler) {
        auto id = Detail::NextCallbackToken();
        _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    // Returns whether an entry was removed; an unknown token is ignored.
    bool Detach(Token token) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [token](auto& e) { return e->id == token; });
        if (it == _entries.end()) return false;
        (*it)->live = false;
        _entries.erase(it);
        return true;
    }

    void Fire(Args... args) {
        auto snapshot = _entries;  // entries stay valid while we hold them
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() {
        for (auto& e : _entries) e->live = false;
        _entries.clear();
    }

private:
    struct Entry {
        Token id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Engine
