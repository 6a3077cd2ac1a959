// The browser build's storage folder on IndexedDB (linked with --pre-js and -lidbfs.js). Before the game
// starts, the folder is mounted on IDBFS and filled from IndexedDB, so the database the game opens holds
// what was stored. Changes are copied back a moment after each commit (saveSoon, from the database's
// commit listener), and at once when the page is hidden or left.
//
// A save writes the files changed since the last one (known from the list kept after each save) in one
// IndexedDB transaction, every request queued before it returns and the transaction committed at once:
// a page being left runs no more script, and FS.syncfs, which first reads IndexedDB's own list, would be
// cut off there. Only while that list is unknown (before a first save after a failure) is FS.syncfs
// used. The log files stay in the page's memory: the game writes them often, and a copy of each in
// IndexedDB at every save would cost far more than the database.
//
// A page whose loading failed never saves: copying an empty folder back would delete what IndexedDB
// holds. Nor does a second tab of the game: each tab has its own copy of the folder, and the last one
// saved would undo the other's changes; the first tab holds a lock (navigator.locks) while it lives, and
// a tab that finds it taken keeps its changes for its visit, as a second copy of the desktop game does.
// Settings on Module, read once: lullenStorageFolder, lullenStorageSaveDelayMs.
(function () {
    const folder = Module['lullenStorageFolder'] || '/home/web_user/.local/share/lullen';
    const delayMs = Module['lullenStorageSaveDelayMs'] !== undefined ? Module['lullenStorageSaveDelayMs'] : 1000;
    const notSaved = /\.log(\.\d+)?$/;
    const state = {
        folder: folder, owner: false, loaded: false, loadError: '', saves: 0, failures: 0, dirty: false,
        saving: 0, timer: 0,
    };
    // The saved files as IndexedDB holds them (path to modification time), null when unknown.
    let stored = null;

    function savedFiles() {
        let files = null;
        IDBFS.getLocalSet(FS.lookupPath(folder).node.mount, function (error, set) {
            if (error) return;
            files = {};
            Object.keys(set.entries).forEach(function (path) {
                if (!notSaved.test(path)) files[path] = set.entries[path];
            });
        });
        return files;
    }

    function finished(error, files) {
        state.saving--;
        if (error) {
            state.failures++;
            state.dirty = true;
            stored = null;  // the next save lets IDBFS compare with IndexedDB itself
            console.warn('[Storage] saving to IndexedDB failed: ' + error);
        } else {
            state.saves++;
            stored = files;
        }
        // Changes committed while it ran are saved by the next one.
        if (state.dirty && !state.timer && !state.saving) state.timer = setTimeout(save, delayMs);
    }

    function write(db, files, was) {
        try {
            const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            Object.keys(files).sort().forEach(function (path) {
                const before = was[path];
                if (before && before.timestamp.getTime() === files[path].timestamp.getTime()) return;
                IDBFS.loadLocalEntry(path, function (error, entry) {
                    if (!error) store.put(entry, path);
                });
            });
            Object.keys(was).forEach(function (path) {
                if (!files[path]) store.delete(path);
            });
            transaction.oncomplete = function () { finished(null, files); };
            transaction.onerror = function (e) {
                e.preventDefault();
                finished(transaction.error || 'the transaction failed', null);
            };
            if (transaction.commit) transaction.commit();
        } catch (e) {
            finished(e, null);
        }
    }

    // `leaving`: the page is hidden or left, so this save cannot wait for one still running (a second
    // transaction is queued behind it).
    function save(leaving) {
        clearTimeout(state.timer);
        state.timer = 0;
        if (!state.owner || !state.loaded || !state.dirty || (state.saving && !leaving)) return;
        const db = IDBFS.dbs[folder];
        const files = savedFiles();
        if (!files) return;
        if (!stored || !db) {
            if (state.saving) return;
            state.dirty = false;
            state.saving++;
            FS.syncfs(false, function (error) { finished(error, files); });
            return;
        }
        state.dirty = false;
        state.saving++;
        write(db, files, stored);
    }

    // Once per batch of changes, not once per change: the first commit starts the wait, the ones that
    // follow within it are saved together.
    state.saveSoon = function () {
        state.dirty = true;
        if (!state.timer && !state.saving) state.timer = setTimeout(save, delayMs);
    };

    addEventListener('pagehide', function () { save(true); });
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') save(true);
    });

    Module['preRun'] = Module['preRun'] || [];
    if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
    Module['preRun'].push(function () {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        addRunDependency('lullen-storage');
        // The game starts once the folder is filled and it is known whether this tab may save it.
        let waiting = 2;
        const ready = function () {
            if (--waiting === 0) removeRunDependency('lullen-storage');
        };
        if (navigator.locks) {
            navigator.locks.request('lullen-storage:' + folder, { ifAvailable: true }, function (lock) {
                state.owner = lock !== null;
                if (!state.owner)
                    console.warn('[Storage] the game is open in another tab; changes made here last only for this visit');
                ready();
                // Held until the page goes away.
                return lock ? new Promise(function () {}) : undefined;
            });
        } else {
            state.owner = true;
            ready();
        }
        FS.syncfs(true, function (error) {
            if (error) {
                state.loadError = String(error);
                console.warn('[Storage] loading from IndexedDB failed (' + error + '); changes last only for this visit');
            } else {
                state.loaded = true;
                stored = savedFiles();
            }
            ready();
        });
    });
    Module['lullenStorage'] = state;
})();
