// The storage on IndexedDB in a page: opens the game's database in the storage folder, reports what it
// holds and, when the page's query says ?write=TEXT, stores TEXT (and writes a log file beside it), in
// #result as JSON for the driver.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/BrowserStorage.h"
#include "platform/storage/KeyValueDatabase.h"

using namespace lullen::platform;

int main() {
    const std::string folder = emscripten_run_script_string("Module.lullenStorage.folder");
    const std::string query = emscripten_run_script_string("location.search");
    auto db = KeyValueDatabase::openInFolder(folder);
    db->setCommitListener(saveBrowserStorageSoon);
    KeyValueStore store(*db, "check");
    const std::filesystem::path log = std::filesystem::path(folder) / "lullen.log";
    nlohmann::json result = {{"persistent", db->isPersistent()},
                             {"read", store.get("value").value_or(nullptr)},
                             {"logFound", std::filesystem::exists(log)}};
    const std::string key = "?write=";
    if (query.rfind(key, 0) == 0) {
        std::ofstream(log) << "a line of the game's log\n";
        KeyValueDatabase::Batch batch(*db);
        result["written"] = store.set("value", query.substr(key.size())) && store.set("other", 1);
    }
    const std::string text = result.dump();
    EM_ASM({ document.getElementById('result').textContent = UTF8ToString($0); }, text.c_str());
    // The database stays open with the page, as the game's does: its journal files are saved too.
    emscripten_exit_with_live_runtime();
}
