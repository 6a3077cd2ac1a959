// Where the consent state is kept: the "orbEU" key-value store and the manager's small files.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lullen::game {

/// Name of the key-value store that holds the consent state.
inline constexpr std::string_view kConsentStoreName = "orbEU";
/// Store entry holding the whole value table.
inline constexpr std::string_view kStoreEntryTable = "level";
/// Store entry holding the last script parsed while consent was still to be asked.
inline constexpr std::string_view kStoreEntryScript = "defaultSettingsData";
/// Store entry holding the language code the kept script was asked for in (empty: asked without one).
inline constexpr std::string_view kStoreEntryScriptLanguage = "defaultSettingsLang";
/// Folder, in the application's storage directory, of the manager's files.
inline constexpr std::string_view kPrivacyDirectory = "privacyPolicyQuillora";
/// File written with "1" when the user confirms the EU notice bar.
inline constexpr std::string_view kAgreeFile = "agree.ptx";
/// File caching the privacy page.
inline constexpr std::string_view kPrivacyPageFile = "privacypolicy.ptx";

/// Texts kept under names (the "orbEU" store); the real one is backed by the device's store.
class IConsentStore {
public:
    virtual ~IConsentStore() = default;
    /// The text under `key`, or none when there is no entry.
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    /// Writes `text` under `key`; false when it could not be stored (it is then lost at the end of the run).
    virtual bool set(std::string_view key, std::string_view text) = 0;
};

/// An in-memory store (tests and runs without a device store).
class MemoryConsentStore : public IConsentStore {
public:
    std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view text) override;
    /// Number of writes so far, so callers can see that a save happened.
    int writes() const { return writes_; }

private:
    std::map<std::string, std::string, std::less<>> entries_;
    int writes_ = 0;
};

/// Raw files in the manager's folder; the real one reads the application storage directory.
class IPrivacyFiles {
public:
    virtual ~IPrivacyFiles() = default;
    /// The file's bytes, or none when it doesn't exist.
    virtual std::optional<std::string> readBytes(std::string_view fileName) const = 0;
    /// Replaces the file's bytes; false when it can't be written.
    virtual bool writeBytes(std::string_view fileName, std::string_view bytes) = 0;
};

/// In-memory files for tests.
class MemoryPrivacyFiles : public IPrivacyFiles {
public:
    std::optional<std::string> readBytes(std::string_view fileName) const override;
    bool writeBytes(std::string_view fileName, std::string_view bytes) override;

private:
    std::map<std::string, std::string, std::less<>> files_;
};

/// Longest text that the length-counted file form holds (a 16-bit byte count).
inline constexpr std::size_t kMaxCountedTextBytes = 65535;

/// A text as a 16-bit big-endian byte count and its UTF-8 bytes; none when it is too long.
std::optional<std::string> encodeCountedText(std::string_view utf8);

/// The text of a length-counted file; none when the bytes don't hold one (short, too long, not UTF-8).
std::optional<std::string> decodeCountedText(std::string_view bytes);

/// Reads a length-counted text file: a missing file is empty text, an undecodable one none.
std::optional<std::string> readCountedTextFile(const IPrivacyFiles& files, std::string_view fileName);

/// Writes a length-counted text file; false when the text is too long or the write fails.
bool writeCountedTextFile(IPrivacyFiles& files, std::string_view fileName, std::string_view utf8);

}  // namespace lullen::game
