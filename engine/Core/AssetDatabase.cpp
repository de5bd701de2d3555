/*
 * Turns the files under a directory, a JSON text or an object made in code into assets that are
 * owned here and found by id. LoadAll parses the JSON in parallel, then creates, orders, binds and
 * enables on the calling thread; LoadFromString and AddAsset are shorter ways into the same
 * containers. _assets owns the objects and fixes the order, while _byId holds plain pointers to
 * them, so an id that is registered must be followed by a move into _assets. Shutdown walks
 * _assets backwards. Loading reports bad input through a LoadContext and goes on with the next
 * file.
 */
#include "engine/Core/AssetDatabase.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/JsonDocument.h"
#include "engine/Core/LoadContext.h"
#include "engine/Core/Log.h"
#include "engine/Core/ParallelFor.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {
namespace {

// A function-local static is built on first use, so a loader can be registered during static
// initialisation, whatever order the program's source files are initialised in.
std::map<std::string, AssetDatabase::FileLoader, std::less<>>& Loaders() {
    static std::map<std::string, AssetDatabase::FileLoader, std::less<>> loaders;
    return loaders;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Opening at the end makes tellg give the size in one step, and binary mode keeps that size equal
// to the bytes read. An empty file gives an empty string; nullopt means that opening or reading
// failed.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    return text;
}

// A parsed JSON document, or the syntax error ("malformed JSON at line L, column C: …").
struct ParsedJson {
    std::optional<nlohmann::json> doc;
    std::string error;
};

// Parses a data file's JSON (comments allowed, nesting bounded). Touches nothing
// shared: runs on any thread.
ParsedJson ParseJson(std::string_view text) {
    ParsedJson result;
    try {
        result.doc = JsonDocument::Parse(text);
    } catch (const JsonDocument::TooDeep& e) {
        result.error = e.what();
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t byte = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < byte; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        auto colon = what.find(": ");
        // Cuts the exception's bracketed prefix up to the first ": ", which also drops the
        // library's own wording of the position, as the line and column are given just above.
        if (what.rfind("[json.exception", 0) == 0 && colon != std::string::npos) what = what.substr(colon + 2);
        result.error = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    } catch (const std::exception& e) {
        result.error = std::string("cannot parse: ") + e.what();
    }
    return result;
}

// A syntax error is a load error of the file, with line and column.
std::optional<nlohmann::json> Parse(std::string_view text, const std::string& display) {
    auto parsed = ParseJson(text);
    if (!parsed.doc) LoadContext(display).Error("", parsed.error);
    return std::move(parsed.doc);
}

// Every JSON file read and parsed, on a few threads: parsing is most of the load's
// time and each file stands alone. Nothing is logged here; the caller reports the
// results in file order, as one thread would.
struct ReadJson {
    bool readable = false;
    ParsedJson parsed;
};

bool IsJsonFile(const std::filesystem::path& file) { return Lower(file.extension().string()) == ".json"; }

// One result per file, in the same places; other files' results stay empty.
std::vector<ReadJson> ReadAndParse(const std::vector<std::filesystem::path>& files) {
    // Sized in advance so that each worker writes only its own element; the vector never grows
    // while threads run, and no lock is needed.
    std::vector<ReadJson> results(files.size());
    std::vector<std::pair<std::uintmax_t, std::size_t>> bySize;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!IsJsonFile(files[i])) continue;
        std::error_code ec;
        auto size = std::filesystem::file_size(files[i], ec);
        // A file whose size can't be read counts as 0 and sorts to the end. It is still attempted,
        // so the failure shows up as an unreadable result.
        bySize.emplace_back(ec ? 0 : size, i);
    }
    // The largest first: one big scene parsed last would keep every other thread waiting.
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> jsonFiles;
    for (auto& [size, i] : bySize) jsonFiles.push_back(i);
    // A thread for every 16 files or so; small loads (tests) stay on the calling thread.
    ParallelFor(jsonFiles.size(), ThreadsFor(jsonFiles.size(), 16, 8), [&](std::size_t n) {
        auto& result = results[jsonFiles[n]];
        auto text = ReadText(files[jsonFiles[n]]);
        result.readable = text.has_value();
        if (text) result.parsed = ParseJson(*text);
    });
    return results;
}

}  // namespace

AssetDatabase::AssetDatabase(FrameLoop& loop) : _loop(loop) {
    // The hook holds a bare pointer to this database, so the database must still exist when the
    // loop runs it. The destructor's later call then returns at once.
    loop.AddShutdownHook([this] { Shutdown(); });
}

AssetDatabase::~AssetDatabase() { Shutdown(); }

AssetDatabase& AssetDatabase::Current() { return FrameLoop::Current().Service<AssetDatabase>(); }

void AssetDatabase::RegisterFileLoader(std::string extension, FileLoader loader) {
    // Normalises to the form LoadAll looks up: ".PNG" and "png" both become "png". Registering an
    // extension again replaces its earlier loader.
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
    Loaders()[Lower(std::move(extension))] = std::move(loader);
}

Asset* AssetDatabase::FindAsset(std::string_view id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

std::string AssetDatabase::DisplayName(const std::filesystem::path& file) const {
    if (!_root.empty()) {
        std::error_code ec;
        auto rel = std::filesystem::relative(file, _root, ec);
        // A relative path that starts with ".." lies outside the root, so such a file keeps its
        // full path in messages.
        if (!ec && !rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.generic_string();
}

std::unique_ptr<Asset> AssetDatabase::Create(const std::filesystem::path& file, const std::string& id, nlohmann::json& doc,
                                             const std::string& display, bool& isJson) {
    // Separates the two kinds of null result: false means plain data without a type and nothing
    // reported, true means an error was already reported. LoadFromString relies on this to avoid a
    // second message.
    isJson = true;
    if (!doc.is_object() || !doc.contains("type")) {
        // Plain data (settings, string tables) that its module reads itself.
        isJson = false;
        return nullptr;
    }
    LoadContext context(display);
    if (!doc["type"].is_string()) {
        context.Error("type", "expected the asset type name as a string");
        return nullptr;
    }
    auto type = doc["type"].get<std::string>();
    std::unique_ptr<Asset> asset;
    try {
        // An exception from the type's construction becomes a load error of this file, so one
        // failing type doesn't stop the others from loading.
        asset = TypeRegistry::Instance().CreateAsset(type);
    } catch (const std::exception& e) {
        context.Error("type", "creating a '" + type + "' failed: " + e.what());
        return nullptr;
    }
    if (!asset) {
        context.Error("type", "unknown asset type '" + type + "'");
        return nullptr;
    }
    asset->_id = id;
    asset->_sourceFile = file;
    return asset;
}

void AssetDatabase::Bind(Asset& asset, const nlohmann::json& doc, const std::string& display) {
    LoadContext context(display);
    FieldBinder binder(doc, context);
    try {
        asset.BindFields(binder);
    } catch (const std::exception& e) {
        // The asset is kept with whatever fields were bound before the exception, and it is still
        // enabled later.
        context.Error("", std::string("reading the fields failed: ") + e.what());
    }
    // Create has already consumed "type", so it is exempt here. The errors are copied after this
    // check so that LoadErrors() includes the unknown keys too.
    binder.ReportUnknownKeys({"type"});
    asset._loadErrors = context.Errors();
}

void AssetDatabase::LoadAll(const std::filesystem::path& assetsRoot) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsRoot, ec)) {
        Log::Error("assets directory '{}' not found", assetsRoot.string());
        return;
    }
    // The first directory loaded stays the root for display names, even when LoadAll is called
    // again with another one.
    if (_root.empty()) _root = assetsRoot;

    struct Item {
        std::string id;
        std::filesystem::path file;
        std::string display;
        std::unique_ptr<Asset> asset;
        nlohmann::json doc;
        bool isJson = false;
    };
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(assetsRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no defined order; sorting makes the load repeatable. From here on
    // parsedJson[f] belongs to files[f], so files must not be reordered again.
    std::sort(files.begin(), files.end());
    auto parsedJson = ReadAndParse(files);

    // The files were found under the root, so their ids follow from the paths alone;
    // resolving every path on the disk would cost start-up a few milliseconds.
    auto root = assetsRoot;
    // A root written as "assets/" has an empty last element; its parent path is "assets", which is
    // a plain prefix of the paths found under it.
    if (!root.has_filename()) root = root.parent_path();
    std::vector<std::string> loadFirst;
    std::vector<Item> items;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto& file = files[f];
        auto rel = file.lexically_relative(root);
        // When the paths alone give no usable answer, the slower form that consults the file
        // system is used.
        if (rel.empty() || *rel.begin() == "..") rel = std::filesystem::relative(file, assetsRoot);
        auto relText = rel.generic_string();
        std::string display = relText;
        std::string ext = Lower(file.extension().string());
        if (!ext.empty()) ext.erase(0, 1);
        auto idPath = rel;
        idPath.replace_extension();
        std::string id = idPath.generic_string();

        // Null for files that aren't JSON; their registered loader opens them instead.
        ReadJson* read = IsJsonFile(file) ? &parsedJson[f] : nullptr;
        if (read && !read->readable) {
            LoadContext(display).Error("", "cannot read the file");
            continue;
        }
        if (read && !read->parsed.doc) {
            LoadContext(display).Error("", read->parsed.error);
            continue;
        }
        // Only the manifest directly under the root counts; "levels/manifest.json" is treated like
        // any other JSON file. The list may be the whole document or its "loadFirst" member, and
        // the manifest itself never becomes an asset.
        if (relText == "manifest.json") {
            auto& doc = read->parsed.doc;
            LoadContext context(display);
            const nlohmann::json* list = doc->is_array() ? &*doc : (doc->is_object() && doc->contains("loadFirst") ? &(*doc)["loadFirst"] : nullptr);
            if (!list || !list->is_array()) {
                context.Error("loadFirst", "expected an array of asset ids");
                continue;
            }
            for (std::size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].is_string()) loadFirst.push_back((*list)[i].get<std::string>());
                else context.Error("loadFirst[" + std::to_string(i) + "]", "expected an asset id");
            }
            continue;
        }

        Item item{id, file, display, nullptr, {}, false};
        if (read) {
            // The document moves into the item because binding needs it after every file has been
            // created.
            item.doc = std::move(*read->parsed.doc);
            read->parsed.doc.reset();
            item.asset = Create(file, id, item.doc, display, item.isJson);
            if (!item.asset) continue;
        } else {
            auto loader = Loaders().find(ext);
            if (loader == Loaders().end()) continue;
            try {
                item.asset = loader->second(file, id);
            } catch (const std::exception& e) {
                LoadContext(display).Error("", std::string("cannot load: ") + e.what());
                continue;
            }
            if (!item.asset) continue;
            // Assets from a loader get their identity here instead of in Create. Their isJson
            // stays false, so the binding pass below leaves them out.
            item.asset->_id = id;
            item.asset->_sourceFile = file;
        }
        // Ids carry no extension, so "ui/icon.png" and "ui/icon.svg" both give "ui/icon"; the
        // first in path order is kept.
        if (_byId.count(id)) {
            LoadContext(display).Error("", "another asset already has the id '" + id + "'; this one is skipped");
            continue;
        }
        // The pointer stays valid when the item moves, since moving a unique_ptr doesn't move the
        // object it owns.
        _byId.emplace(id, item.asset.get());
        items.push_back(std::move(item));
    }

    // Load order: the manifest's ids, then the rest by id.
    std::vector<Item*> order;
    order.reserve(items.size());
    for (std::size_t i = 0; i < loadFirst.size(); ++i) {
        auto it = std::find_if(items.begin(), items.end(), [&](Item& x) { return x.id == loadFirst[i]; });
        if (it == items.end()) {
            LoadContext("manifest.json").Error("loadFirst[" + std::to_string(i) + "]", "unknown asset '" + loadFirst[i] + "'");
            continue;
        }
        // An id listed twice keeps its first place. With assets a, b and c and the list b, b, the
        // order becomes b, a, c.
        if (std::find(order.begin(), order.end(), &*it) == order.end()) order.push_back(&*it);
    }
    for (auto& item : items)
        if (std::find(order.begin(), order.end(), &item) == order.end()) order.push_back(&item);

    // Runs only after all ids of this load are in _byId, so a field may refer to an asset that
    // comes later in the order.
    for (Item* item : order)
        if (item->isJson) Bind(*item->asset, item->doc, item->display);

    // Collected separately because _assets may hold earlier loads, and an OnEnable that adds an
    // asset can reallocate it during the loop below. Every asset of this load is owned before the
    // first one enables.
    std::vector<Asset*> added;
    for (Item* item : order) {
        added.push_back(item->asset.get());
        _assets.push_back(std::move(item->asset));
    }
    // The documents are done with. Freeing them, and giving their pages back rather
    // than keep them resident for the rest of the run, takes a thread of its own while
    // the assets enable.
    std::vector<nlohmann::json> docs;
    docs.reserve(items.size());
    for (auto& item : items) docs.push_back(std::move(item.doc));
    auto release = [docs = std::move(docs)]() mutable {
        docs.clear();
        docs.shrink_to_fit();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    };
    std::thread releasing;
    try {
        releasing = std::thread(std::move(release));
    } catch (const std::system_error&) {
        // When no thread can be started, the release step runs here, before the assets enable.
        release();
    }
    // Enable catches what OnEnable throws, which lets control reach the join; destroying a
    // std::thread that is still joinable would terminate the program.
    for (Asset* a : added) Enable(*a);
    if (releasing.joinable()) releasing.join();
    items.clear();
    Log::Info("loaded {} assets from {}", added.size(), assetsRoot.string());
}

Asset* AssetDatabase::LoadFromString(std::string id, std::string_view json, std::string file) {
    std::string display = file.empty() ? id + ".json" : file;
    if (_byId.count(id)) {
        LoadContext(display).Error("", "another asset already has the id '" + id + "'");
        return nullptr;
    }
    auto parsed = Parse(json, display);
    if (!parsed) return nullptr;
    nlohmann::json doc = std::move(*parsed);
    bool isJson = false;
    auto asset = Create(std::filesystem::path(display), id, doc, display, isJson);
    if (!asset) {
        if (!isJson) LoadContext(display).Error("type", "missing: an asset file names its \"type\"");
        return nullptr;
    }
    Asset* raw = asset.get();
    // Registered before binding, so the asset can already be found by its id while its fields are
    // read.
    _byId.emplace(id, raw);
    Bind(*raw, doc, display);
    _assets.push_back(std::move(asset));
    Enable(*raw);
    return raw;
}

// Unlike the loading paths, this one throws on a null asset or a taken id, and does so before
// either container changes.
void AssetDatabase::AddAsset(std::string id, std::unique_ptr<Asset> asset) {
    if (!asset) throw std::invalid_argument("asset: null");
    if (_byId.count(id)) throw std::invalid_argument("id: an asset '" + id + "' already exists");
    asset->_id = std::move(id);
    Asset* raw = asset.get();
    // The key is copied from the asset because id has just been moved from.
    _byId.emplace(raw->_id, raw);
    _assets.push_back(std::move(asset));
    Enable(*raw);
}

void AssetDatabase::Enable(Asset& asset) {
    if (asset._enabled) return;
    // Set before the call, so a nested Enable does nothing and an asset whose OnEnable threw still
    // gets its OnDisable at shutdown.
    asset._enabled = true;
    try {
        asset.OnEnable();
    } catch (const std::exception& e) {
        Log::Exception(asset.Id() + " OnEnable", e);
    } catch (...) {
        Log::Error("unknown exception in {} OnEnable", asset.Id());
    }
}

void AssetDatabase::Shutdown() {
    if (_shutDown) return;
    // Set first, so a call made from within an OnDisable returns at once. The assets are only
    // disabled here; they stay owned and can still be found by id.
    _shutDown = true;
    for (auto it = _assets.rbegin(); it != _assets.rend(); ++it) {
        Asset& a = **it;
        if (!a._enabled) continue;
        a._enabled = false;
        try {
            a.OnDisable();
        } catch (const std::exception& e) {
            Log::Exception(a.Id() + " OnDisable", e);
        } catch (...) {
            Log::Error("unknown exception in {} OnDisable", a.Id());
        }
    }
}

}  // namespace Engine
