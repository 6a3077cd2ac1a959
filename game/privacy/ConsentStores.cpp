#include "game/privacy/ConsentStores.h"

#include <vector>

#include "platform/files/FileAccess.h"

namespace lullen::game {

KeyValueConsentStore::KeyValueConsentStore(platform::KeyValueDatabase& database, std::string name)
    : store_(database, std::move(name)) {}

std::optional<std::string> KeyValueConsentStore::get(std::string_view key) const {
    const auto value = store_.get(key);
    if (!value || !value->is_string()) return std::nullopt;  // an entry of another kind holds no text
    return value->get<std::string>();
}

bool KeyValueConsentStore::set(std::string_view key, std::string_view text) {
    // Texts from a server may hold invalid UTF-8, which JSON can't carry: such bytes are replaced.
    const std::string value(text);
    nlohmann::json j = value;
    try {
        (void)j.dump();
    } catch (const nlohmann::json::exception&) {
        j = nlohmann::json::parse(nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return store_.set(key, j);
}

FolderPrivacyFiles::FolderPrivacyFiles(const std::filesystem::path& storageFolder)
    : folder_(storageFolder / std::string(kPrivacyDirectory)) {
    // A cached page whose writing a kill interrupted leaves its temporary file: it goes at the next start.
    platform::removeStaleTemporaries(folder_);
}

std::optional<std::string> FolderPrivacyFiles::readBytes(std::string_view fileName) const {
    const auto r = platform::readFileBytes(folder_, fileName);
    if (r.status == platform::ReadStatus::missing) return std::nullopt;
    if (r.status != platform::ReadStatus::ok) return std::string();  // unreadable: no counted text in it
    return std::string(r.bytes.begin(), r.bytes.end());
}

bool FolderPrivacyFiles::writeBytes(std::string_view fileName, std::string_view bytes) {
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return platform::writeFileAtomic(folder_, fileName, data);
}

}  // namespace lullen::game
