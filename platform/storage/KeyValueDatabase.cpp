/*
 * Keeps JSON values under a store name and a key in one SQLite table, through one connection and a
 * set of prepared statements that the calls reuse. Opening takes a lock file first, then tries the
 * database file, and falls back to an in-memory copy of its rows when the file can't be written;
 * `persistent_` tells the two apart. An operation that meets corruption resets its statement and
 * has the file replaced by a fresh one. Successful changes go through committed(), which tells the
 * listener once per change or once per outermost batch. Statement pointers are null while no
 * connection is open, and the operations test for that. SQLite's own locking of the connection is
 * off, so one thread at a time may use it.
 */
#include "platform/storage/KeyValueDatabase.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRequestDescription.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>

namespace lullen::platform {
namespace fs = std::filesystem;

namespace {

// Run at every open, hence IF NOT EXISTS. The (store, key) primary key is also what the upsert in
// openConnection() names as its conflict target.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " store TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (store, key)) WITHOUT ROWID";

// Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xFF is 11, SQLITE_CORRUPT. Comparing the whole code would miss such cases.
bool isCorruption(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isBusy(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call; the
// explicit length means it need not end in a zero either.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The view points into SQLite's memory and ends with the next step, reset or finalize, so callers
// copy or parse it before then. The text is fetched before its size, so the size is that of the
// UTF-8 form.
std::string_view columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Runs a pragma that answers one text row and returns that text (empty on failure).
std::string pragmaText(sqlite3* db, const char* sql, int* code) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    *code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (*code == SQLITE_OK) {
        *code = sqlite3_step(statement);
        // Only the first row is read, which is enough for quick_check: a damaged file's first row
        // already differs from "ok". A row and no row both end as SQLITE_OK, so callers test for
        // that alone.
        if (*code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            if (text != nullptr) answer = reinterpret_cast<const char*>(text);
            *code = SQLITE_OK;
        } else if (*code == SQLITE_DONE) {
            *code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return answer;
}

// Local time as eight date digits, a hyphen and six time digits: 15 characters, well within the
// buffer.
std::string timeSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

KeyValueDatabase::KeyValueDatabase(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    // An error here is not checked, since opening the database then fails and reports it.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    // One copy of the game at a time writes the file: two that read, count up and write back the same value
    // would lose each other's counts. A second copy reads what is stored and keeps its changes in memory.
    if (!takeInstanceLock()) {
        logPrintf(
            "[Storage] another copy of the game is using %s; this one reads what is stored there and keeps "
            "its changes only for this run\n",
            file_.c_str());
        // Without the lock the file is neither opened for writing nor moved aside, as the other
        // copy is using it.
        openSnapshot();
        return;
    }
    // Only corruption leads to moving the file and a second try; the other failures leave it where
    // it is.
    OpenResult result = openConnection(file_.string());
    if (result == OpenResult::corrupt) {
        logPrintf("[Storage] the database %s is corrupt or unreadable; moving it aside\n", file_.c_str());
        moveAside();
        result = openConnection(file_.string());
    }
    if (result == OpenResult::ok) {
        // From here on committed() calls the listener and recoverFromCorruption() may replace the
        // file; without this flag both leave things alone.
        persistent_ = true;
        return;
    }
    // A full disk, a read-only file or folder or a busy lock says nothing about the data: the file stays for
    // the next start, and what it holds is used for this one.
    const bool readable = openSnapshot();
    if (result == OpenResult::readOnly)
        logPrintf(
            "[Storage] the database %s cannot be written here; its stored values are used and changes last "
            "only for this run\n",
            file_.c_str());
    else
        logPrintf(
            "[Storage] cannot use the database %s; %sstored values last only for this run (the file is "
            "kept)\n",
            file_.c_str(), readable ? "its stored values are used, and newly " : "");
}

// Returns whether this copy may write the file. The lock belongs to the open descriptor, so that
// stays open until the destructor; the system drops the lock if the process dies.
bool KeyValueDatabase::takeInstanceLock() {
    lockFd_ = ::open((file_.string() + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Without a lock file (a read-only folder) nobody can write the database either: nothing to guard.
    if (lockFd_ < 0) return true;
    // LOCK_NB returns at once instead of waiting for the other copy to quit.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    // errno is read before close(), which may change it. Only "held by another" refuses the lock;
    // a file system that can't lock at all counts as free.
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return !held;
}

// Returns whether the file's rows were read; the in-memory database is opened either way, so an
// unreadable file leaves an empty but usable store. The rows are gathered in full before
// openConnection() runs.
bool KeyValueDatabase::openSnapshot() {
    // The file's rows, read without writing anything: first as a plain reader, then, when even the WAL's
    // shared-memory file can't be made (a read-only folder), as an unchanging file.
    std::vector<std::array<std::string, 3>> rows;
    bool read = false;
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* ro = nullptr;
        // The path as an SQLite file: URI's path part: everything but unreserved characters and "/" escaped.
        const std::string uri = "file:" + percentEncode(file_.string(), "/") + mode;
        if (sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(ro, 1000);
            sqlite3_stmt* all = nullptr;
            if (sqlite3_prepare_v2(ro, "SELECT store, key, value FROM entries", -1, &all, nullptr) == SQLITE_OK) {
                int code;
                while ((code = sqlite3_step(all)) == SQLITE_ROW)
                    rows.push_back({std::string(columnText(all, 0)), std::string(columnText(all, 1)),
                                    std::string(columnText(all, 2))});
                // Only a read that reached the end counts. Rows from one that broke off are
                // dropped, so the second attempt neither repeats them nor leaves a partial copy.
                read = code == SQLITE_DONE;
                if (!read) rows.clear();
            }
            sqlite3_finalize(all);
        }
        // Also needed after a failed open, which may still hand back a connection; a null one is
        // ignored.
        sqlite3_close_v2(ro);
        if (read) break;
    }
    if (openConnection(":memory:") != OpenResult::ok) {
        logPrintf("[Storage] cannot even open a database in memory; nothing is stored\n");
        return false;
    }
    // One batch around the copy saves a transaction per row. The rows go through the statement
    // directly, not set(), because their text is already in stored form.
    Batch batch(*this);
    for (const auto& row : rows) {
        bindText(set_, 1, row[0]);
        bindText(set_, 2, row[1]);
        bindText(set_, 3, row[2]);
        execute(set_);
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
    }
    return read;
}

std::unique_ptr<KeyValueDatabase> KeyValueDatabase::openInFolder(const fs::path& storageFolder) {
    return std::make_unique<KeyValueDatabase>(storageFolder / kFileName);
}

// The lock is released only after the connection has closed, so another copy can't start writing
// while this one is still finishing its journal.
KeyValueDatabase::~KeyValueDatabase() {
    closeConnection();
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Closes any earlier connection first. On success all statements are ready; on any other result
// everything is closed and null again, so the caller can simply try another target.
KeyValueDatabase::OpenResult KeyValueDatabase::openConnection(const std::string& target) {
    closeConnection();
    int code = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    // Reads `code` by reference, so a step without an error code of its own sets one first to
    // choose the result: SQLITE_CORRUPT makes the constructor move the file aside, SQLITE_CANTOPEN
    // keeps it. The message is logged before closing, because it belongs to the connection.
    auto fail = [&](const char* step) {
        const char* message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        logPrintf("[Storage] %s failed for %s: %s\n", step, target.c_str(), message);
        OpenResult result = isCorruption(code) ? OpenResult::corrupt
                            : isBusy(code)     ? OpenResult::busy
                                               : OpenResult::unusable;
        closeConnection();
        return result;
    };
    if (code != SQLITE_OK) return fail("opening");
    // Lets failures carry detailed codes; isCorruption() and isBusy() cut them back to the primary
    // one.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    // SQLite may open a write-protected file for reading only and still report success, so this is
    // asked separately.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Said once by the caller, which still reads the file.
        closeConnection();
        return OpenResult::readOnly;
    }

    bool inMemory = target == ":memory:";
    std::string mode = pragmaText(db_, "PRAGMA journal_mode=WAL", &code);
    if (code != SQLITE_OK) return fail("setting the journal");
    if (!inMemory && mode != "wal") {
        // The journal's files can't be made beside the database: a folder that can't be written.
        if (access(fs::path(target).parent_path().c_str(), W_OK) != 0) {
            closeConnection();
            return OpenResult::readOnly;
        }
        code = SQLITE_CANTOPEN;
        return fail("switching to the WAL journal");
    }
    // With FULL the WAL is synced at each commit, so a committed change survives a power cut at
    // the price of slower writes.
    pragmaText(db_, "PRAGMA synchronous=FULL", &code);
    if (code != SQLITE_OK) return fail("setting synchronous writes");
    // Opening alone does not read the pages, so damage has to be looked for. It is found here,
    // before the table is touched.
    std::string check = pragmaText(db_, "PRAGMA quick_check", &code);
    if (code != SQLITE_OK) return fail("checking");
    if (check != "ok") {
        code = SQLITE_CORRUPT;
        return fail("the integrity check");
    }
    code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail("creating the table");

    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT value FROM entries WHERE store = ?1 AND key = ?2"},
        {&set_,
         "INSERT INTO entries (store, key, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (store, key) DO UPDATE SET value = excluded.value"},
        {&remove_, "DELETE FROM entries WHERE store = ?1 AND key = ?2"},
        {&clear_, "DELETE FROM entries WHERE store = ?1"},
        {&keys_, "SELECT key FROM entries WHERE store = ?1 ORDER BY key"},
    };
    // Prepared after the table exists, since preparing fails on an unknown table. If one fails,
    // fail() finalizes those already made.
    for (auto& s : statements) {
        code = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (code != SQLITE_OK) return fail("preparing statements");
    }
    return OpenResult::ok;
}

// Statements go before the connection, which SQLite would otherwise keep alive until the last of
// them is finalized. Null pointers are skipped, so calling this twice does no harm.
void KeyValueDatabase::closeConnection() {
    for (sqlite3_stmt** s : {&get_, &set_, &remove_, &clear_, &keys_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Leaves no database, journal or shared-memory file under the original name when its steps
// succeed, so the next open starts empty. The connection is closed first so that SQLite no longer
// uses the files.
void KeyValueDatabase::moveAside() {
    closeConnection();
    std::error_code ec;
    std::string base = file_.string() + ".corrupt-" + timeSuffix();
    std::string aside = base;
    // A name already taken, as by a second move within the same second, gets "-2", then "-3" and
    // so on.
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);

    if (fs::exists(file_, ec)) {
        fs::rename(file_, aside, ec);
        if (ec) {
            logPrintf("[Storage] could not move %s aside (%s); removing it\n", file_.c_str(), ec.message().c_str());
            // Left in place, the damaged file would make the next open fail in the same way.
            fs::remove(file_, ec);
        } else {
            logPrintf("[Storage] moved the old database to %s\n", aside.c_str());
        }
    }
    // The journal belongs to the old file: keep it beside the moved copy so it can't be replayed into a fresh one.
    fs::path wal = file_.string() + "-wal";
    if (fs::exists(wal, ec)) {
        // The copy's name plus "-wal" is where SQLite looks for its journal, so the moved pair
        // still belongs together.
        fs::rename(wal, aside + "-wal", ec);
        if (ec) fs::remove(wal, ec);
    }
    // Only an index of the WAL that SQLite can rebuild, so it is not kept.
    fs::remove(file_.string() + "-shm", ec);
}

// Does nothing for an in-memory run, whose file is not in use. Otherwise the store is empty
// afterwards, including anything written earlier in an open batch. All statements are finalized
// and prepared anew, so callers reset theirs first and fetch the member again afterwards.
void KeyValueDatabase::recoverFromCorruption(int code) {
    if (!persistent_) return;
    logPrintf("[Storage] the database %s went bad (%s); starting a fresh one\n", file_.c_str(), sqlite3_errstr(code));
    moveAside();
    if (openConnection(file_.string()) != OpenResult::ok) {
        // Clearing the flag silences the commit listener, as later changes no longer reach the
        // file.
        persistent_ = false;
        openConnection(":memory:");
    }
}

// For statements that yield no rows: SQLITE_ROW counts as failure here. The caller resets the
// statement.
bool KeyValueDatabase::execute(sqlite3_stmt* statement, int* stepCode) {
    int code = sqlite3_step(statement);
    if (stepCode != nullptr) *stepCode = code;
    return code == SQLITE_DONE;
}

// An absent key, a failed read and text that is not JSON all give nullopt, while a stored JSON
// null comes back as a value.
std::optional<nlohmann::json> KeyValueDatabase::get(std::string_view store, std::string_view key) {
    if (get_ == nullptr) return std::nullopt;
    bindText(get_, 1, store);
    bindText(get_, 2, key);
    int code = sqlite3_step(get_);
    std::optional<nlohmann::json> value;
    if (code == SQLITE_ROW) {
        std::string_view text = columnText(get_, 0);
        // The last argument turns exceptions off, so bad text gives a discarded value instead of
        // throwing.
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) {
            logPrintf("[Storage] the stored value of a key in store \"%.*s\" is not JSON; ignoring it\n",
                      static_cast<int>(store.size()), store.data());
        } else {
            value = std::move(parsed);
        }
    }
    // Ends the read and with it the life of `text`; `value` has its own copy by now.
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    if (isCorruption(code)) recoverFromCorruption(code);
    return value;
}

// Only the outermost batch starts a transaction; inner ones just raise the depth. IMMEDIATE asks
// for the write lock now, not at the first write in the middle of the batch.
void KeyValueDatabase::beginBatch() {
    if (batchDepth_++ == 0 && db_ != nullptr) sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

void KeyValueDatabase::endBatch() {
    // Going from depth 2 to 1 ends only an inner batch; the transaction goes on until the depth
    // reaches 0.
    if (--batchDepth_ > 0) return;
    // Taken and cleared before any return below, so the next batch starts without this one's
    // changes.
    const bool changed = batchChanged_;
    batchChanged_ = false;
    // A connection reopened during the batch (after corruption) is back in autocommit: nothing to end.
    if (db_ == nullptr || sqlite3_get_autocommit(db_)) {
        if (changed) committed(true);
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logPrintf("[Storage] committing a batch failed for %s: %s\n", file_.string().c_str(), sqlite3_errmsg(db_));
        // A failed commit can leave the transaction open; rolling back undoes the whole batch, and
        // the listener is not told.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    committed(changed);
}

void KeyValueDatabase::committed(bool changed) {
    if (!changed) return;
    // Inside a batch the change is told once, when the outermost batch commits.
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    // Changes kept only in memory are not announced, since nothing reached the file.
    if (persistent_ && commitListener_) commitListener_();
}

bool KeyValueDatabase::set(std::string_view store, std::string_view key, const nlohmann::json& value) {
    // Bytes that are not valid UTF-8 become the replacement character; the default handling would
    // throw.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The second attempt is reached only after corruption, to store the value in the fresh
    // database. The statement is tested inside the loop because recovery may leave none.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (set_ == nullptr) return false;
        bindText(set_, 1, store);
        bindText(set_, 2, key);
        bindText(set_, 3, text);
        int code = SQLITE_OK;
        bool ok = execute(set_, &code);
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
        if (ok) {
            committed(true);
            return true;
        }
        // Said once a run: a full disk fails every write after the first.
        if (!setFailureSaid_)
            logPrintf("[Storage] storing a value in \"%.*s\" failed: %s (later failures are not logged)\n",
                      static_cast<int>(store.size()), store.data(), sqlite3_errstr(code));
        setFailureSaid_ = true;
        if (!isCorruption(code)) return false;
        recoverFromCorruption(code);
    }
    return false;
}

// Removing an absent key returns true but changes no row, so the listener stays silent. After
// corruption there is no second try, as the fresh database doesn't hold the key.
bool KeyValueDatabase::remove(std::string_view store, std::string_view key) {
    if (remove_ == nullptr) return false;
    bindText(remove_, 1, store);
    bindText(remove_, 2, key);
    int code = SQLITE_OK;
    bool ok = execute(remove_, &code);
    // Read right after the statement, because the count belongs to the connection's latest change
    // and recovery replaces the connection.
    const bool changed = ok && sqlite3_changes(db_) > 0;
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (isCorruption(code)) recoverFromCorruption(code);
    committed(changed);
    return ok;
}

// One DELETE covers the whole store, so the listener hears of it once however many keys go; an
// empty store gives true and no call.
bool KeyValueDatabase::clear(std::string_view store) {
    if (clear_ == nullptr) return false;
    bindText(clear_, 1, store);
    int code = SQLITE_OK;
    bool ok = execute(clear_, &code);
    const bool changed = ok && sqlite3_changes(db_) > 0;
    sqlite3_reset(clear_);
    sqlite3_clear_bindings(clear_);
    if (isCorruption(code)) recoverFromCorruption(code);
    committed(changed);
    return ok;
}

// Keys come in byte order, SQLite's default for text. If reading breaks off, the keys read so far
// are returned.
std::vector<std::string> KeyValueDatabase::keys(std::string_view store) {
    std::vector<std::string> result;
    if (keys_ == nullptr) return result;
    bindText(keys_, 1, store);
    int code;
    while ((code = sqlite3_step(keys_)) == SQLITE_ROW) {
        // Copied at once, as the next step invalidates the view.
        result.emplace_back(columnText(keys_, 0));
    }
    sqlite3_reset(keys_);
    sqlite3_clear_bindings(keys_);
    if (isCorruption(code)) recoverFromCorruption(code);
    return result;
}

}  // namespace lullen::platform
