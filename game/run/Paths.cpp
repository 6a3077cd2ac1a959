/*
 * Picks the default folders, trying the installed layout first and the paths fixed at build time
 * last. The installed folder is worked out from the executable's own location and shared by all
 * three defaults. Only the assets folder can also be set through the environment.
 */
#include "game/run/Paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/files/ExecutableFolder.h"

#ifndef LULLEN_ASSET_DIR
// Used when the build sets no path; being relative, it depends on the working directory.
#define LULLEN_ASSET_DIR "assets"
#endif
#ifndef LULLEN_SOUND_DIR
#define LULLEN_SOUND_DIR "sounds"
#endif
#ifndef LULLEN_SERVICES_DATA
#define LULLEN_SERVICES_DATA "services/data"
#endif

namespace lullen::game {

namespace {

// The installed data folder of this very binary, looked up once.
const std::optional<std::filesystem::path>& ownDataDir() {
    static const std::optional<std::filesystem::path> dir = [] {
        auto exe = platform::executableFolder();
        return exe ? installedDataDir(*exe) : std::nullopt;
    }();
    return dir;
}

std::string installedOr(const char* part, const char* buildTreePath) {
    if (const auto& d = ownDataDir()) return (*d / part).string();
    return buildTreePath;
}

}  // namespace

std::optional<std::filesystem::path> installedDataDir(const std::filesystem::path& executableFolder) {
    std::error_code ec;
    // A binary in /opt/x/bin gives /opt/x/share/lullen. weakly_canonical accepts a path that does
    // not exist, so the folder is tested next.
    auto dir = std::filesystem::weakly_canonical(executableFolder / ".." / "share" / "lullen", ec);
    if (ec || !std::filesystem::is_directory(dir / "assets" / "library", ec)) return std::nullopt;
    return dir;
}

std::string defaultAssetsDir() {
    // A variable that is set but empty counts as not set.
    if (const char* e = std::getenv("LULLEN_ASSETS"); e && *e) return e;
    return installedOr("assets", LULLEN_ASSET_DIR);
}

std::string defaultSoundsDir() { return installedOr("sounds", LULLEN_SOUND_DIR); }

std::string defaultServicesDataDir() { return installedOr("services", LULLEN_SERVICES_DATA); }

}  // namespace lullen::game
