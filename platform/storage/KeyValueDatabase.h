// The game's local key-value storage: named stores of JSON values in one SQLite database file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace lullen::platform {

/// One SQLite database holding every store. Each change is committed and flushed to disk before the call returns
/// (WAL journal, full synchronous mode), so a crash right after a call keeps it. All statements are parameterised.
/// (In the browser build the disk is the page's copy of the storage folder, saved to IndexedDB a moment later:
/// see BrowserStorage.h.)
///
/// Opening never fails. A database that SQLite finds corrupt (or not a database at all) is renamed aside
/// (file name + ".corrupt-" + time) with a diagnostic in the log and a fresh one is started; corruption found
/// later, during a call, is handled the same way. A file that can't be used for other reasons (a full disk, a
/// read-only file or folder, a lock held elsewhere) is left as it is: what it holds is read into a database
/// in memory, changes live there for the run (isPersistent() is false), and the file is used again at the
/// next start. A second copy of the game on the same file (another process holds its lock file) does the
/// same and says so. Not thread-safe: use it from the main thread.
class KeyValueDatabase {
public:
    /// The file name of the database inside the private storage folder.
    static constexpr const char* kFileName = "lullen.db";
    /// Added to the database's path for the lock file that one copy of the game holds while it writes.
    static constexpr const char* kLockSuffix = ".lock";

    /// Opens or creates the database at file, creating missing parent folders.
    explicit KeyValueDatabase(std::filesystem::path file);
    /// Opens or creates storageFolder / kFileName.
    static std::unique_ptr<KeyValueDatabase> openInFolder(const std::filesystem::path& storageFolder);

    ~KeyValueDatabase();
    KeyValueDatabase(const KeyValueDatabase&) = delete;
    KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

    /// The value stored under key in store, or nothing when absent (or stored text is no longer valid JSON).
    std::optional<nlohmann::json> get(std::string_view store, std::string_view key);
    /// Stores value under key in store, replacing any earlier value; true once it is durable on disk.
    bool set(std::string_view store, std::string_view key, const nlohmann::json& value);
    /// Removes key from store; true when the store no longer holds it.
    bool remove(std::string_view store, std::string_view key);
    /// Removes every key of store; true when the store is empty afterwards.
    bool clear(std::string_view store);
    /// The keys of store, sorted by their bytes.
    std::vector<std::string> keys(std::string_view store);

    /// Groups the changes made while it lives into one transaction, written and flushed once when it
    /// ends (a first start's defaults then cost one flush, not one each). Changes made inside it are
    /// durable once it ends; until then a crash loses them all together. Batches nest: the outermost commits.
    class Batch {
    public:
        explicit Batch(KeyValueDatabase& database) : db_(database) { db_.beginBatch(); }
        ~Batch() { db_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueDatabase& db_;
    };

    /// Calls `listener` after each change or outermost batch is committed to the file (not for reads, failed
    /// writes or changes kept in memory). The browser build saves its storage folder from it.
    void setCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

    /// Whether the data goes to the file (false after falling back to memory).
    bool isPersistent() const { return persistent_; }
    /// The database file's path.
    const std::filesystem::path& file() const { return file_; }

private:
    enum class OpenResult { ok, busy, corrupt, readOnly, unusable };
    OpenResult openConnection(const std::string& target);
    bool takeInstanceLock();
    bool openSnapshot();
    void closeConnection();
    void moveAside();
    void recoverFromCorruption(int code);
    bool execute(sqlite3_stmt* statement, int* stepCode = nullptr);
    void beginBatch();
    void endBatch();
    void committed(bool changed);

    std::filesystem::path file_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    int batchDepth_ = 0;
    bool batchChanged_ = false;  ///< a change was made in the open batch
    std::function<void()> commitListener_;
    int lockFd_ = -1;
    bool setFailureSaid_ = false;  ///< the lock file, held while this copy of the game writes the database
};

/// A named store inside the database, for example "orbEU" or "localization"; a thin view, cheap to copy.
/// The database must outlive it.
class KeyValueStore {
public:
    /// A view of the store called name.
    KeyValueStore(KeyValueDatabase& database, std::string name) : db_(&database), name_(std::move(name)) {}

    /// The value under key, or nothing.
    std::optional<nlohmann::json> get(std::string_view key) const { return db_->get(name_, key); }
    /// Stores and flushes a value; true once it is durable.
    bool set(std::string_view key, const nlohmann::json& value) const { return db_->set(name_, key, value); }
    /// Removes a key; true when it is gone.
    bool remove(std::string_view key) const { return db_->remove(name_, key); }
    /// Removes every key of this store.
    bool clear() const { return db_->clear(name_); }
    /// This store's keys, sorted.
    std::vector<std::string> keys() const { return db_->keys(name_); }
    /// The store's name.
    const std::string& name() const { return name_; }

private:
    KeyValueDatabase* db_;
    std::string name_;
};

}  // namespace lullen::platform
