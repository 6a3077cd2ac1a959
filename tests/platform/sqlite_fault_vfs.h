// An SQLite file layer for tests that hands every call to the system's own layer except the fault it is told
// to show: a full disk (writes, truncation and growth of the shared-memory index fail with SQLITE_FULL, as on
// a file system with no space left) or a read-only file (the database opens read-only, as the system opens a
// file that may not be written). It is the default layer while it lives; one at a time.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace lullen::test_support {

// Works as a copy of the system's layer in which the open call is replaced. Each opened file gets
// a method table that forwards to the system's own file object, and the write, truncate and index
// methods check the fault first.
class SqliteFaultVfs {
public:
    enum class Fault { fullDisk, readOnlyFile };

    // Construct this before opening the database that should meet the fault, since a connection
    // picks its layer when it opens.
    explicit SqliteFaultVfs(Fault fault) {
        sqlite3_initialize();
        base() = sqlite3_vfs_find(nullptr);
        fault_() = fault;
        // Copying the whole structure keeps the system's other entries, such as deleting and
        // checking files, working unchanged.
        vfs_ = *base();
        vfs_.zName = "lullen-fault";
        // SQLite allocates this many bytes per file: the wrapper comes first and the system's file
        // object lies directly behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base()->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.xOpen = &open;
        if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the fault vfs");
    }
    // A connection keeps a pointer to its layer, so databases opened through this one must be
    // closed before it is destroyed.
    ~SqliteFaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base(), 1);
    }
    // SQLite keeps the address of vfs_ in its list of layers; a copied object would hold a
    // structure that was not registered.
    SqliteFaultVfs(const SqliteFaultVfs&) = delete;
    SqliteFaultVfs& operator=(const SqliteFaultVfs&) = delete;

private:
    // self must stay the first member, because SQLite passes a sqlite3_file pointer that real()
    // casts back to File.
    struct File {
        sqlite3_file self;
        sqlite3_file* real;
    };

    // Held in a static because SQLite's callbacks are plain functions that have no object to read
    // it from.
    static sqlite3_vfs*& base() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static Fault& fault_() {
        static Fault f = Fault::fullDisk;
        return f;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool full() { return fault_() == Fault::fullDisk; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // Leaves pMethods null, so that SQLite does not try to close a file whose open failed
        // early.
        std::memset(file, 0, sizeof(File));
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Only the main database file is affected; journals keep the flags SQLite asked for. The
        // read-write and create flags have to go, as they contradict read-only.
        if (fault_() == Fault::readOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            flags |= SQLITE_OPEN_READONLY;
        }
        int code = base()->xOpen(base(), name, file->real, flags, outFlags);
        // SQLite closes a file exactly when pMethods is set, even after a failed open, so the
        // wrapper follows what the system's layer did.
        if (file->real->pMethods != nullptr) file->self.pMethods = &methods();
        return code;
    }

    static const sqlite3_io_methods& methods() {
        // The entries are matched by position, so their order must follow sqlite3_io_methods.
        // Version 3 includes the shared-memory and memory-mapping methods. The table is static
        // because open files keep pointing to it.
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) {
                int code = real(f)->pMethods->xClose(real(f));
                f->pMethods = nullptr;
                return code;
            },
            [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xRead(real(f), p, n, at);
            },
            [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                // Only writing fails. Reads still pass through, so a full disk leaves the existing
                // content readable.
                return full() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), p, n, at);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                return full() ? SQLITE_FULL : real(f)->pMethods->xTruncate(real(f), size);
            },
            [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
            [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
            [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
            [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
            [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                // A nonzero extend asks for the region to be created if it is missing, which needs
                // space; mapping an existing region is still allowed.
                if (full() && extend) return SQLITE_FULL;
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                *out = nullptr;  // no memory-mapped reads through this layer
                // Success with a null pointer makes SQLite fall back to xRead.
                return SQLITE_OK;
            },
            [](sqlite3_file* f, sqlite3_int64 at, void* p) { return SQLITE_OK; },
        };
        return m;
    }

    sqlite3_vfs vfs_{};
};

}  // namespace lullen::test_support
