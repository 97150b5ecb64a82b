#pragma once
// Files of the game's data folder. Every name is a plain file name inside the
// folder: names with separators, "..", control characters or that are empty
// are refused (the call fails quietly), so nothing outside the folder is ever
// touched.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    static bool isSafeName(const std::string& name);
    // The full path of a safe name (root + separator + name); empty when unsafe.
    std::filesystem::path pathOf(const std::string& name) const;

    bool exists(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;
    // Written to a temporary file in the folder, flushed and renamed over the
    // old file: a crash leaves the old file or the new one, whole.
    bool writeText(const std::string& name, const std::string& text) const;
    bool writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    bool remove(const std::string& name) const;
    bool rename(const std::string& from, const std::string& to) const;
    // Names matching a pattern with '*' and '?', in the order the folder lists them.
    std::vector<std::string> list(const std::string& pattern) const;
    // Seconds since the epoch; nullopt when the file is missing.
    std::optional<int64_t> creationTime(const std::string& name) const;
    std::optional<int64_t> lastAccessTime(const std::string& name) const;

    // The platform's per-user folder: $XDG_DATA_HOME/beigebox or ~/.local/share/beigebox.
    static std::filesystem::path defaultRoot();

private:
    std::filesystem::path root_;
};

bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace eng
