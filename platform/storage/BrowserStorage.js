// The browser build's storage folder on IndexedDB (linked with --pre-js and -lidbfs.js). Before the game
// starts, the folder is mounted on IDBFS and filled from IndexedDB, so the database the game opens holds
// what was stored. Changes are copied back a moment after each commit (saveSoon, from the database's
// commit listener), and at once when the page is hidden or left. Leaving cannot wait for FS.syncfs, which
// first reads IndexedDB's list of files and would be cut off with the page: then the files changed since
// the last save (known from the list kept after each save) are written in one transaction queued before
// the handler returns, which the browser completes. A page whose loading failed never saves: copying an
// empty folder back would delete what IndexedDB holds. Nor does a second tab of the game: each tab has
// its own copy of the folder, and the last one saved would undo the other's changes; the first tab holds
// a lock (navigator.locks) while it lives, and a tab that finds it taken keeps its changes for its visit,
// as a second copy of the desktop game does.
// Settings on Module, read once: lullenStorageFolder, lullenStorageSaveDelayMs.
(function () {
    const folder = Module['lullenStorageFolder'] || '/home/web_user/.local/share/lullen';
    const delayMs = Module['lullenStorageSaveDelayMs'] !== undefined ? Module['lullenStorageSaveDelayMs'] : 1000;
    const state = { folder: folder, owner: false, loaded: false, loadError: '', saves: 0, failures: 0, dirty: false, saving: false, timer: 0 };
    // The files as IndexedDB holds them (path to modification time) after the last load or save.
    let stored = null;

    function localFiles() {
        let files = null;
        IDBFS.getLocalSet(FS.lookupPath(folder).node.mount, function (error, set) {
            if (!error) files = set.entries;
        });
        return files;
    }

    function saved(error, files) {
        state.saving = false;
        if (error) {
            state.failures++;
            state.dirty = true;
            stored = null;  // unknown now: the next save compares with IndexedDB itself
            console.warn('[Storage] saving to IndexedDB failed: ' + error);
        } else {
            state.saves++;
            stored = files;
        }
    }

    function save() {
        clearTimeout(state.timer);
        state.timer = 0;
        if (!state.owner || !state.loaded || !state.dirty || state.saving) return;
        state.dirty = false;
        state.saving = true;
        // Taken as syncfs takes its own: a file changed after it is written again by the next save.
        const files = localFiles();
        FS.syncfs(false, function (error) {
            saved(error, files);
            // Changes committed while it ran are copied by the next one.
            if (state.dirty && !state.timer) state.timer = setTimeout(save, delayMs);
        });
    }

    function saveBeforeLeaving() {
        const db = IDBFS.dbs[folder];
        if (!state.owner || !state.loaded || !state.dirty || state.saving || !stored || !db) {
            save();
            return;
        }
        clearTimeout(state.timer);
        state.timer = 0;
        const files = localFiles();
        if (!files) return;
        state.dirty = false;
        state.saving = true;
        // One transaction, every request queued now, then committed at once rather than when the page's
        // script next yields, which a page being left may never do.
        let transaction;
        try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            Object.keys(files).sort().forEach(function (path) {
                const was = stored[path];
                if (was && was.timestamp.getTime() === files[path].timestamp.getTime()) return;
                IDBFS.loadLocalEntry(path, function (error, entry) {
                    if (!error) store.put(entry, path);
                });
            });
            Object.keys(stored).forEach(function (path) {
                if (!files[path]) store.delete(path);
            });
            transaction.oncomplete = function () { saved(null, files); };
            transaction.onerror = function (e) {
                e.preventDefault();
                saved(transaction.error || 'the transaction failed', null);
            };
            if (transaction.commit) transaction.commit();
        } catch (e) {
            saved(e, null);
        }
    }

    // Once per batch of changes, not once per change: the first commit starts the wait, the ones that
    // follow within it are copied together.
    state.saveSoon = function () {
        state.dirty = true;
        if (!state.timer && !state.saving) state.timer = setTimeout(save, delayMs);
    };
    state.saveNow = save;

    addEventListener('pagehide', saveBeforeLeaving);
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') saveBeforeLeaving();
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
                if (!state.owner) console.warn('[Storage] the game is open in another tab; changes made here last only for this visit');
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
                stored = localFiles();
            }
            ready();
        });
    });
    Module['lullenStorage'] = state;
})();
