#pragma once
// Files of the game's data folder. Every name is a plain file name inside the
// folder: names with separators, "..", control characters or that are empty
// are refused (the call fails quietly), so nothing outside the folder is ever
// touched.
//
// Writes that must not hold up a frame (a save) go to the folder's writer
// thread, which lives as long as the folder. Reading, listing, removing,
// renaming and asking about files first wait until those writes have
// finished, so the game never sees the folder as it was before them. A
// process forked from the game leaves the writes pending at the fork to its
// parent; its own first background write starts a writer thread of its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);
    // Waits for the background writes.
    ~DataFolder();
    const std::filesystem::path& root() const { return root_; }

    static bool isSafeName(const std::string& name);
    // The full path of a safe name (root + separator + name); empty when unsafe.
    std::filesystem::path pathOf(const std::string& name) const;

    bool exists(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;
    // The same, without counting as an opening: the file's last access time stays.
    std::optional<std::string> peekText(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;
    // Written to a temporary file in the folder, flushed and renamed over the
    // old file: a crash leaves the old file or the new one, whole. Waits
    // only for the background writes of the same file.
    bool writeText(const std::string& name, const std::string& text) const;
    bool writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Hands the bytes to the writer thread and returns at once (false, and
    // nothing written, when a name is unsafe or both are one). The writer puts them in
    // `stagingName`, a file of their own beside `name` that is made anew each
    // time, flushes it to the disk, renames it over `name` and flushes the
    // folder: a crash or a power cut leaves the old file or the new one,
    // whole. A newer write of `name` replaces one the writer has not begun.
    bool writeInBackground(const std::string& name, std::string bytes, const std::string& stagingName) const;
    // Waits until every background write has finished.
    void flush() const;
    // Whether the newest background write of `name` that finished since the
    // last ask succeeded; nullopt when none finished since.
    std::optional<bool> takeWriteOutcome(const std::string& name) const;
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
    class Writer;

    std::string nativePathOf(const std::string& name) const;

    std::filesystem::path root_;
    std::unique_ptr<Writer> writer_;
};

bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace eng
