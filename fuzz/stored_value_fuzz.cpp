// Puts arbitrary text into the key-value database as a stored value, the way a damaged or foreign
// database would hold it, then reads it back through the store and the game's typed readers.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/localization/SqliteLanguageStore.h"
#include "game/privacy/ConsentStores.h"
#include "platform/storage/KeyValueDatabase.h"

using namespace lullen;

namespace {

struct Databases {
    std::filesystem::path file;
    std::unique_ptr<platform::KeyValueDatabase> db;
    sqlite3* raw = nullptr;
    sqlite3_stmt* put = nullptr;

    Databases() {
        // A memory-backed folder keeps the database's flushes cheap.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        file = base / ("lullen_stored_value_fuzz_" + std::to_string(::getpid())) / "lullen.db";
        std::filesystem::remove_all(file.parent_path());
        db = std::make_unique<platform::KeyValueDatabase>(file);
        if (sqlite3_open(file.c_str(), &raw) != SQLITE_OK) std::abort();
        sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        const char* sql = "INSERT OR REPLACE INTO entries(store, key, value) VALUES (?1, ?2, ?3)";
        if (sqlite3_prepare_v2(raw, sql, -1, &put, nullptr) != SQLITE_OK) std::abort();
    }
    ~Databases() {
        sqlite3_finalize(put);
        sqlite3_close(raw);
        db.reset();
        std::filesystem::remove_all(file.parent_path());
    }
    void store(const char* store, const char* key, const std::uint8_t* data, std::size_t size) {
        sqlite3_bind_text(put, 1, store, -1, SQLITE_STATIC);
        sqlite3_bind_text(put, 2, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(put, 3, reinterpret_cast<const char*>(data), static_cast<int>(size), SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE) std::abort();
        sqlite3_reset(put);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Databases dbs;
    dbs.store("orbEU", "level", data, size);
    dbs.store("localization", "loc", data, size);

    const auto value = dbs.db->get("orbEU", "level");
    (void)game::KeyValueConsentStore(*dbs.db).get("level");
    (void)game::SqliteLanguageStore(*dbs.db).get("loc");
    if (!value) return 0;
    // A value that reads back is stored again and reads back equal.
    if (!dbs.db->set("fuzz", "copy", *value)) __builtin_trap();
    const auto copy = dbs.db->get("fuzz", "copy");
    if (!copy || *copy != *value) __builtin_trap();
    return 0;
}
