// Library sounds created by name from sound folders.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/Sound.h"

namespace lullen::platform {

class Mixer;

/// Finds and decodes sounds by name. A name is looked up as NAME.wav, then NAME.ogg, in each folder in
/// the order given, so a recording in an earlier folder (the game's assets) takes the place of a
/// generated sound of the same name in a later one (the build's rendered sounds).
class SoundLibrary {
public:
    /// A library for `mixer`'s output searching `folders` in order; a missing folder is skipped.
    SoundLibrary(const Mixer& mixer, std::vector<std::filesystem::path> folders);

    /// The sound named `name`, decoded once and then shared. A name that no folder holds, or that is not a
    /// plain file name, gives null and one diagnostic per name; playing null is silent, never a crash.
    std::shared_ptr<const Sound> create(std::string_view name);
    /// The sound named `name` for playing as music: found like create(name), but streamed from its file
    /// (see Sound::Decoding::Streamed); opened once and then shared.
    std::shared_ptr<const Sound> createStreamed(std::string_view name);

    /// The file that create(name) would read, if any.
    std::optional<std::filesystem::path> find(std::string_view name) const;

    /// The folders searched, in order.
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

private:
    using Loaded = std::map<std::string, std::shared_ptr<const Sound>, std::less<>>;
    std::shared_ptr<const Sound> load(std::string_view name, Sound::Decoding decoding, Loaded& loaded);

    std::shared_ptr<AudioDevice> device_;
    AudioLog log_;
    std::vector<std::filesystem::path> folders_;
    Loaded loaded_;
    Loaded streamed_;
    std::set<std::string, std::less<>> reported_;  // names already reported as missing or unreadable
};

}  // namespace lullen::platform
