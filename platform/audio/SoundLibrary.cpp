/*
 * Turns a name into a shared Sound: the name is checked, sought in the folders, loaded for the
 * mixer's device and cached. Whole and streamed sounds have separate caches, so one name can be
 * held both ways, but failed names go into one set used by both. A failed name is not searched for
 * again, so a file added later goes unnoticed.
 */
#include "platform/audio/SoundLibrary.h"

#include <cctype>
#include <system_error>

#include "platform/audio/Mixer.h"

namespace lullen::platform {
namespace {

// Sound names are plain file names: no folders, no way out of the sound folders.
bool plainName(std::string_view name) {
    // Only a leading dot is refused; inner dots are kept, so "door.open" is looked up as
    // "door.open.wav".
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

SoundLibrary::SoundLibrary(const Mixer& mixer, std::vector<std::filesystem::path> folders)
    : device_(mixer.device()), log_(mixer.log()), folders_(std::move(folders)) {}

std::optional<std::filesystem::path> SoundLibrary::find(std::string_view name) const {
    if (!plainName(name)) return std::nullopt;
    for (const auto& folder : folders_)
        for (const char* ext : {".wav", ".ogg"}) {
            auto file = folder / (std::string(name) + ext);
            std::error_code ec;
            // The error_code overload gives false for a folder that is missing or can't be read,
            // where the other would throw, so the search moves on.
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::shared_ptr<const Sound> SoundLibrary::create(std::string_view name) {
    return load(name, Sound::Decoding::Whole, loaded_);
}

std::shared_ptr<const Sound> SoundLibrary::createStreamed(std::string_view name) {
    return load(name, Sound::Decoding::Streamed, streamed_);
}

std::shared_ptr<const Sound> SoundLibrary::load(std::string_view name, Sound::Decoding decoding, Loaded& loaded) {
    // The cache comes before the failed names: a sound already loaded whole is still returned
    // after its streamed load has failed.
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    if (reported_.count(name)) return nullptr;
    auto file = find(name);
    if (!file) {
        std::string where;
        for (const auto& folder : folders_) where += (where.empty() ? "" : ", ") + folder.string();
        log_("[Sound] no sound named \"" + std::string(name) + "\" (looked for .wav and .ogg in " +
             (where.empty() ? std::string("no folders") : where) + "); it stays silent");
        reported_.emplace(name);
        return nullptr;
    }
    auto sound = Sound::load(std::string(name), *file, device_, log_, decoding);
    if (!sound) {
        // Sound::load has already logged the reason, so the name is just remembered.
        reported_.emplace(name);
        return nullptr;
    }
    loaded.emplace(std::string(name), sound);
    return sound;
}

}  // namespace lullen::platform
