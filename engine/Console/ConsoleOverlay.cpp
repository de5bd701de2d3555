/*
 * Turns keys, text and clicks into a selection, an edit buffer and calls on the Console, and
 * builds the rows to show. Input is ignored while closed, except for the toggle key. The selection
 * is an index into the console's current entries, which can change between calls, so it is clamped
 * before keys use it and checked again before activation. An edit is tied to a variable's name
 * instead and reaches the console only on Enter.
 */
#include "engine/Console/ConsoleOverlay.h"

namespace Engine {

namespace {
// Removes the last UTF-8 code point, not just its last byte.
void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes have the form 10xxxxxx. For "é" (C3 A9), A9 is one, so the loop goes
        // on and stops after removing C3.
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

ConsoleOverlay::ConsoleOverlay(Console& console) : _console(console) {}

void ConsoleOverlay::Open() {
    _open = true;
    ClampSelection();
}

// Drops an unfinished edit without writing it; the selection stays for the next opening.
void ConsoleOverlay::Close() {
    _open = false;
    _editing = false;
    _edit.clear();
}

void ConsoleOverlay::ClampSelection() {
    auto n = _console.Count();
    if (n == 0) _selected = 0;
    else if (_selected >= n) _selected = n - 1;
}

bool ConsoleOverlay::OnKey(Key key) {
    if (key == Key::Toggle) {
        Toggle();
        return true;
    }
    if (!_open) return false;
    ClampSelection();
    auto n = _console.Count();
    switch (key) {
    case Key::Up:
        // Adding n before subtracting keeps the unsigned index from going below zero: with 3
        // entries, 0 becomes (0 + 2) % 3 = 2.
        if (!_editing && n > 0) _selected = (_selected + n - 1) % n;
        break;
    case Key::Down:
        if (!_editing && n > 0) _selected = (_selected + 1) % n;
        break;
    case Key::Enter:
        if (_editing) {
            _editing = false;
            // Written by name, so the value reaches the right variable even if the rows have
            // shifted since the edit began.
            _console.SetVariable(_editName, _edit);
            _edit.clear();
        } else {
            Activate();
        }
        break;
    case Key::Escape:
        if (_editing) {
            _editing = false;
            _edit.clear();
        } else {
            Close();
        }
        break;
    case Key::Backspace:
        if (_editing) PopCodePoint(_edit);
        break;
    case Key::Toggle:
        break;
    }
    return true;
}

bool ConsoleOverlay::OnText(std::string_view utf8) {
    if (!_open) return false;
    // Text typed while no edit is active is dropped, yet still reported as used.
    if (_editing) _edit.append(utf8);
    return true;
}

bool ConsoleOverlay::OnClick(std::size_t row) {
    if (!_open) return false;
    // A click below the last row is used up but changes nothing, not even a running edit.
    if (row >= _console.Count()) return true;
    if (_editing) {
        _editing = false;
        _edit.clear();
    }
    _selected = row;
    Activate();
    return true;
}

void ConsoleOverlay::Activate() {
    // A copy, so `e` and the name passed on stay valid if the action changes the registrations.
    auto entries = _console.Entries();
    if (_selected >= entries.size()) return;
    const auto& e = entries[_selected];
    if (e.Kind == ConsoleEntryKind::Action) {
        _console.Invoke(e.Name);
    } else {
        _editing = true;
        _editName = e.Name;
        _edit = _console.GetVariable(e.Name).value_or("");
    }
}

std::vector<ConsoleOverlay::Line> ConsoleOverlay::Lines() const {
    std::vector<Line> lines;
    auto entries = _console.Entries();
    lines.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        Line line;
        line.Kind = e.Kind;
        line.Selected = i == _selected;
        if (e.Kind == ConsoleEntryKind::Action) {
            line.Text = e.Name;
        } else {
            // The name check keeps the edit text off another entry that has moved into the
            // selected row.
            line.Editing = _editing && line.Selected && _editName == e.Name;
            line.Text = e.Name + " = " + (line.Editing ? _edit + "_" : _console.GetVariable(e.Name).value_or(""));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Engine
