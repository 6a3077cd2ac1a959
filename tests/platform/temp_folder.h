// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace lullen::test_support {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp() replaces the X characters in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "lullen-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (made == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        path_ = made;
    }
    ~TempFolder() {
        // With an error code these calls report failures without throwing, which a destructor must
        // not do.
        std::error_code ec;
        // Restores the owner's rights first, as a folder without write permission could not be
        // emptied.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace lullen::test_support
