/*
 * Packs named byte vectors into a zip archive in memory and unpacks such an archive again, without
 * a file on disc. Minizip handles the format, and its file calls are answered by callbacks over a
 * MemoryFile: a position in one vector that is either grown or read. Writing adds the entries in
 * order and then closes the archive, which appends the listing. Reading walks the listing entry by
 * entry and stops at the first failure or exceeded bound. The MemoryFile must outlive the minizip
 * handle, since each callback works through a pointer to it.
 */
#include "platform/zip_archive.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace eng {

namespace {

// The archive as minizip's file: a buffer read or grown at a position.
struct MemoryFile {
    // Exactly one of the two pointers is set: size() and the callbacks take `written` when it is
    // there and otherwise dereference `read` without a check.
    std::vector<uint8_t>* written = nullptr;
    const std::vector<uint8_t>* read = nullptr;
    size_t position = 0;

    size_t size() const { return written ? written->size() : read->size(); }
};

// The stream is the MemoryFile itself, passed through as `opaque`; the file name minizip hands
// over is ignored.
voidpf ZCALLBACK openMemory(voidpf opaque, const char*, int) { return opaque; }

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    const std::vector<uint8_t>& bytes = file->written ? *file->written : *file->read;
    // A seek may leave the position at the very end, where nothing is left; returning here also
    // keeps the subtraction below from wrapping around.
    if (file->position >= bytes.size()) return 0;
    const size_t n = std::min<size_t>(size, bytes.size() - file->position);
    std::memcpy(buffer, bytes.data() + file->position, n);
    file->position += n;
    return uLong(n);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    if (!file->written) return 0;
    std::vector<uint8_t>& bytes = *file->written;
    // Grows only past the end, so going back overwrites in place: minizip returns to an entry's
    // header to fill in its checksum and sizes. With 12 bytes held, 4 bytes written at position 10
    // grow the buffer to 14. Growing by resize fills a gap with zeros.
    if (file->position + size > bytes.size()) bytes.resize(file->position + size);
    std::memcpy(bytes.data() + file->position, buffer, size);
    file->position += size;
    return size;
}

long ZCALLBACK tellMemory(voidpf, voidpf stream) { return long(static_cast<MemoryFile*>(stream)->position); }

long ZCALLBACK seekMemory(voidpf, voidpf stream, uLong offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    size_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = file->position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = file->size(); break;
        default: return -1;
    }
    // A read never looks beyond the archive's end; a write may leave a gap it fills later.
    if (!file->written && base + offset > file->size()) return -1;
    file->position = base + offset;
    return 0;
}

// The buffer belongs to the caller, so there is nothing to release.
int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK errorOfMemory(voidpf, voidpf) { return 0; }

zlib_filefunc_def memoryFunctions(MemoryFile& file) {
    zlib_filefunc_def f{};
    f.zopen_file = openMemory;
    f.zread_file = readMemory;
    f.zwrite_file = writeMemory;
    f.ztell_file = tellMemory;
    f.zseek_file = seekMemory;
    f.zclose_file = closeMemory;
    f.zerror_file = errorOfMemory;
    f.opaque = &file;
    return f;
}

// The zip format keeps local time without a zone, in steps of two seconds, so an odd second does
// not survive a round trip. Minizip wants the full year but months from 0, as in std::tm: a
// tm_year of 124 becomes 2024, while the month passes unchanged.
zip_fileinfo infoOf(const ZipEntry& entry) {
    zip_fileinfo info{};
    const std::time_t t = std::time_t(entry.modified);
    std::tm local{};
    localtime_r(&t, &local);
    info.tmz_date.tm_sec = uInt(local.tm_sec);
    info.tmz_date.tm_min = uInt(local.tm_min);
    info.tmz_date.tm_hour = uInt(local.tm_hour);
    info.tmz_date.tm_mday = uInt(local.tm_mday);
    info.tmz_date.tm_mon = uInt(local.tm_mon);
    info.tmz_date.tm_year = uInt(local.tm_year + 1900);
    return info;
}

int64_t timeOf(const tm_unz& date) {
    std::tm local{};
    local.tm_sec = int(date.tm_sec);
    local.tm_min = int(date.tm_min);
    local.tm_hour = int(date.tm_hour);
    local.tm_mday = int(date.tm_mday);
    local.tm_mon = int(date.tm_mon);
    local.tm_year = int(date.tm_year) - 1900;
    // The archive doesn't say whether summer time applied; -1 lets mktime work it out from the
    // date.
    local.tm_isdst = -1;
    return int64_t(std::mktime(&local));
}

bool addEntry(zipFile zip, const ZipEntry& entry) {
    const zip_fileinfo info = infoOf(entry);
    if (zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK)
        return false;
    // An entry without bytes skips the write and is still a valid, empty file in the archive.
    const bool written = entry.bytes.empty() ||
                         zipWriteInFileInZip(zip, entry.bytes.data(), unsigned(entry.bytes.size())) == ZIP_OK;
    // The close stands first so that it runs after a failed write too; the archive cannot be
    // finished with an entry still open.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

// Reads the current entry whole, never more than `room` bytes of it.
bool readCurrentEntry(unzFile zip, size_t room, std::vector<uint8_t>& bytes, std::string& whyNot,
                      const std::string& name) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        whyNot = "the entry " + name + " cannot be opened";
        return false;
    }
    uint8_t chunk[16384];
    int n = 0;
    bool fits = true;
    while ((n = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0) {
        // Checked before the chunk is kept, and against bytes really unpacked instead of the size
        // the listing states. With room for 20000 bytes, a first chunk of 16384 is kept and a
        // second full one, making 32768, ends the read.
        if (bytes.size() + size_t(n) > room) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // Closing an entry that was read to its end is what compares its checksum, so a damaged entry
    // may show up only here, after every read has succeeded.
    const int closed = unzCloseCurrentFile(zip);
    if (!fits) whyNot = "the entry " + name + " is too large";
    else if (n < 0 || closed != UNZ_OK) whyNot = "the entry " + name + " is damaged";
    return fits && n == 0 && closed == UNZ_OK;
}

}  // namespace

std::vector<uint8_t> writeZip(const std::vector<ZipEntry>& entries) {
    std::vector<uint8_t> bytes;
    MemoryFile file;
    file.written = &bytes;
    zlib_filefunc_def functions = memoryFunctions(file);
    zipFile zip = zipOpen2("backup.zip", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) return {};
    bool ok = true;
    // After the first failure the remaining entries are skipped, but the archive is still closed
    // below.
    for (const ZipEntry& entry : entries) ok = ok && addEntry(zip, entry);
    // zipClose comes first in the condition so that the handle is released even when an entry
    // failed. An empty result therefore means failure, never a partly written archive.
    if (zipClose(zip, nullptr) != ZIP_OK || !ok) return {};
    return bytes;
}

ZipRead readZip(const std::vector<uint8_t>& archive, const ZipBounds& bounds) {
    ZipRead result;
    MemoryFile file;
    file.read = &archive;
    zlib_filefunc_def functions = memoryFunctions(file);
    unzFile zip = unzOpen2("backup.zip", &functions);
    if (!zip) {
        result.whyNot = "it is not a zip archive";
        return result;
    }
    size_t total = 0;
    int step = unzGoToFirstFile(zip);
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        // Tested before the next entry is read: exactly maxEntries entries pass, and one more
        // refuses the archive.
        if (result.entries.size() >= bounds.maxEntries) {
            result.whyNot = "it holds more than " + std::to_string(bounds.maxEntries) + " files";
            break;
        }
        char name[512];
        unz_file_info info{};
        // Minizip ends the name with a zero only when it is shorter than the buffer, so 511
        // characters are accepted and 512 refused.
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof name) {
            result.whyNot = "an entry's name cannot be read";
            break;
        }
        ZipEntry entry;
        entry.name = name;
        entry.modified = timeOf(info.tmu_date);
        // `total` never exceeds maxTotalBytes, because each entry was held to the room left, so
        // the subtraction cannot wrap. With 500 MB of 512 MB used, the next entry may take 12 MB
        // even if maxEntryBytes is larger.
        const size_t room = std::min(bounds.maxEntryBytes, bounds.maxTotalBytes - total);
        if (!readCurrentEntry(zip, room, entry.bytes, result.whyNot, entry.name)) break;
        total += entry.bytes.size();
        result.entries.push_back(std::move(entry));
    }
    unzClose(zip);
    // Each break above has set whyNot while `step` was still UNZ_OK, so this test must precede the
    // one on `step`. Entries read before the failure remain in the result, and only `ok` tells a
    // complete read.
    if (!result.whyNot.empty()) return result;
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        result.whyNot = "its list of files is damaged";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace eng
