// The consent state on the device: the "orbEU" store of the key-value database and the manager's folder.
#pragma once

#include <filesystem>

#include "game/privacy/ConsentStorage.h"
#include "platform/storage/KeyValueDatabase.h"

namespace lullen::game {

/// IConsentStore on one named store of the key-value database; each entry is kept as a JSON text.
class KeyValueConsentStore : public IConsentStore {
public:
    /// The store `name` (normally "orbEU") of `database`, which must outlive this object.
    KeyValueConsentStore(platform::KeyValueDatabase& database, std::string name = std::string(kConsentStoreName));
    std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view text) override;

private:
    platform::KeyValueStore store_;
};

/// IPrivacyFiles on the folder "privacyPolicyQuillora" inside the application's storage folder.
class FolderPrivacyFiles : public IPrivacyFiles {
public:
    /// Files in `storageFolder` / "privacyPolicyQuillora" (created on the first write).
    explicit FolderPrivacyFiles(const std::filesystem::path& storageFolder);
    std::optional<std::string> readBytes(std::string_view fileName) const override;
    bool writeBytes(std::string_view fileName, std::string_view bytes) override;
    /// The folder the files live in.
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace lullen::game
