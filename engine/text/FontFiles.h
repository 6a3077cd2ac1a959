#pragma once
// The font files the own text engine draws with: a fixed table by script, language and weight, in a
// folder that can be changed (the browser build bundles copies of the same files).
#include <string>
#include <vector>

namespace lullen::engine {

/// One face of a font file: its path under the fonts' folder and its index in a collection.
struct FontFile {
    std::string path;
    int index = 0;
    bool operator==(const FontFile&) const = default;
};

/// Picks font files; a character is drawn with the first of `candidates` that has it.
class FontFiles {
public:
    /// The table over `folder` (Debian's /usr/share/fonts by default).
    explicit FontFiles(std::string folder = kSystemFolder);

    /// The folder every table path is under.
    static constexpr const char* kSystemFolder = "/usr/share/fonts";

    const std::string& folder() const { return folder_; }
    void setFolder(std::string folder) { folder_ = std::move(folder); }

    /// The full path of a table entry.
    std::string fullPath(const FontFile& f) const { return folder_ + "/" + f.path; }

    /// The faces to try, in order, for a character of ISO 15924 script `script` ("Latn", "Arab", "Hani"...)
    /// in a text of BCP 47 `language` at the weight and slant: the family's own face first, as the
    /// desktop's fontconfig sorts it, then the script's face for the language, then every other face.
    std::vector<FontFile> candidates(const std::string& script, const std::string& language, bool bold,
                                     bool italic) const;

    /// The face whose metrics an empty line takes.
    FontFile primary(bool bold, bool italic) const;

    /// The CJK collection's face index for a language: Japanese, Korean, simplified, traditional, Hong Kong.
    static int cjkIndex(const std::string& language);

private:
    std::string folder_;
};

}  // namespace lullen::engine
