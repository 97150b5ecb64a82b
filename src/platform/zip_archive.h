#pragma once
// Zip archives held in memory, written and read with minizip: the standard
// kind that every computer opens. The archive's entries are plain bytes
// here; what their names may be and what their content must hold is the
// caller's to check.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ZipEntry {
    std::string name;
    std::vector<uint8_t> bytes;
    // Seconds since 1970, as the archive's listing shows the file's time.
    int64_t modified = 0;
};

// What a read takes at most: more entries, or an entry larger than this once
// unpacked, and the archive is refused, whatever its listing claims.
struct ZipBounds {
    size_t maxEntries = 4096;
    size_t maxEntryBytes = 64u << 20;
    size_t maxTotalBytes = 512u << 20;
};

struct ZipRead {
    bool ok = false;
    std::vector<ZipEntry> entries;
    // Why the archive could not be read: "it is not a zip archive", "the
    // entry a.kvts is damaged"...
    std::string whyNot;
};

// The entries deflated into one archive, in the order given.
std::vector<uint8_t> writeZip(const std::vector<ZipEntry>& entries);

// Every entry of the archive, each checked against its stored checksum.
ZipRead readZip(const std::vector<uint8_t>& archive, const ZipBounds& bounds = {});

}  // namespace eng
