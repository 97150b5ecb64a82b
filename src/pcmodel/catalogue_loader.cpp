// Reading the catalogue from its JSON text. The reader is strict: a part
// with a missing key, a value of the wrong type or a broken rule of the
// catalogue refuses the whole file, with a message that names the file, the
// entry and the key at fault. Unknown keys are ignored.

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "pcmodel/database.h"

namespace bb {

namespace {

using Json = nlohmann::json;

// How many bays of each kind a case may have: the PC record has that many
// drive entries per kind.
constexpr size_t kMax525Bays = 6;
constexpr size_t kMax525fhBays = 6;
constexpr size_t kMax35Bays = 4;
// A bound on picture sizes, so that a typing slip cannot ask for gigabytes.
constexpr int kMaxArtSide = 1024;
// Years a part can come out in: from the first computers to far beyond any
// game, yet far enough from the end of int that ages and values stay countable.
constexpr int kFirstPartYear = 1900;
constexpr int kLastPartYear = 9999;

struct Refusal {
    std::string message;
};

// "line 3, column 14" of a 1-based byte position in the text.
std::string positionText(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string typeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::number_float: return "a fraction";
        default: return "a number";
    }
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHexColour(const std::string& s, eng::Rgba& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (hexDigitValue(s[i]) < 0) return false;
    auto byteAt = [&](size_t i) { return static_cast<uint8_t>(hexDigitValue(s[i]) * 16 + hexDigitValue(s[i + 1])); };
    out = {byteAt(1), byteAt(3), byteAt(5), s.size() == 9 ? byteAt(7) : uint8_t(255)};
    return true;
}

// Reads the values of one entry of one array; every refusal names the entry.
class EntryReader {
public:
    EntryReader(const std::string& source, const std::string& array, size_t index, const Json& entry)
        : entry_(entry) {
        where_ = source + ": " + array + "[" + std::to_string(index) + "]";
        if (entry.is_object()) {
            auto name = entry.find("Name");
            if (name != entry.end() && name->is_string()) where_ += " (\"" + name->get<std::string>() + "\")";
        }
    }

    [[noreturn]] void refuse(const std::string& what) const { throw Refusal{where_ + ": " + what}; }

    const Json& field(const Json& in, const std::string& key, const std::string& path) const {
        auto it = in.find(key);
        if (it == in.end()) refuse(path + " is missing");
        return *it;
    }

    int integer(const Json& in, const std::string& key, const std::string& path) const {
        return integerValue(field(in, key, path), path);
    }
    int integer(const std::string& key) const { return integer(entry_, key, key); }

    int integerValue(const Json& j, const std::string& path) const {
        if (!j.is_number_integer()) refuse(path + " must be a whole number, not " + typeName(j));
        if (!fitsInt(j)) refuse(path + " is out of range");
        return static_cast<int>(j.get<long long>());
    }

    // Element i of an array as a whole number. The art has thousands of them:
    // the path that names one is made only when it is refused.
    int integerElement(const Json& array, size_t i, const std::string& arrayPath) const {
        const Json& j = array[i];
        if (j.is_number_integer() && fitsInt(j)) return static_cast<int>(j.get<long long>());
        return integerValue(j, arrayPath + "[" + std::to_string(i) + "]");
    }

    float number(const Json& in, const std::string& key, const std::string& path) const {
        return numberValue(field(in, key, path), path);
    }
    float number(const std::string& key) const { return number(entry_, key, key); }

    float numberValue(const Json& j, const std::string& path) const {
        if (!j.is_number()) refuse(path + " must be a number, not " + typeName(j));
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) refuse(path + " is out of range");
        return static_cast<float>(v);
    }

    // A price, a speed, an amount: no part has less than nothing.
    float quantity(const std::string& key) const {
        const float v = number(key);
        if (v < 0) refuse(key + " must be 0 or more, not " + numberText(v));
        return v;
    }
    int count(const Json& in, const std::string& key, const std::string& path) const {
        const int v = integer(in, key, path);
        if (v < 0) refuse(path + " must be 0 or more, not " + std::to_string(v));
        return v;
    }
    int count(const std::string& key) const { return count(entry_, key, key); }
    int year(const std::string& key) const {
        const int v = integer(key);
        if (v < kFirstPartYear || v > kLastPartYear)
            refuse(key + " must be a year from " + std::to_string(kFirstPartYear) + " to " +
                   std::to_string(kLastPartYear) + ", not " + std::to_string(v));
        return v;
    }

    std::string text(const Json& in, const std::string& key, const std::string& path) const {
        const Json& j = field(in, key, path);
        if (!j.is_string()) refuse(path + " must be a text, not " + typeName(j));
        return j.get<std::string>();
    }
    std::string text(const std::string& key) const { return text(entry_, key, key); }

    eng::Vec2 vec2(const std::string& key) const {
        const Json& j = field(entry_, key, key);
        if (!j.is_array() || j.size() != 2) refuse(key + " must be two numbers [x, y]");
        return {numberValue(j[0], key + "[0]"), numberValue(j[1], key + "[1]")};
    }

    Art art(const std::string& key) const {
        const Json& j = field(entry_, key, key);
        if (!j.is_object()) refuse(key + " must be an object with width, height and pieces");
        Art art;
        art.width = integer(j, "width", key + ".width");
        art.height = integer(j, "height", key + ".height");
        if (art.width < 1 || art.height < 1 || art.width > kMaxArtSide || art.height > kMaxArtSide)
            refuse(key + " must be 1 to " + std::to_string(kMaxArtSide) + " art pixels wide and high");
        const std::string piecesPath = key + ".pieces";
        const Json& pieces = field(j, "pieces", piecesPath);
        if (!pieces.is_array()) refuse(piecesPath + " must be an array");
        art.pieces.reserve(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) art.pieces.push_back(piece(pieces, i, art, piecesPath));
        return art;
    }

    // A rectangle [x, y, w, h] that must lie on a picture of the given size.
    ArtRect rect(const Json& j, const Art& on, const std::string& path) const {
        if (!j.is_array() || j.size() != 4) refuse(path + " must be [x, y, w, h]");
        return rectOnPicture(j, on, path);
    }

    ArtRect rectField(const std::string& key, const Art& on) const { return rect(field(entry_, key, key), on, key); }

    std::vector<BayLayout> bays(const std::string& key, size_t maxCount, const std::string& kindName,
                                const Art& on) const {
        const Json& j = field(entry_, key, key);
        if (!j.is_array()) refuse(key + " must be an array of [x, y, w, h]");
        if (j.size() > maxCount)
            refuse(key + " has " + std::to_string(j.size()) + " bays, at most " + std::to_string(maxCount) + " " +
                   kindName + " bays fit a PC");
        std::vector<BayLayout> out;
        for (size_t i = 0; i < j.size(); ++i) out.push_back(rect(j[i], on, key + "[" + std::to_string(i) + "]"));
        return out;
    }

    PcScreen screen() const {
        const Json& j = field(entry_, "screen", "screen");
        if (!j.is_object()) refuse("screen must be an object");
        PcScreen s;
        s.ID = integer(j, "ID", "screen.ID");
        s.Name = text(j, "Name", "screen.Name");
        s.Type = integer(j, "Type", "screen.Type");
        s.Hres = count(j, "Hres", "screen.Hres");
        s.Vres = count(j, "Vres", "screen.Vres");
        s.refreshRate = count(j, "refreshRate", "screen.refreshRate");
        return s;
    }

private:
    static std::string numberText(float v) { return Json(v).dump(); }

    static bool fitsInt(const Json& j) {
        if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
        const long long v = j.get<long long>();
        return v >= INT_MIN && v <= INT_MAX;
    }

    // Piece i of `pieces`: [x, y, w, h, "#rrggbb"].
    ArtPiece piece(const Json& pieces, size_t i, const Art& art, const std::string& piecesPath) const {
        const Json& j = pieces[i];
        if (!j.is_array() || j.size() != 5 || !j[4].is_string()) {
            const std::string path = piecesPath + "[" + std::to_string(i) + "]";
            refuse(path + " must be [x, y, w, h, \"#rrggbb\"]");
        }
        ArtPiece p;
        if (!readRect(j, art, p.x, p.y, p.w, p.h) || !parseHexColour(j[4].get_ref<const std::string&>(), p.color)) {
            const std::string path = piecesPath + "[" + std::to_string(i) + "]";
            rectOnPicture(j, art, path);
            refuse(path + " has the colour \"" + j[4].get<std::string>() + "\", expected \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return p;
    }

    // The first four elements of `j` as a rectangle on the picture; false when
    // one is no whole number or the rectangle leaves the picture.
    static bool readRect(const Json& j, const Art& on, int& x, int& y, int& w, int& h) {
        int* values[] = {&x, &y, &w, &h};
        for (size_t k = 0; k < 4; ++k) {
            if (!j[k].is_number_integer() || !fitsInt(j[k])) return false;
            *values[k] = static_cast<int>(j[k].get<long long>());
        }
        return isOnPicture({x, y, w, h}, on);
    }

    static bool isOnPicture(const ArtRect& r, const Art& on) {
        return r.x >= 0 && r.y >= 0 && r.w >= 1 && r.h >= 1 && r.w <= on.width - r.x && r.h <= on.height - r.y;
    }

    // The first four elements of `j` as a rectangle that must lie on the picture.
    ArtRect rectOnPicture(const Json& j, const Art& on, const std::string& path) const {
        ArtRect r{integerElement(j, 0, path), integerElement(j, 1, path), integerElement(j, 2, path),
                  integerElement(j, 3, path)};
        requireOnPicture(r, on, path);
        return r;
    }

    void requireOnPicture(const ArtRect& r, const Art& on, const std::string& path) const {
        if (!isOnPicture(r, on))
            refuse(path + " lies outside the " + std::to_string(on.width) + "x" + std::to_string(on.height) +
                   " picture");
    }

    const Json& entry_;
    std::string where_;
};

// The keys every definition has, in the order of the definitions' fields.
template <class Def>
void readCommon(const EntryReader& r, Def& def) {
    def.ID = r.integer("ID");
    def.Name = r.text("Name");
    def.Type = r.integer("Type");
    def.yearAvailable = r.year("yearAvailable");
    def.startingPrice = r.quantity("startingPrice");
    // 0 or less: never drawn (the draw gives such a part no tickets).
    def.rarity = r.integer("rarity");
}

void readEntry(const EntryReader& r, PcCase& c) {
    readCommon(r, c);
    c.offsetOnDesk = r.vec2("offsetOnDesk");
    c.art = r.art("art");
    c.picturePosition = r.vec2("picturePosition");
    c.monitorPivot = r.vec2("monitorPivot");
    c.bays525 = r.bays("bays525", kMax525Bays, "5.25-inch", c.art);
    c.bays525fh = r.bays("bays525fh", kMax525fhBays, "5.25-inch full-height", c.art);
    c.bays35 = r.bays("bays35", kMax35Bays, "3.5-inch", c.art);
}

void readEntry(const EntryReader& r, PcMonitor& m) {
    readCommon(r, m);
    m.screen = r.screen();
    m.art = r.art("art");
    m.glass = r.rectField("glass", m.art);
}

void readEntry(const EntryReader& r, PcDrive& d) {
    readCommon(r, d);
    d.yearDiscontinued = r.year("yearDiscontinued");
    d.art = r.art("art");
}

void readEntry(const EntryReader& r, PcCpu& c) {
    readCommon(r, c);
    c.speed = r.quantity("speed");
    c.cores = r.count("cores");
}

void readEntry(const EntryReader& r, PcRam& m) {
    readCommon(r, m);
    m.amount = r.quantity("amount");
}

void readEntry(const EntryReader& r, PcGpu& g) {
    readCommon(r, g);
    g.memoryAmount = r.quantity("memoryAmount");
}

void readEntry(const EntryReader& r, PcHdd& h) {
    readCommon(r, h);
    h.capacity = r.quantity("capacity");
}

// Reads one array. Cases, monitors and drives are also looked up by index
// (the shop reads their years that way), so their IDs must equal their
// indexes; the other arrays only need IDs that are unique and not negative.
template <class Def>
std::vector<Def> readArray(const Json& root, const std::string& source, const std::string& key, bool denseIds) {
    auto it = root.find(key);
    if (it == root.end()) throw Refusal{source + ": " + key + " is missing"};
    if (!it->is_array()) throw Refusal{source + ": " + key + " must be an array, not " + typeName(*it)};
    std::vector<Def> defs;
    defs.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        EntryReader r(source, key, i, entry);
        if (entry.is_null() || (entry.is_object() && entry.empty())) r.refuse("empty entry");
        if (!entry.is_object()) r.refuse("must be an object, not " + typeName(entry));
        Def def;
        readEntry(r, def);
        if (denseIds && def.ID != static_cast<int>(i))
            r.refuse("ID is " + std::to_string(def.ID) + ", expected " + std::to_string(i));
        if (def.ID < 0) r.refuse("ID is " + std::to_string(def.ID) + ", IDs start at 0 (-1 means no part)");
        for (size_t k = 0; k < defs.size(); ++k)
            if (defs[k].ID == def.ID)
                r.refuse("ID " + std::to_string(def.ID) + " is already used by " + key + "[" + std::to_string(k) + "]");
        defs.push_back(std::move(def));
    }
    return defs;
}

std::unique_ptr<Database> readCatalogue(const Json& root, const std::string& source) {
    if (!root.is_object()) throw Refusal{source + ": the catalogue must be a JSON object, not " + typeName(root)};
    auto db = std::make_unique<Database>();
    db->PcCases = readArray<PcCase>(root, source, "PcCases", true);
    db->PcMonitors = readArray<PcMonitor>(root, source, "PcMonitors", true);
    db->PcDrives = readArray<PcDrive>(root, source, "PcDrives", true);
    db->PcCpus = readArray<PcCpu>(root, source, "PcCpus", false);
    db->PcRams = readArray<PcRam>(root, source, "PcRams", false);
    db->PcGpus = readArray<PcGpu>(root, source, "PcGpus", false);
    db->PcHdds = readArray<PcHdd>(root, source, "PcHdds", false);
    return db;
}

}  // namespace

std::unique_ptr<Database> loadCatalogue(const std::string& jsonText, const std::string& sourceName,
                                        std::string& error) {
    Json root;
    try {
        root = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        error = sourceName + ": not valid JSON at " + positionText(jsonText, e.byte);
        return nullptr;
    } catch (const Json::out_of_range&) {
        // The parser throws this, not a parse error, for a number beyond any double.
        error = sourceName + ": not valid JSON: a number is too large to read";
        return nullptr;
    }
    try {
        auto db = readCatalogue(root, sourceName);
        error.clear();
        return db;
    } catch (const Refusal& r) {
        error = r.message;
    } catch (const std::exception& e) {
        // The checks above should leave nothing for the JSON library to
        // throw; if it does, the file is still refused rather than fatal.
        error = sourceName + ": " + e.what();
    }
    return nullptr;
}

}  // namespace bb
