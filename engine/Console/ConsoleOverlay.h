#pragma once
// What the console overlay shows and how it reacts, without any drawing or SDL:
// SdlConsoleOverlay feeds it keys, typed text and clicks and draws Lines().
//
// Keys: Toggle (F1) opens and closes it; Up/Down move the selection (wrapping);
// Enter runs the selected action, or starts editing the selected variable with its
// current text, or, while editing, writes the edited text; Escape cancels an edit,
// or closes the overlay; Backspace deletes the last character of the edit. A click
// on a row selects it and activates it as Enter would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Console/Console.h"

namespace Engine {

class ConsoleOverlay {
public:
    enum class Key { Toggle, Up, Down, Enter, Escape, Backspace };

    struct Line {
        std::string Text;  // "Load Level", or "Level = 1"
        ConsoleEntryKind Kind = ConsoleEntryKind::Action;
        bool Selected = false;
        bool Editing = false;
    };

    explicit ConsoleOverlay(Console& console = Console::Instance());

    bool IsOpen() const { return _open; }
    void Open();
    void Close();
    void Toggle() { _open ? Close() : Open(); }

    // Returns whether the overlay used the input (so the game should not see it).
    bool OnKey(Key key);
    bool OnText(std::string_view utf8);
    bool OnClick(std::size_t row);

    std::vector<Line> Lines() const;
    std::size_t Selected() const { return _selected; }
    bool IsEditing() const { return _editing; }
    const std::string& EditText() const { return _edit; }

    // The title line shown above the entries.
    static constexpr std::string_view Title = "Developer console  (F1 closes)";

private:
    void Activate();
    void ClampSelection();

    Console& _console;
    bool _open = false;
    bool _editing = false;
    std::size_t _selected = 0;
    std::string _editName;
    std::string _edit;
};

}  // namespace Engine
