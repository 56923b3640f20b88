/*
 * Keeps the settings as one JSON object in a process-wide store that is read from disk on first
 * need. Each public call takes the store's lock, then goes through Loaded() where it needs the
 * values, and changes end in Write(), which either replaces the file or, while a batch is alive,
 * leaves that to the last batch's destructor. The helpers that work on the store expect the lock
 * to be held already.
 */
#include "platform/io/Prefs.h"

#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace io {
namespace fs = std::filesystem;
using nlohmann::ordered_json;
namespace {

struct Store {
    // Guards all the fields below. It isn't recursive, so helpers called under it must not lock
    // again.
    std::mutex mutex;
    bool loaded = false;
    int batches = 0;     // live Prefs::Batch objects
    bool unwritten = false;  // a change during a batch
    // Set by Loaded(), so a change of data folder takes effect only after Reload().
    fs::path file;
    ordered_json values = ordered_json::object();
};

Store& TheStore() {
    static Store store;
    return store;
}

void KeepAside(const fs::path& file, const std::string& why) {
    fs::path aside = file;
    aside += ".corrupt";
    engine::Log::Error("io: settings file ", file.string(), " is corrupt (", why, "); it is kept as ",
                       aside.string(), " and the settings start empty");
    std::error_code ec;
    // Replaces an earlier .corrupt file; a failure is logged and not thrown.
    fs::rename(file, aside, ec);
    if (ec) engine::Log::Error("io: cannot move ", file.string(), " aside: ", ec.message());
}

// Reads the file once; the caller holds the store's lock.
Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    // Set before reading, so a missing or corrupt file is handled once and not again on every
    // call.
    store.loaded = true;
    store.values = ordered_json::object();
    store.file = DataFolder::Path() / Prefs::kFileName;
    std::optional<std::string> bytes = Files::ReadAll(store.file);
    if (!bytes) {
        // A file that doesn't exist is the normal first run and gives empty settings without a log
        // line.
        if (Files::Exists(store.file)) KeepAside(store.file, "unreadable");
        return store;
    }
    std::string error;
    std::optional<ordered_json> parsed = ParseJson(*bytes, &error);
    if (parsed && parsed->is_object()) {
        store.values = std::move(*parsed);
    } else {
        // Text such as [1] parses but is no object, and then `error` has nothing to say.
        KeepAside(store.file, parsed ? "not a JSON object" : error);
    }
    return store;
}

// The caller holds the store's lock. During a batch the write waits for its end.
bool Write(Store& store) {
    if (store.batches > 0) {
        store.unwritten = true;
        // True here means the change is kept in memory, not that it is on disk.
        return true;
    }
    return Files::WriteAtomically(store.file, DumpJson(store.values, true));
}

bool Put(std::string_view key, ordered_json value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Loaded();
    // A new key gets a null slot, which never equals the string or integer being stored, so it
    // goes on to be written; an equal value costs no disk write.
    ordered_json& slot = store.values[std::string(key)];
    if (slot == value) return true;
    slot = std::move(value);
    return Write(store);
}

// The pointer leads into the store's values: use it only under the lock and before they change.
const ordered_json* Find(const Store& store, std::string_view key) {
    auto it = store.values.find(std::string(key));
    return it == store.values.end() ? nullptr : &*it;
}

}  // namespace

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const ordered_json* value = Find(Loaded(), key);
    if (value && value->is_string()) return value->get<std::string>();
    return std::string(defaultValue);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const ordered_json* value = Find(Loaded(), key);
    if (!value) return defaultValue;
    // Tested first because is_number_integer() is also true for unsigned values, and one above the
    // int64 range would wrap when read as signed. 3000000000 is over the int maximum of
    // 2147483647, so it gives the default, as do fractions.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n) : defaultValue;
    }
    if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        const bool fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(n) : defaultValue;
    }
    return defaultValue;
}

bool Prefs::SetString(std::string_view key, std::string_view value) { return Put(key, std::string(value)); }

bool Prefs::SetInt(std::string_view key, int value) { return Put(key, value); }

bool Prefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Find(Loaded(), key) != nullptr;
}

bool Prefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Deleting a key that isn't there counts as success and writes nothing.
    if (Loaded().values.erase(std::string(key)) == 0) return true;
    return Write(store);
}

bool Prefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Loaded().values = ordered_json::object();
    return Write(store);
}

bool Prefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Loads first, so that the values and the path are set before writing; during a batch this too
    // is put off.
    return Write(Loaded());
}

Prefs::Batch::Batch() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    ++store.batches;
}

Prefs::Batch::~Batch() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // With two batches alive, the first to end takes the count to 1 and returns; the second
    // writes, and only if something changed.
    if (--store.batches > 0 || !store.unwritten) return;
    store.unwritten = false;
    Write(store);
}

void Prefs::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Nothing is read here: the next Loaded() works out the path again and reads the file.
    store.loaded = false;
    store.values = ordered_json::object();
}

}  // namespace io
