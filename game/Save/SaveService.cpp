/*
 * Keeps the save store as one JSON object whose values are themselves JSON texts held in strings.
 * The constructor loads the file, checking its shape before parsing; a file that fails a check is
 * renamed into a numbered series and the store starts empty. Reads and writes then touch memory
 * only, until Save writes everything. A key that failed to decode and is then written makes the
 * next Save first copy the file as it was read, and that Save is abandoned if the copy fails.
 */
#include "game/Save/SaveService.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Platform.h"

namespace Quorvel::Save {

namespace {

// Reads JSON text without building it and stops at its first fault: a syntax error,
// or arrays and objects nested deeper than the bound. The store's values are flat,
// and a deep value would blow the stack of every later dump or conversion, so such a
// file is refused before it is parsed.
class ShapeCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ShapeCheck(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool end_array() override { return Leave(); }
    // Returning false ends the parse, and the stored message is how the caller tells a syntax
    // error from a clean finish.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        syntaxError = e.what();
        return false;
    }

    bool tooDeep = false;
    std::string syntaxError;

private:
    // Counts the container being opened, then compares. With a bound of 2, [[1]] passes, while the
    // third bracket of [[[1]]] makes the depth 3 and stops the parse, so tooDeep stays set.
    bool Enter() {
        tooDeep = ++_depth > _maxDepth;
        return !tooDeep;
    }
    bool Leave() {
        --_depth;
        return true;
    }

    int _depth = 0;
    int _maxDepth;
};

// The result of sax_parse is not needed, because both kinds of fault are left in the returned
// object's fields.
ShapeCheck CheckShape(std::string_view text) {
    ShapeCheck check(SaveService::MaxDepth);
    nlohmann::json::sax_parse(text, &check);
    return check;
}

// Appends to the file name with += rather than /, which would make a child path: save.bin,
// .corrupt and 3 give save.bin.corrupt.3.
std::filesystem::path InSeries(const std::filesystem::path& save, std::string_view series, std::uint64_t number) {
    auto path = save;
    path += std::string(series) + "." + std::to_string(number);
    return path;
}

// The numbers in use in a series of files beside the save ("save.bin.corrupt.3": 3),
// lowest first.
std::vector<std::uint64_t> NumbersInSeries(const std::filesystem::path& save, std::string_view series) {
    const auto prefix = save.filename().string() + std::string(series) + ".";
    std::vector<std::uint64_t> numbers;
    std::error_code ec;
    std::filesystem::directory_iterator it(save.has_parent_path() ? save.parent_path() : ".", ec), end;
    // A directory that cannot be listed ends the loop through ec and gives the numbers found so
    // far, possibly none.
    for (; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        std::uint64_t number = 0;
        auto [stop, error] = std::from_chars(first, last, number);
        // The whole rest of the name must be a number that fits: 3 counts, while an empty rest, 3x
        // or an overflowing number is skipped.
        if (first != last && error == std::errc() && stop == last) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Goes one past the highest number instead of filling gaps: 2 and 5 give 6. Higher therefore means
// newer, which PruneSeries relies on.
std::filesystem::path NextInSeries(const std::filesystem::path& save, std::string_view series) {
    auto numbers = NumbersInSeries(save, series);
    return InSeries(save, series, numbers.empty() ? 1 : numbers.back() + 1);
}

// Removes all but the newest copies of a series.
void PruneSeries(const std::filesystem::path& save, std::string_view series) {
    auto numbers = NumbersInSeries(save, series);
    // The addition on the left avoids an unsigned underflow when there are fewer files than
    // KeptCopies. If that were 3, five files would lose the two lowest numbers and two files none.
    for (std::size_t i = 0; i + SaveService::KeptCopies < numbers.size(); ++i) {
        auto old = InSeries(save, series, numbers[i]);
        std::error_code ec;
        // Not recursive: a set-aside directory with something in it stays.
        std::filesystem::remove(old, ec);
        if (ec) Engine::Log::Warning("cannot remove the old copy {}: {}", old.filename().string(), ec.message());
    }
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys) text += (text.empty() ? "" : ", ") + key;
    return text;
}

}  // namespace

SaveService::SaveService() : SaveService(Engine::Platform::DataDirectory() / FileName) {}

SaveService::SaveService(std::filesystem::path savePath) : _savePath(std::move(savePath)) { Load(); }

void SaveService::Load() {
    std::error_code ec;
    auto temp = Engine::AtomicFile::TempPathOf(_savePath);
    if (std::filesystem::exists(temp, ec)) {
        // Left by a save that never reached its rename; the file itself is the last good one.
        Engine::Log::Warning("dropping {}, left over from an interrupted save", temp.filename().string());
        std::filesystem::remove(temp, ec);
    }
    if (!std::filesystem::exists(_savePath, ec)) return;

    const auto name = _savePath.filename().string();
    auto read = Engine::AtomicFile::ReadBounded(_savePath, MaxFileBytes);
    if (!read.text) {
        MoveAside(name + " " + read.problem);
        return;
    }
    std::string_view content = *read.text;
    // Drops a UTF-8 byte-order mark from the view only, so a file holding nothing else counts as
    // empty below.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    if (content.empty()) {
        MoveAside(name + " is empty");
        return;
    }
    // Has to come before the parse, which would throw on a syntax error; after this check the text
    // is known to be well formed.
    if (auto shape = CheckShape(content); shape.tooDeep || !shape.syntaxError.empty()) {
        MoveAside(shape.tooDeep ? "values nested deeper than " + std::to_string(MaxDepth) + " levels" : shape.syntaxError);
        return;
    }
    auto parsed = nlohmann::ordered_json::parse(content);
    if (!parsed.is_object()) {
        MoveAside("the file does not hold a JSON object");
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            // A string holds a value's JSON text: the same bound applies inside it. Text
            // that is no JSON stays, for its reader to refuse.
            if (CheckShape(value.get_ref<const std::string&>()).tooDeep) {
                // Entries already copied into the store are dropped too, as MoveAside resets it: a
                // file is taken whole or not at all.
                MoveAside("the value of " + key + " nests deeper than " + std::to_string(MaxDepth) + " levels");
                return;
            }
            _data[key] = value.get<std::string>();
        } else {
            Engine::Log::Warning("save key {} holds no string; keeping its JSON text", key);
            // A bare 12 becomes the text 12, the same as Write would have stored, so an integer
            // read still works.
            _data[key] = value.dump();
        }
    }
    // Comes last because content is a view into this string and must not be used after the move.
    // The early returns above leave _loadedText unset, so it is present only after a full load.
    _loadedText = std::move(*read.text);
}

void SaveService::MoveAside(const std::string& reason) {
    auto aside = NextInSeries(_savePath, CorruptSeries);
    std::error_code ec;
    std::filesystem::rename(_savePath, aside, ec);
    if (ec) {
        Engine::Log::Error("the save file is broken ({}) and cannot be moved aside as {} ({}); starting with an empty store",
                           reason, aside.filename().string(), ec.message());
    } else {
        Engine::Log::Error("the save file is broken ({}); moved it aside as {} and started with an empty store", reason,
                           aside.filename().string());
        // Pruning waits for a successful rename, so a failed one costs no older copy.
        PruneSeries(_savePath, CorruptSeries);
    }
    _data = nlohmann::ordered_json::object();
}

// Keys are noted only while the text read from disk is still held, since without it there is
// nothing to preserve.
void SaveService::OnUnreadable(const std::string& key) const {
    if (_loadedText) _unreadable.insert(key);
}

// Needs _loadedText to be set. That holds whenever _overwrittenUnreadable has entries, because
// keys are noted only while the text is held and all three are cleared together.
bool SaveService::KeepTheFileAsRead() {
    auto copy = NextInSeries(_savePath, BeforeOverwriteSeries);
    const auto keys = Joined(_overwrittenUnreadable);
    try {
        Engine::AtomicFile::Write(copy, *_loadedText);
    } catch (const std::exception& e) {
        Engine::Log::Error("cannot keep the save file as it was before overwriting values that could not be read ({}): {}; "
                           "not saving, so that nothing in it is lost",
                           keys, e.what());
        // The text and both key lists stay as they are, so the next Save tries the copy again.
        return false;
    }
    Engine::Log::Warning("overwriting save values that could not be read ({}); kept the file as it was as {}", keys,
                         copy.filename().string());
    PruneSeries(_savePath, BeforeOverwriteSeries);
    _loadedText.reset();
    _unreadable.clear();
    _overwrittenUnreadable.clear();
    return true;
}

// Writes compact JSON; bytes that are not valid UTF-8 become the replacement character instead of
// making dump throw.
std::string SaveService::Serialize() const {
    return _data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveService::Save() {
    if (!_overwrittenUnreadable.empty() && !KeepTheFileAsRead()) return;
    try {
        Engine::AtomicFile::Write(_savePath, Serialize());
    } catch (const std::exception& e) {
        // The data stays in memory after a failed write, so a later Save can still write it.
        Engine::Log::Error("cannot save: {}", e.what());
    }
}

std::optional<std::string> SaveService::ReadText(const std::string& key) const {
    auto it = _data.find(key);
    if (it == _data.end()) return std::nullopt;
    // Relies on each entry being a string, which Load and WriteText both ensure; get would throw
    // on another type.
    return it->get<std::string>();
}

void SaveService::WriteText(const std::string& key, std::string jsonText) {
    // Moves a key that failed to decode to the list that makes the next Save keep a copy first.
    // Other keys are simply replaced.
    if (_unreadable.erase(key)) _overwrittenUnreadable.push_back(key);
    _data[key] = std::move(jsonText);
}

}  // namespace Quorvel::Save
