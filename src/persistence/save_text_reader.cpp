#include "persistence/save_text_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/number_parse.h"

namespace bb {

namespace {

// A record's fields as the walk reads them. Unlike PcData it has no
// defaults, so the array the records are read into is not cleared first (the
// walk sets every field of a record it takes), and it is copied field by
// field: as whole records, both were block operations that cost more than
// reading the record's text.
struct ReadRecord {
    int type, pcCase, pcCpu, pcRam, pcGpu, pcHdd;
    std::array<int, 6> pcDrive525, pcDrive525fh;
    std::array<int, 4> pcDrive35;
    int pcMonitor;

    void copyTo(PcData& d) const {
        d.type = type;
        d.pcCase = pcCase;
        d.pcCpu = pcCpu;
        d.pcRam = pcRam;
        d.pcGpu = pcGpu;
        d.pcHdd = pcHdd;
        d.pcDrive525 = pcDrive525;
        d.pcDrive525fh = pcDrive525fh;
        d.pcDrive35 = pcDrive35;
        d.pcMonitor = pcMonitor;
    }
};

// The records of all lists, one after the other, in an array of a size fixed
// by the text's length.
class ReadRecords {
public:
    // Default-initialised, so not cleared (the web's library has no
    // make_unique_for_overwrite, which does the same).
    explicit ReadRecords(size_t room) : records_(new ReadRecord[room]), room_(room) {}

    // A place for one more record, or null when there is no room left.
    ReadRecord* add() { return count_ < room_ ? &records_[count_++] : nullptr; }
    size_t count() const { return count_; }
    const ReadRecord* begin() const { return records_.get(); }

private:
    std::unique_ptr<ReadRecord[]> records_;
    size_t room_;
    size_t count_ = 0;
};

// "-1,-1,...,-1]": N bays without a drive and the array's closing bracket.
template <size_t N>
constexpr std::array<char, 3 * N> noDrivesText() {
    std::array<char, 3 * N> text{};
    for (size_t i = 0; i < N; ++i) {
        text[3 * i] = '-';
        text[3 * i + 1] = '1';
        text[3 * i + 2] = i + 1 < N ? ',' : ']';
    }
    return text;
}
template <size_t N>
constexpr std::array<char, 3 * N> kNoDrives = noDrivesText<N>();

// Walks the text; every step either matches what saveText writes and returns
// true, or returns false and the walk is over (the steps are chained with &&,
// so nothing after a failed step runs). The character at the walk's place can
// always be read: the place never passes the end, and there the string's
// terminating NUL stands, which no step takes (nor one inside the text: such
// a text stops the walk).
//
// Every number of the written form is followed by punctuation (',', ']' or
// '}') that the walk expects next: a number that goes on (more digits, a
// fraction, an exponent) fails that step, so the number readers need not
// look past their own digits.
class Walk {
public:
    explicit Walk(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool finished() const { return at_ == end_; }

    [[gnu::always_inline]] bool expect(char c) {
        if (*at_ != c) return false;
        ++at_;
        return true;
    }
    // Exactly these characters: punctuation and the quoted keys.
    template <size_t N>
    [[gnu::always_inline]] bool literal(const char (&chars)[N]) {
        return matches<N - 1>(chars);
    }

    // Characters that JSON writes as themselves.
    bool text(std::string& out) {
        if (!expect('"')) return false;
        const char* start = at_;
        for (; at_ < end_ && *at_ != '"'; ++at_) {
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c < 0x20 || c > 0x7e || c == '\\') return false;
        }
        out.assign(start, at_);
        return expect('"');
    }

    // A whole number within 32 bits. "-0", leading zeros, fractions and
    // exponents are left to the general reader.
    [[gnu::always_inline]] bool whole(int& out) {
        const char* p = at_;
        // No part, no drive in a bay, and IDs of one or two digits: nearly
        // every number of a save. Their digits end where the number ends.
        if (p[0] == '-') {
            if (p[1] == '1' && !isDigit(p[2])) {
                out = -1;
                at_ = p + 2;
                return true;
            }
        } else if (isDigit(p[0])) {
            if (!isDigit(p[1])) {
                out = p[0] - '0';
                at_ = p + 1;
                return true;
            }
            if (p[0] != '0' && !isDigit(p[2])) {
                out = (p[0] - '0') * 10 + (p[1] - '0');
                at_ = p + 2;
                return true;
            }
        }
        const char* after = longWhole(p, out);
        if (!after) return false;
        at_ = after;
        return true;
    }

    // Single precision, as the general reader makes it: a fraction from its
    // own text, a whole number through its 64-bit value.
    bool single(float& out) {
        Number n;
        if (!number(n) || (n.integral && n.digits > 18)) return false;
        if (n.integral) {
            out = static_cast<float>(n.negative ? -n.magnitude : n.magnitude);
            return true;
        }
        // Both round correctly, so from_chars gives what strtof gives; but a
        // value beyond a float (how infinity is written) it refuses where
        // strtof makes infinity, as the general reader does.
        const std::from_chars_result r = eng::parseFloating(n.start, n.end, out);
        if (r.ec == std::errc{}) return r.ptr == n.end;
        // Beyond even a double, the general reader refuses the whole text.
        if (!std::isfinite(std::strtod(n.start, nullptr))) return false;
        // The text goes on (the save's text ends in a NUL), but the number's
        // grammar was checked: what strtof takes must be exactly that number.
        char* stop = nullptr;
        out = std::strtof(n.start, &stop);
        return stop == n.end;
    }

    // The array's entries after its opening bracket, and the closing one.
    template <size_t N>
    [[gnu::always_inline]] bool bays(std::array<int, N>& out) {
        return baysFrom<N, 0>(out);
    }

    [[gnu::always_inline]] bool record(ReadRecord& d) {
        return literal("{\"type\":") && whole(d.type) && literal(",\"pcCase\":") && whole(d.pcCase) &&
               literal(",\"pcCpu\":") && whole(d.pcCpu) && literal(",\"pcRam\":") && whole(d.pcRam) &&
               literal(",\"pcGpu\":") && whole(d.pcGpu) && literal(",\"pcHdd\":") && whole(d.pcHdd) &&
               literal(",\"pcDrive525\":[") && bays(d.pcDrive525) && literal(",\"pcDrive525fh\":[") &&
               bays(d.pcDrive525fh) && literal(",\"pcDrive35\":[") && bays(d.pcDrive35) &&
               literal(",\"pcMonitor\":") && whole(d.pcMonitor) && expect('}');
    }

    // The list's records, each added to `out`; `count` is how many there were.
    bool records(ReadRecords& out, size_t& count) {
        // The steps go on a copy of the walk that nothing outside this
        // function can see, so the compiler keeps its place in a register:
        // kept in the walk itself, every step stored it and the next one
        // waited to load it back (a load of a full game took a sixth longer).
        Walk copy = *this;
        const size_t first = out.count();
        if (!copy.recordsOnCopy(out)) return false;
        count = out.count() - first;
        at_ = copy.at_;
        return true;
    }

    // A list of whole numbers, room made for the `expected` count at once.
    bool wholes(std::vector<int>& out, size_t expected) {
        if (!expect('[')) return false;
        out.reserve(expected);
        if (expect(']')) return true;
        do
            if (!whole(out.emplace_back())) return false;
        while (expect(','));
        return expect(']');
    }

private:
    [[gnu::always_inline]] bool recordsOnCopy(ReadRecords& out) {
        if (!expect('[')) return false;
        if (expect(']')) return true;
        do {
            ReadRecord* next = out.add();
            if (!next || !record(*next)) return false;
        } while (expect(','));
        return expect(']');
    }

    // Entries i on, after the opening bracket or entry i - 1. The bays that
    // hold drives come first, so the rest without a drive (every bay, in
    // most arrays) is matched whole rather than entry by entry.
    template <size_t N, size_t i>
    [[gnu::always_inline]] bool baysFrom(std::array<int, N>& out) {
        if constexpr (i == N) {
            return expect(']');
        } else {
            // ",-1,...,-1]" from entry i on, or the whole array for the first.
            constexpr size_t from = i == 0 ? 0 : 3 * i - 1;
            if (matches<3 * N - from>(kNoDrives<N>.data() + from)) {
                std::fill(out.begin() + i, out.end(), -1);
                return true;
            }
            return (i == 0 || expect(',')) && whole(out[i]) && baysFrom<N, i + 1>(out);
        }
    }
    // The next n characters are these, known when compiled (the steps are
    // inlined for this: the compiler then compares them as a few words
    // against constants instead of calling memcmp for every key); the walk
    // goes past them.
    template <size_t n>
    [[gnu::always_inline]] bool matches(const char* chars) {
        if (size_t(end_ - at_) < n || !sameBytes<n>(at_, chars)) return false;
        at_ += n;
        return true;
    }
    // Whole words of eight characters, the last one overlapping the one
    // before when n is no multiple of eight; shorter texts in four and by one.
    template <size_t n>
    [[gnu::always_inline]] static bool sameBytes(const char* a, const char* b) {
        if constexpr (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (word<uint64_t>(a + i) != word<uint64_t>(b + i)) return false;
            return word<uint64_t>(a + n - 8) == word<uint64_t>(b + n - 8);
        } else if constexpr (n >= 4) {
            return word<uint32_t>(a) == word<uint32_t>(b) && word<uint32_t>(a + n - 4) == word<uint32_t>(b + n - 4);
        } else {
            return std::memcmp(a, b, n) == 0;
        }
    }
    template <class Word>
    [[gnu::always_inline]] static Word word(const char* p) {
        Word w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    // "2147483648" has ten: one more cannot be a whole number of 32 bits.
    static constexpr long kMostWholeDigits = 10;
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    bool digit() const { return at_ < end_ && isDigit(*at_); }
    bool digits() {
        if (!digit()) return false;
        while (digit()) ++at_;
        return true;
    }

    // Any whole number of the form at `p`, to its last digit; the place after
    // it, or null when it is not one.
    static const char* longWhole(const char* p, int& out) {
        const bool negative = *p == '-';
        if (negative) ++p;
        const char* first = p;
        // Wraps on a long run of digits, which is refused below anyway.
        unsigned long long magnitude = 0;
        for (; isDigit(*p); ++p) magnitude = magnitude * 10 + unsigned(*p - '0');
        const long count = p - first;
        const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
        if (count == 0 || count > kMostWholeDigits || (*first == '0' && count > 1) || magnitude > limit ||
            (negative && magnitude == 0))
            return nullptr;
        out = negative ? int(-static_cast<long long>(magnitude)) : int(magnitude);
        return p;
    }

    // A number by JSON's grammar: its text, and for a whole one (no fraction,
    // no exponent) its sign and the value of its first 18 digits.
    struct Number {
        const char* start = nullptr;
        const char* end = nullptr;
        bool integral = true;
        bool negative = false;
        int digits = 0;
        long long magnitude = 0;
    };
    bool number(Number& n) {
        n.start = at_;
        if (*at_ == '-') {
            n.negative = true;
            ++at_;
        }
        if (*at_ == '0') {
            ++at_;
            n.digits = 1;
        } else {
            if (!digit()) return false;
            for (; digit(); ++at_)
                if (++n.digits <= 18) n.magnitude = n.magnitude * 10 + (*at_ - '0');
        }
        if (*at_ == '.') {
            n.integral = false;
            ++at_;
            if (!digits()) return false;
        }
        if (*at_ == 'e' || *at_ == 'E') {
            n.integral = false;
            ++at_;
            if (*at_ == '+' || *at_ == '-') ++at_;
            if (!digits()) return false;
        }
        n.end = at_;
        return true;
    }

    const char* at_;
    const char* end_;
};

// The shortest text a record can have, with one-digit IDs: a list's records
// cannot be more than the text has room for.
constexpr size_t kShortestRecordText = 150;

// The list takes the records read (a record also held elsewhere, such as one
// the online shop lists, is left to its holder).
void refill(PcDataPtr& record, const ReadRecord& read) { read.copyTo(ownRecord(record)); }

void refill(PcDataList& list, const ReadRecord* records, size_t count) {
    list.resize(count);
    for (size_t i = 0; i < count; ++i) refill(list[i], records[i]);
}

}  // namespace

bool readWrittenSaveText(const std::string& text, SaveScript& save) {
    // Read into fields of its own, so that a text that is not in the form
    // leaves the record as it was. The records of all lists are read one
    // after the other into one array, and the lists take them afterwards.
    struct {
        std::string saveName;
        int difficulty = 0;
        float money = 0, billsToPay = 0;
        int year = 0, month = 0, week = 0;
        float yearTemp = 0;
        size_t desk = 0, shed = 0, dumpster = 0, counter = 0, parcels = 0;
        ReadRecord benchmark;
        std::vector<int> times;
        int sbm = 0;
        std::string created;
    } read;
    ReadRecords records(text.size() / kShortestRecordText + 1);
    Walk w(text);
    const bool written =
        w.literal("{\"saveName\":") && w.text(read.saveName) && w.literal(",\"difficulty\":") &&
        w.whole(read.difficulty) && w.literal(",\"money\":") && w.single(read.money) &&
        w.literal(",\"billsToPay\":") && w.single(read.billsToPay) && w.literal(",\"year\":") &&
        w.whole(read.year) && w.literal(",\"month\":") && w.whole(read.month) && w.literal(",\"week\":") &&
        w.whole(read.week) && w.literal(",\"yearTemp\":") && w.single(read.yearTemp) &&
        w.literal(",\"deskPcData\":") && w.records(records, read.desk) && w.literal(",\"shedPcData\":") &&
        w.records(records, read.shed) && w.literal(",\"dumpsterPcData\":") &&
        w.records(records, read.dumpster) && w.literal(",\"pcShopCounterPcData\":") &&
        w.records(records, read.counter) && w.literal(",\"benchmarkEventPcData\":") &&
        w.record(read.benchmark) && w.literal(",\"packagesPcData\":") && w.records(records, read.parcels) &&
        w.literal(",\"packageDeliveryTime\":") && w.wholes(read.times, read.parcels) && w.literal(",\"sbm\":") &&
        w.whole(read.sbm) && (w.expect('}') || (w.literal(",\"created\":") && w.text(read.created) && w.expect('}'))) &&
        w.finished();
    if (!written) return false;

    save.saveName = std::move(read.saveName);
    save.difficulty = read.difficulty;
    save.money = read.money;
    save.billsToPay = read.billsToPay;
    save.year = read.year;
    save.month = read.month;
    save.week = read.week;
    save.yearTemp = read.yearTemp;
    const ReadRecord* next = records.begin();
    for (auto [list, count] : {std::pair{&save.deskPcData, read.desk}, std::pair{&save.shedPcData, read.shed},
                               std::pair{&save.dumpsterPcData, read.dumpster},
                               std::pair{&save.pcShopCounterPcData, read.counter},
                               std::pair{save.packagesPcData.get(), read.parcels}}) {
        refill(*list, next, count);
        next += count;
    }
    refill(save.benchmarkEventPcData, read.benchmark);
    *save.packageDeliveryTime = std::move(read.times);
    save.sbm = read.sbm;
    save.created = std::move(read.created);
    return true;
}

}  // namespace bb
