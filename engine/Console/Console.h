#pragma once
// The in-game developer console: named actions and text variables that the game
// registers, listed by the overlay (F1 on a desktop, see SdlConsoleOverlay) and run
// from there or, in tests, through Invoke.
//
// One console per process, so that static variables can register before any frame
// loop exists. Main thread only.
//
// - Each Register* returns a ConsoleRegistration; the entry lives until that handle
//   is disposed or destroyed.
// - A name is unique across actions and variables: registering a name again
//   replaces the earlier entry (whose handle then does nothing), so a scene that is
//   loaded again simply re-registers its actions.
// - An unknown name, or an action or variable of the wrong kind, is a Log::Error,
//   never an exception. An exception thrown by an action or a setter is logged.
// - Entries() lists entries in registration order; a replacement keeps the place
//   of the entry it replaced.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Console/ConsoleRegistration.h"

namespace Engine {

enum class ConsoleEntryKind { Action, Variable };

struct ConsoleEntry {
    std::string Name;
    ConsoleEntryKind Kind = ConsoleEntryKind::Action;
};

class Console {
public:
    static Console& Instance();

    Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    [[nodiscard]] ConsoleRegistration RegisterAction(std::string name, std::function<void()> action);
    // A text variable read and written through the two functions.
    [[nodiscard]] ConsoleRegistration RegisterVariable(std::string name, std::function<std::string()> get,
                                                       std::function<void(std::string)> set);

    // Runs the action; false (and an error in the log) when there is no action of
    // that name or the action threw.
    bool Invoke(std::string_view name);
    // Writes a variable; false (and an error in the log) when there is none of that name.
    bool SetVariable(std::string_view name, std::string value);
    // The variable's current text; nullopt (and an error in the log) when there is none.
    std::optional<std::string> GetVariable(std::string_view name) const;

    bool Contains(std::string_view name) const;
    std::optional<ConsoleEntryKind> KindOf(std::string_view name) const;
    std::vector<ConsoleEntry> Entries() const;
    std::size_t Count() const;

    // Bumped by every registration and removal, so the overlay can tell when its
    // listing is stale.
    std::uint64_t Version() const;

private:
    std::shared_ptr<Detail::ConsoleState> _state;
};

}  // namespace Engine
