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

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

inline constexpr size_t kNoBound = SIZE_MAX / 2;

struct FileRead {
    std::optional<std::string> content;
    // Why there is no content: "it is not a regular file", "it is larger than N bytes"...
    std::string whyNot;
};

// Reads a regular file whole, at once: a device, a pipe or a folder is
// refused without waiting on it, and so is a file of more than `maxBytes`.
FileRead readRegularFileAt(const std::string& path, size_t maxBytes);

class DataFolder;

// A file held by this process: while a hold lives, no other process gets one
// of the same file. Made by DataFolder::hold; shared within the process.
class FileHold {
public:
    FileHold(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    ~FileHold();

private:
    int fd_;
    std::string path_;
};

class DataFolder {
public:
    // Makes the folder if need be and clears the temporary files that
    // writes of games no longer running left behind.
    explicit DataFolder(std::filesystem::path root);
    // Waits for the background writes.
    ~DataFolder();
    const std::filesystem::path& root() const { return root_; }

    static bool isSafeName(const std::string& name);
    // The full path of a safe name (root + separator + name); empty when unsafe.
    std::filesystem::path pathOf(const std::string& name) const;

    bool exists(const std::string& name) const;
    // Nothing when the file is larger than `maxBytes`.
    std::optional<std::string> readText(const std::string& name, size_t maxBytes = kNoBound) const;
    // The same, without counting as an opening: the file's last access time stays.
    std::optional<std::string> peekText(const std::string& name) const;
    // The last `maxBytes` bytes (all of the file when it is smaller), unseen
    // too: what a large file ends with, without reading the rest.
    std::optional<std::string> peekTail(const std::string& name, size_t maxBytes) const;
    // Nothing when the file is larger than `maxBytes`.
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name, size_t maxBytes = kNoBound) const;
    // Written to a temporary file in the folder, flushed and renamed over the
    // old file: a crash leaves the old file or the new one, whole. Waits
    // only for the background writes of the same file. A link in the file's
    // place is written through to its file when that is in the folder too;
    // a write over a link that leads out of the folder, or over anything
    // but a regular file (a pipe, a device, a folder), fails.
    bool writeText(const std::string& name, const std::string& text) const;
    bool writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Hands the bytes to the writer thread and returns at once (false, and
    // nothing written, when the name is unsafe). The writer puts them in a
    // new temporary file of this process and this write, flushes it to the
    // disk, renames it over `name` and flushes the folder: a crash or a power
    // cut leaves the old file or the new one, whole, and another game writing
    // the same file meanwhile never renames this one's half-written text. A
    // newer write of `name` replaces one the writer has not begun.
    bool writeInBackground(const std::string& name, std::string bytes) const;
    // Waits until every background write has finished.
    void flush() const;
    // Whether the newest background write of `name` succeeded, once every
    // write of it asked for so far has finished; nullopt while one is still
    // on its way or when none finished since the last ask. An outcome taken
    // while a newer write waits would be reported as the newer one's.
    std::optional<bool> takeWriteOutcome(const std::string& name) const;
    // A hold on `name` for this game; nullptr when another process holds it,
    // when the name is unsafe, or when no hold can be had (a read-only
    // folder, a full disk, a folder where the hold's file would be): then
    // `heldByAnother`, if given, tells whether it was another game. Holds of
    // one file within a process are one.
    std::shared_ptr<FileHold> hold(const std::string& name, bool* heldByAnother = nullptr) const;
    bool remove(const std::string& name) const;
    bool rename(const std::string& from, const std::string& to) const;
    // Moves a file the game could not read out of the way of the game's
    // writes, as "NAME.unreadable" (or "-2" and on, past any kept before);
    // the name it was kept under, or nothing when it could not be moved.
    std::optional<std::string> keepAside(const std::string& name) const;
    // Names matching a pattern with '*' and '?', in the order the folder lists them.
    std::vector<std::string> list(const std::string& pattern) const;
    // Seconds since the epoch; nullopt when the file is missing.
    std::optional<int64_t> creationTime(const std::string& name) const;
    std::optional<int64_t> lastAccessTime(const std::string& name) const;

    // Called with the file's name after each change of the folder's files:
    // a write (a background one once it is handed over), a removal, a rename
    // (both names). The browser's storage is written through from here;
    // natively nothing listens.
    void onChanged(std::function<void(const std::string& name)> changed) { changed_ = std::move(changed); }
    // Where a store beyond the folder keeps its files (the browser's), a
    // background write has succeeded only once the store has the file too:
    // `stored` tells whether it has the newest change of a file, nullopt
    // while that is on its way; takeWriteOutcome waits for it.
    void onStoredAsked(std::function<std::optional<bool>(const std::string& name)> stored) {
        stored_ = std::move(stored);
    }

    // The platform's per-user folder: $XDG_DATA_HOME/beigebox or ~/.local/share/beigebox.
    static std::filesystem::path defaultRoot();

private:
    class Writer;

    std::string nativePathOf(const std::string& name) const;
    // Passes a change of `name` on to the listener, and gives `changed` back.
    bool tellChanged(bool changed, const std::string& name) const;

    std::filesystem::path root_;
    std::unique_ptr<Writer> writer_;
    std::function<void(const std::string&)> changed_;
    std::function<std::optional<bool>(const std::string&)> stored_;
    // Files written here whose store has not yet said it has them.
    mutable std::set<std::string> awaitingStore_;
};

bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace eng
