// Feeds arbitrary text to the scenario runner as a scenario file: its lines, quoting, tables, repeat blocks
// and includes (of a few files in a folder of its own). No app starts, so every line that needs one ends
// the run with a failure naming it, as a mistyped scenario does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScenarioTable.h"

using namespace lullen::engine;

namespace {

class NoAppHost : public ScenarioHost {
public:
    std::unique_ptr<ScenarioApp> start(const std::vector<std::string>&, const std::string&,
                                       std::string& error) override {
        error = "no app in the fuzz target";
        return nullptr;
    }
};

// A folder with files to include, made once per process.
const std::string& folder() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "scenario-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        std::ofstream(pattern + "/a.inc") << "repeat 2\n# $X\ndone\n";
        std::ofstream(pattern + "/loop.inc") << "include loop.inc\n";
        std::ofstream(pattern + "/b.inc") << "include a.inc X=$Y\n";
        std::filesystem::create_directories(pattern + "/steps");
        return pattern;
    }();
    return dir;
}

// A repeat block of many rounds is a soak, not a parse: such inputs are left out.
bool asksForLongRepeats(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("repeat");
        if (at == std::string::npos) continue;
        std::size_t digits = 0;
        for (char c : line.substr(at + 6))
            if (c >= '0' && c <= '9') ++digits;
        if (digits > 3 || line.find('e', at + 6) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (asksForLongRepeats(text)) return 0;
    std::string error;
    int errorLine = 0;
    const auto lines = expandTables(text, error, errorLine);
    if (!error.empty() && errorLine < 0) __builtin_trap();
    NoAppHost host;
    ScenarioRunner runner(host, {folder(), folder()});
    std::ostringstream err;
    const int status = runner.runText(text, "fuzz.scn", folder(), err);
    // A run that fails says where, in one line that names the file.
    if (status != 0 && err.str().rfind("fuzz.scn", 0) != 0) __builtin_trap();
    if (status != 0 && status != 1) __builtin_trap();
    return 0;
}
