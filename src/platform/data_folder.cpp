#include "platform/data_folder.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/app_services.h"
#include "platform/threads.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Longest file name the usual Linux file systems accept.
constexpr size_t kMaxNameBytes = 255;

// Temporary files start with this and end in ".tmp", so no listing by the
// game's patterns ("*.kvts", "*.png") ever shows a half-written file. The
// writer's process id follows, so that a file whose process is gone is known
// to be left over.
constexpr const char* kTempPrefix = ".beigebox-write-";
constexpr const char* kTempSuffix = ".tmp";
// The file whose lock holds a file of the folder for one process; its
// ending keeps it out of every listing of the game's files.
constexpr const char* kHoldPrefix = ".beigebox-hold-";
constexpr const char* kHoldSuffix = ".lock";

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
                           std::to_string(counter.fetch_add(1)) + kTempSuffix;
        tempPath = folder / name;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Fills the new file `fd` (open at `staged`), flushes it to the disk and
// renames it over `target`, then flushes the folder so that the rename
// survives a power cut. Whatever fails, the staged file goes.
bool commitNewFile(int fd, const fs::path& folder, const fs::path& staged, const fs::path& target,
                   const uint8_t* data, size_t size) {
    bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(staged.c_str(), target.c_str()) != 0) {
        ::unlink(staged.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

// Where a write of `target` lands: the file itself, or the file that a link
// in its place leads to when that file is in the folder too, so that the link
// and what it leads to never part; nothing when the write must not replace
// what is there.
std::optional<fs::path> writePlaceOf(const fs::path& folder, const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? std::optional(target) : std::nullopt;
    if (S_ISREG(st.st_mode)) return target;
    if (!S_ISLNK(st.st_mode)) return std::nullopt;
    std::error_code ec;
    const fs::path linked = fs::weakly_canonical(target, ec);
    const fs::path root = fs::canonical(folder, ec);
    if (ec || linked == target || linked.parent_path() != root) return std::nullopt;
    if (::stat(linked.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return std::nullopt;
    return linked;
}

bool writeFileAtomically(const fs::path& folder, const fs::path& named, const uint8_t* data, size_t size) {
    const std::optional<fs::path> place = writePlaceOf(folder, named);
    if (!place) return false;
    const fs::path& target = *place;
    fs::path tempPath;
    int fd = createTempFile(folder, tempPath);
    if (fd < 0) return false;
    return commitNewFile(fd, folder, tempPath, target, data, size);
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Reads the open file to its end: the size it has in one read, and more
// should it have grown meanwhile (up to `maxBytes`). A read of a regular file
// that brings fewer bytes than asked for has met the end, so asking for a
// byte more than the size finds the end in that same read.
FileRead readRegularFile(int fd, size_t maxBytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {std::nullopt, "it could not be read"};
    if (!S_ISREG(st.st_mode)) return {std::nullopt, "it is not a regular file"};
    if (uint64_t(st.st_size) > maxBytes) return {std::nullopt, "it is larger than " + std::to_string(maxBytes) + " bytes"};
    std::string content(size_t(st.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == content.size()) {
            if (content.size() > maxBytes) return {std::nullopt, "it is larger than " + std::to_string(maxBytes) + " bytes"};
            content.resize(std::min(content.size() * 2, maxBytes + 1));
        }
        const size_t asked = content.size() - got;
        const ssize_t n = ::read(fd, content.data() + got, asked);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, "it could not be read"};
        got += size_t(n);
        if (size_t(n) < asked) break;
    }
    content.resize(got);
    return {std::move(content), {}};
}

enum class Access { Counted, Unseen };

int openToRead(const std::string& path, Access access) {
    // Only regular files: a pipe or device in the folder must not hang the
    // game, so it is opened without waiting and then refused.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
#ifdef O_NOATIME
    if (access == Access::Unseen) {
        const int fd = ::open(path.c_str(), flags | O_NOATIME);
        // Only the file's owner may read it unseen; anyone else reads it as usual.
        if (fd >= 0 || errno != EPERM) return fd;
    }
#else
    (void)access;
#endif
    return ::open(path.c_str(), flags);
}

std::optional<std::string> readWholeFile(const std::string& path, Access access = Access::Counted,
                                         size_t maxBytes = kNoBound) {
    const int fd = openToRead(path, access);
    if (fd < 0) return std::nullopt;
    FileRead read = readRegularFile(fd, maxBytes);
    ::close(fd);
    return std::move(read.content);
}

// The last `maxBytes` bytes of a regular file, or all of it when it is smaller.
std::optional<std::string> readTail(const std::string& path, Access access, size_t maxBytes) {
    const int fd = openToRead(path, access);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> tail;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const uint64_t size = uint64_t(st.st_size);
        const uint64_t from = size > maxBytes ? size - maxBytes : 0;
        std::string bytes(size_t(size - from), '\0');
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, off_t(from + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        bytes.resize(got);
        if (got > 0 || size == 0) tail = std::move(bytes);
    }
    ::close(fd);
    return tail;
}

struct FileTimes {
    int64_t birth;  // creation where the file system records it, else status change
    int64_t access;
};

std::optional<FileTimes> fileTimes(const fs::path& path) {
    // The browser's file system has no statx and records no birth times.
#ifndef __EMSCRIPTEN__
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_ATIME | STATX_CTIME, &sx) == 0) {
        int64_t birth = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
        return FileTimes{birth, sx.stx_atime.tv_sec};
    }
    if (errno != ENOSYS) return std::nullopt;
#endif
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

// The process that wrote a temporary file, from its name; 0 when it is none.
pid_t writerOfTempFile(const std::string& name) {
    const size_t prefix = std::char_traits<char>::length(kTempPrefix);
    if (name.rfind(kTempPrefix, 0) != 0 || !name.ends_with(kTempSuffix)) return 0;
    long long pid = 0;
    for (size_t i = prefix; i < name.size() && name[i] != '-'; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > INT_MAX / 10) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid_t(pid);
}

bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A write cut short by a crash leaves its temporary file; this process's own
// are never touched, as another folder of this process may be writing them.
void clearLeftOverTempFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = writerOfTempFile(name);
        if (writer > 0 && writer != ::getpid() && processIsGone(writer)) ::unlink(it->path().c_str());
    }
}

// Takes the lock of a hold file. Its last holder removes it as it lets go, so
// a lock taken on a file that was removed meanwhile is taken again on the new one.
// -1 when none can be had, with `heldByAnother` set when another process has it.
int lockHoldFile(const std::string& path, bool& heldByAnother) {
    heldByAnother = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        // One left by another user's game can still be locked: a lock needs
        // no right to write.
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            heldByAnother = errno == EWOULDBLOCK;
            ::close(fd);
            return -1;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    return -1;
}

// FNV-1a: the same in every process and build, so that every game names a
// long file's hold alike.
uint64_t stableHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// The hold's file beside `name`; a name too long to take the hold's prefix
// and ending has its hold named by its hash.
std::string holdFileName(const std::string& name) {
    std::string holdName = kHoldPrefix + name + kHoldSuffix;
    if (holdName.size() <= kMaxNameBytes) return holdName;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stableHash(name)));
    return kHoldPrefix + std::string(hex) + kHoldSuffix;
}

// The holds of this process by path, so that two holds of one file in one
// process are one. Only the game thread takes holds.
std::map<std::string, std::weak_ptr<FileHold>>& holdsOfThisProcess() {
    static auto* holds = new std::map<std::string, std::weak_ptr<FileHold>>;
    return *holds;
}

}  // namespace

FileHold::~FileHold() {
    ::unlink(path_.c_str());
    ::close(fd_);
}

FileRead readRegularFileAt(const std::string& path, size_t maxBytes) {
    const int fd = openToRead(path, Access::Counted);
    if (fd < 0) return {std::nullopt, errno == ENOENT ? "it does not exist" : "it could not be opened"};
    FileRead read = readRegularFile(fd, maxBytes);
    ::close(fd);
    return read;
}

namespace {

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    std::error_code ec;
    return fs::current_path(ec);
}

}  // namespace

// The writer thread lives as long as its folder: started by the first
// background write, asleep while there is nothing to write, and joined when
// the folder goes, after its last write. A process forked from the game has
// none of its parent's threads, so every live writer is readied for a fork
// and a child starts a thread of its own with its first write.
class DataFolder::Writer {
public:
    explicit Writer(fs::path root);
    ~Writer();

    void add(std::string name, std::string bytes);
    void finishAll();
    // Until no write of the file waits or runs.
    void finishWritesOf(const std::string& name);
    std::optional<bool> takeOutcome(const std::string& name);

private:
    // Every live writer, readied around each fork of the process: without
    // that, a child could inherit a lock taken by the writer thread, which
    // no thread of the child would ever release.
    struct Live {
        std::mutex mutex;
        std::vector<Writer*> writers;
    };
    static Live& live();
    static void holdAllForFork();
    static void releaseAllInParent();
    static void releaseAllInChild();
    void releaseInChild();

    struct Job {
        std::string name;
        std::string bytes;
    };
    bool replaceWaitingWrite(const std::string& name, std::string& bytes);
    bool startThread();
    void writeUntilStopped();
    void writeNext(std::unique_lock<std::mutex>& lock);
    bool touches(const std::string& name) const;

    const fs::path root_;
    std::mutex mutex_;
    // Told when a write is queued or the folder goes.
    std::condition_variable wake_;
    // Told after every finished write.
    std::condition_variable finished_;
    std::deque<Job> queue_;
    const Job* current_ = nullptr;
    std::map<std::string, bool> outcomes_;
    // A caller without a thread is writing the queue itself; it also takes
    // whatever is queued meanwhile.
    bool writingInline_ = false;
    bool stopping_ = false;
    // Joinable only while this process runs the writer thread.
    std::thread thread_;
};

namespace {

// Makes `object` new in place without ending the old one: its destructor
// would act on threads of the parent, which the child does not have.
template <class T>
void renewInChild(T& object) {
    ::new (static_cast<void*>(&object)) T();
}

}  // namespace

DataFolder::Writer::Live& DataFolder::Writer::live() {
    // Never destroyed, so a folder that outlives the other statics still
    // finds it; the handlers are registered once, with it.
    static Live* const live = [] {
        Live* made = new Live;
        ::pthread_atfork(&holdAllForFork, &releaseAllInParent, &releaseAllInChild);
        return made;
    }();
    return *live;
}

// The forking thread holds every writer's lock through the fork, so the
// child's copy of a writer is never caught mid-step.
void DataFolder::Writer::holdAllForFork() {
    Live& all = live();
    all.mutex.lock();
    for (Writer* writer : all.writers) writer->mutex_.lock();
}

void DataFolder::Writer::releaseAllInParent() {
    Live& all = live();
    for (Writer* writer : all.writers) writer->mutex_.unlock();
    all.mutex.unlock();
}

void DataFolder::Writer::releaseAllInChild() {
    Live& all = live();
    for (Writer* writer : all.writers) writer->releaseInChild();
    all.mutex.unlock();
}

DataFolder::Writer::Writer(fs::path root) : root_(std::move(root)) {
    Live& all = live();
    std::lock_guard lock(all.mutex);
    all.writers.push_back(this);
}

DataFolder::Writer::~Writer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The thread writes what is still queued before it ends.
    if (thread_.joinable()) thread_.join();
    Live& all = live();
    std::lock_guard lock(all.mutex);
    all.writers.erase(std::find(all.writers.begin(), all.writers.end(), this));
}

// The child has only the forking thread. The writer thread, the writes it
// had queued or begun and anyone waiting on them stayed in the parent, which
// finishes those writes itself; were the child to write them too, both
// processes would write the same file at once.
void DataFolder::Writer::releaseInChild() {
    renewInChild(thread_);
    renewInChild(wake_);
    renewInChild(finished_);
    queue_.clear();
    current_ = nullptr;
    writingInline_ = false;
    mutex_.unlock();
}

bool DataFolder::Writer::replaceWaitingWrite(const std::string& name, std::string& bytes) {
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&name](const Job& job) { return job.name == name; });
    if (waiting == queue_.end()) return false;
    waiting->bytes = std::move(bytes);
    return true;
}

void DataFolder::Writer::add(std::string name, std::string bytes) {
    std::unique_lock lock(mutex_);
    // The write it replaces has already been handed over.
    if (replaceWaitingWrite(name, bytes)) return;
    queue_.push_back({std::move(name), std::move(bytes)});
    if (thread_.joinable()) {
        lock.unlock();
        wake_.notify_one();
        return;
    }
    if (writingInline_ || startThread()) return;
    // No thread to be had: written here and now, as any other write is.
    writingInline_ = true;
    while (!queue_.empty()) writeNext(lock);
    writingInline_ = false;
}

// The new thread finds the queued write without being told.
bool DataFolder::Writer::startThread() {
    if (!kHasThreads) return false;
    try {
        thread_ = std::thread(&Writer::writeUntilStopped, this);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void DataFolder::Writer::writeUntilStopped() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) return;
        writeNext(lock);
    }
}

// Writes the first queued job with the lock let go meanwhile.
void DataFolder::Writer::writeNext(std::unique_lock<std::mutex>& lock) {
    const Job job = std::move(queue_.front());
    queue_.pop_front();
    current_ = &job;
    lock.unlock();
    const bool ok = writeFileAtomically(root_, root_ / job.name, reinterpret_cast<const uint8_t*>(job.bytes.data()),
                                        job.bytes.size());
    lock.lock();
    current_ = nullptr;
    outcomes_[job.name] = ok;
    finished_.notify_all();
}

void DataFolder::Writer::finishAll() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && !current_; });
}

bool DataFolder::Writer::touches(const std::string& name) const {
    auto isOf = [&name](const Job& job) { return job.name == name; };
    return (current_ && isOf(*current_)) || std::any_of(queue_.begin(), queue_.end(), isOf);
}

void DataFolder::Writer::finishWritesOf(const std::string& name) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this, &name] { return !touches(name); });
}

std::optional<bool> DataFolder::Writer::takeOutcome(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (touches(name)) return std::nullopt;
    auto outcome = outcomes_.find(name);
    if (outcome == outcomes_.end()) return std::nullopt;
    const bool ok = outcome->second;
    outcomes_.erase(outcome);
    return ok;
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)), writer_(std::make_unique<Writer>(root_)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) debugLog("Couldn't create the data folder " + root_.string() + ": " + ec.message());
    clearLeftOverTempFiles(root_);
}

DataFolder::~DataFolder() = default;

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

// The path as the system takes it, without splitting it into parts as a
// filesystem path does (that cost more than reading a save); for safe names.
std::string DataFolder::nativePathOf(const std::string& name) const {
    std::string path;
    path.reserve(root_.native().size() + 1 + name.size());
    path += root_.native();
    path += '/';
    path += name;
    return path;
}

bool DataFolder::exists(const std::string& name) const {
    writer_->finishAll();
    return isSafeName(name) && isRegularFile(pathOf(name));
}

std::optional<std::string> DataFolder::readText(const std::string& name, size_t maxBytes) const {
    if (!isSafeName(name)) return std::nullopt;
    writer_->finishAll();
    return readWholeFile(nativePathOf(name), Access::Counted, maxBytes);
}

std::optional<std::string> DataFolder::peekText(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    writer_->finishAll();
    return readWholeFile(nativePathOf(name), Access::Unseen);
}

std::optional<std::string> DataFolder::peekTail(const std::string& name, size_t maxBytes) const {
    if (!isSafeName(name)) return std::nullopt;
    writer_->finishAll();
    return readTail(nativePathOf(name), Access::Unseen, maxBytes);
}

std::optional<std::vector<uint8_t>> DataFolder::readBytes(const std::string& name, size_t maxBytes) const {
    if (!isSafeName(name)) return std::nullopt;
    writer_->finishAll();
    auto content = readWholeFile(nativePathOf(name), Access::Counted, maxBytes);
    if (!content) return std::nullopt;
    return std::vector<uint8_t>(content->begin(), content->end());
}

bool DataFolder::writeText(const std::string& name, const std::string& text) const {
    if (!isSafeName(name)) return false;
    writer_->finishWritesOf(name);
    return tellChanged(
        writeFileAtomically(root_, pathOf(name), reinterpret_cast<const uint8_t*>(text.data()), text.size()), name);
}

bool DataFolder::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    if (!isSafeName(name)) return false;
    writer_->finishWritesOf(name);
    return tellChanged(writeFileAtomically(root_, pathOf(name), bytes.data(), bytes.size()), name);
}

bool DataFolder::writeInBackground(const std::string& name, std::string bytes) const {
    if (!isSafeName(name)) return false;
    writer_->add(name, std::move(bytes));
    return tellChanged(true, name);
}

bool DataFolder::tellChanged(bool changed, const std::string& name) const {
    if (changed && changed_) changed_(name);
    return changed;
}

void DataFolder::flush() const { writer_->finishAll(); }

std::optional<bool> DataFolder::takeWriteOutcome(const std::string& name) const {
    if (!awaitingStore_.count(name)) {
        const std::optional<bool> written = writer_->takeOutcome(name);
        if (!written || !*written || !stored_) return written;
        awaitingStore_.insert(name);
    }
    const std::optional<bool> stored = stored_(name);
    if (stored) awaitingStore_.erase(name);
    return stored;
}

std::shared_ptr<FileHold> DataFolder::hold(const std::string& name, bool* heldByAnother) const {
    bool byAnother = false;
    if (heldByAnother) *heldByAnother = false;
    if (!isSafeName(name)) return nullptr;
    const std::string path = nativePathOf(holdFileName(name));
    std::weak_ptr<FileHold>& known = holdsOfThisProcess()[path];
    if (std::shared_ptr<FileHold> held = known.lock()) return held;
    const int fd = lockHoldFile(path, byAnother);
    if (heldByAnother) *heldByAnother = byAnother;
    if (fd < 0) return nullptr;
    auto held = std::make_shared<FileHold>(fd, path);
    known = held;
    return held;
}

// A file that is already gone counts as removed.
bool DataFolder::remove(const std::string& name) const {
    if (!isSafeName(name)) return false;
    writer_->finishAll();
    return tellChanged(::unlink(pathOf(name).c_str()) == 0 || errno == ENOENT, name);
}

bool DataFolder::rename(const std::string& from, const std::string& to) const {
    writer_->finishAll();
    if (!isSafeName(from) || !isSafeName(to) || !isRegularFile(pathOf(from))) return false;
    if (::rename(pathOf(from).c_str(), pathOf(to).c_str()) != 0) return false;
    syncFolder(root_);
    tellChanged(true, from);
    return tellChanged(true, to);
}

std::optional<std::string> DataFolder::keepAside(const std::string& name) const {
    const std::string base = name + ".unreadable";
    const std::vector<std::string> kept = list(base + "*");
    std::string free = base;
    for (int n = 2; std::find(kept.begin(), kept.end(), free) != kept.end(); ++n) free = base + "-" + std::to_string(n);
    if (!rename(name, free)) return std::nullopt;
    return free;
}

std::vector<std::string> DataFolder::list(const std::string& pattern) const {
    writer_->finishAll();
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
    writer_->finishAll();
    auto times = fileTimes(pathOf(name));
    if (!times) return std::nullopt;
    return times->birth;
}

std::optional<int64_t> DataFolder::lastAccessTime(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    writer_->finishAll();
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
