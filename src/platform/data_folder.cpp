#include "platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/app_services.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Longest file name the usual Linux file systems accept.
constexpr size_t kMaxNameBytes = 255;

// Temporary files start with this and end in ".tmp", so no listing by the
// game's patterns ("*.kvts", "*.png") ever shows a half-written file.
constexpr const char* kTempPrefix = ".beigebox-write-";

bool isControlCharacter(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Makes a rename or a new file in the folder survive a power cut.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates a new, empty temporary file in the folder; -1 when none can be made.
int createTempFile(const fs::path& folder, fs::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = kTempPrefix + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1)) + ".tmp";
        tempPath = folder / name;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool writeFileAtomically(const fs::path& folder, const fs::path& target, const uint8_t* data, size_t size) {
    fs::path tempPath;
    int fd = createTempFile(folder, tempPath);
    if (fd < 0) return false;
    bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    // Only regular files: a pipe or device in the folder must not hang the game.
    if (!isRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // In blocks: a stream iterator would take the file a character at a time.
    std::string content;
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0) content.append(block, size_t(in.gcount()));
    if (in.bad()) return std::nullopt;
    return content;
}

struct FileTimes {
    int64_t birth;  // creation where the file system records it, else status change
    int64_t access;
};

std::optional<FileTimes> fileTimes(const fs::path& path) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_ATIME | STATX_CTIME, &sx) == 0) {
        int64_t birth = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
        return FileTimes{birth, sx.stx_atime.tv_sec};
    }
    if (errno != ENOSYS) return std::nullopt;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileTimes{st.st_ctim.tv_sec, st.st_atim.tv_sec};
}

// Length in bytes of the UTF-8 character that starts at `i` (1 for stray bytes).
size_t utf8CharLength(const std::string& s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    std::error_code ec;
    return fs::current_path(ec);
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) debugLog("Couldn't create the data folder " + root_.string() + ": " + ec.message());
}

bool DataFolder::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || isControlCharacter(c)) return false;
    }
    return true;
}

fs::path DataFolder::pathOf(const std::string& name) const {
    if (!isSafeName(name)) return {};
    return root_ / name;
}

bool DataFolder::exists(const std::string& name) const {
    return isSafeName(name) && isRegularFile(pathOf(name));
}

std::optional<std::string> DataFolder::readText(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    return readWholeFile(pathOf(name));
}

std::optional<std::vector<uint8_t>> DataFolder::readBytes(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    auto content = readWholeFile(pathOf(name));
    if (!content) return std::nullopt;
    return std::vector<uint8_t>(content->begin(), content->end());
}

bool DataFolder::writeText(const std::string& name, const std::string& text) const {
    if (!isSafeName(name)) return false;
    return writeFileAtomically(root_, pathOf(name), reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool DataFolder::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    if (!isSafeName(name)) return false;
    return writeFileAtomically(root_, pathOf(name), bytes.data(), bytes.size());
}

// A file that is already gone counts as removed.
bool DataFolder::remove(const std::string& name) const {
    if (!isSafeName(name)) return false;
    return ::unlink(pathOf(name).c_str()) == 0 || errno == ENOENT;
}

bool DataFolder::rename(const std::string& from, const std::string& to) const {
    if (!isSafeName(from) || !isSafeName(to) || !isRegularFile(pathOf(from))) return false;
    if (::rename(pathOf(from).c_str(), pathOf(to).c_str()) != 0) return false;
    syncFolder(root_);
    return true;
}

std::vector<std::string> DataFolder::list(const std::string& pattern) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(root_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (matchesPattern(name, pattern)) names.push_back(std::move(name));
    }
    return names;
}

std::optional<int64_t> DataFolder::creationTime(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    auto times = fileTimes(pathOf(name));
    if (!times) return std::nullopt;
    return times->birth;
}

std::optional<int64_t> DataFolder::lastAccessTime(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    auto times = fileTimes(pathOf(name));
    if (!times) return std::nullopt;
    return times->access;
}

fs::path DataFolder::defaultRoot() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return fs::path(dataHome) / "beigebox";
    return homeFolder() / ".local" / "share" / "beigebox";
}

// '*' matches any run of characters (also none), '?' exactly one character;
// a character is a whole UTF-8 sequence, so "?.kvts" matches "é.kvts".
bool matchesPattern(const std::string& name, const std::string& pattern) {
    size_t n = 0, p = 0;
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            n += utf8CharLength(name, n);
            ++p;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++n;
            ++p;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            starN += utf8CharLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace eng
