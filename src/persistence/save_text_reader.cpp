#include "persistence/save_text_reader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

namespace {

// Walks the text; every step either matches what saveText writes or stops
// the walk for good. The character at the walk's place can always be read:
// the place never passes the end, and there the string's terminating NUL
// stands, which no step takes (nor one inside the text: such a text stops
// the walk).
class Walk {
public:
    explicit Walk(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool ok() const { return ok_; }
    bool finished() const { return ok_ && at_ == end_; }

    void expect(char c) {
        if (ok_ && *at_ == c)
            ++at_;
        else
            ok_ = false;
    }
    // Exactly these characters: punctuation and the quoted keys.
    template <size_t N>
    void literal(const char (&chars)[N]) {
        constexpr size_t n = N - 1;
        if (ok_ && size_t(end_ - at_) >= n && std::memcmp(at_, chars, n) == 0)
            at_ += n;
        else
            ok_ = false;
    }

    // Characters that JSON writes as themselves.
    void text(std::string& out) {
        expect('"');
        const char* start = at_;
        while (ok_ && at_ < end_ && *at_ != '"') {
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c < 0x20 || c > 0x7e || c == '\\') ok_ = false;
            ++at_;
        }
        if (ok_) out.assign(start, at_);
        expect('"');
    }

    // A whole number within 32 bits. "-0", leading zeros, fractions and
    // exponents are left to the general reader. Read at once rather than
    // through number(): a save is mostly short whole numbers.
    void whole(int& out) {
        if (!ok_) return;
        const char* p = at_;
        // No part, no drive in a bay: the commonest number of a save.
        if (p[0] == '-' && p[1] == '1' && !continuesNumber(p[2])) {
            out = -1;
            at_ = p + 2;
            return;
        }
        const bool negative = *p == '-';
        if (negative) ++p;
        const char* first = p;
        // Wraps on a long run of digits, which is refused below anyway.
        unsigned long long magnitude = 0;
        for (; isDigit(*p); ++p) magnitude = magnitude * 10 + unsigned(*p - '0');
        const long digits = p - first;
        const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
        if (digits == 0 || digits > kMostWholeDigits || (*first == '0' && digits > 1) || continuesNumber(*p) ||
            magnitude > limit || (negative && magnitude == 0)) {
            ok_ = false;
            return;
        }
        out = negative ? int(-static_cast<long long>(magnitude)) : int(magnitude);
        at_ = p;
    }

    // Single precision, as the general reader makes it: a fraction from its
    // own text, a whole number through its 64-bit value.
    void single(float& out) {
        const Number n = number();
        if (!ok_ || (n.integral && n.digits > 18)) {
            ok_ = false;
            return;
        }
        if (n.integral) {
            out = static_cast<float>(n.negative ? -n.magnitude : n.magnitude);
            return;
        }
        // The text goes on (the save's text ends in a NUL), but the number's
        // grammar was checked: what strtof takes must be exactly that number.
        char* stop = nullptr;
        out = std::strtof(n.start, &stop);
        if (stop != n.end) ok_ = false;
    }

    // The array's entries after its opening bracket, and the closing one.
    template <size_t N>
    void bays(std::array<int, N>& out) {
        // No drive in any bay, the commonest array by far, is matched whole.
        static constexpr std::array<char, 3 * N> kNoDrives = noDrivesText<N>();
        if (ok_ && size_t(end_ - at_) >= kNoDrives.size() &&
            std::memcmp(at_, kNoDrives.data(), kNoDrives.size()) == 0) {
            out.fill(-1);
            at_ += kNoDrives.size();
            return;
        }
        for (size_t i = 0; i < N && ok_; ++i) {
            if (i > 0) expect(',');
            whole(out[i]);
        }
        expect(']');
    }

    void record(PcData& d) {
        literal("{\"type\":");
        whole(d.type);
        literal(",\"pcCase\":");
        whole(d.pcCase);
        literal(",\"pcCpu\":");
        whole(d.pcCpu);
        literal(",\"pcRam\":");
        whole(d.pcRam);
        literal(",\"pcGpu\":");
        whole(d.pcGpu);
        literal(",\"pcHdd\":");
        whole(d.pcHdd);
        literal(",\"pcDrive525\":[");
        bays(d.pcDrive525);
        literal(",\"pcDrive525fh\":[");
        bays(d.pcDrive525fh);
        literal(",\"pcDrive35\":[");
        bays(d.pcDrive35);
        literal(",\"pcMonitor\":");
        whole(d.pcMonitor);
        expect('}');
    }

    // The list's records, each added to `out`; returns how many there were.
    size_t records(std::vector<PcData>& out) {
        const size_t first = out.size();
        expect('[');
        if (ok_ && at_ < end_ && *at_ == ']') {
            ++at_;
            return 0;
        }
        while (ok_) {
            record(out.emplace_back());
            if (ok_ && at_ < end_ && *at_ == ',') {
                ++at_;
                continue;
            }
            expect(']');
            break;
        }
        return out.size() - first;
    }

    void wholes(std::vector<int>& out) {
        expect('[');
        if (ok_ && at_ < end_ && *at_ == ']') {
            ++at_;
            return;
        }
        while (ok_) {
            int v = 0;
            whole(v);
            out.push_back(v);
            if (ok_ && at_ < end_ && *at_ == ',') {
                ++at_;
                continue;
            }
            expect(']');
            return;
        }
    }

private:
    // "-1,-1,...,-1]": N bays without a drive and the array's closing bracket.
    template <size_t N>
    static constexpr std::array<char, 3 * N> noDrivesText() {
        std::array<char, 3 * N> text{};
        for (size_t i = 0; i < N; ++i) {
            text[3 * i] = '-';
            text[3 * i + 1] = '1';
            text[3 * i + 2] = i + 1 < N ? ',' : ']';
        }
        return text;
    }
    // "2147483648" has ten: one more cannot be a whole number of 32 bits.
    static constexpr long kMostWholeDigits = 10;
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // After a whole number's digits: what makes it a longer or other number.
    static bool continuesNumber(char c) { return isDigit(c) || c == '.' || c == 'e' || c == 'E'; }
    bool digit() const { return at_ < end_ && isDigit(*at_); }
    void digits() {
        if (!digit()) ok_ = false;
        while (ok_ && digit()) ++at_;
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
    Number number() {
        Number n;
        n.start = at_;
        if (at_ < end_ && *at_ == '-') {
            n.negative = true;
            ++at_;
        }
        if (at_ < end_ && *at_ == '0') {
            ++at_;
            n.digits = 1;
        } else {
            if (!digit()) ok_ = false;
            for (; ok_ && digit(); ++at_)
                if (++n.digits <= 18) n.magnitude = n.magnitude * 10 + (*at_ - '0');
        }
        if (ok_ && at_ < end_ && *at_ == '.') {
            n.integral = false;
            ++at_;
            digits();
        }
        if (ok_ && at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            n.integral = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            digits();
        }
        n.end = at_;
        return n;
    }

    const char* at_;
    const char* end_;
    bool ok_ = true;
};

// The shortest text a record can have, with one-digit IDs: a list's records
// cannot be more than the text has room for.
constexpr size_t kShortestRecordText = 150;

// The list takes the records read; a record no one else holds is written
// over rather than freed and made anew (a record also held elsewhere, such as
// one the online shop lists, is left to its holder and replaced).
void refill(PcDataList& list, const PcData* records, size_t count) {
    list.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (list[i] && list[i].use_count() == 1)
            *list[i] = records[i];
        else
            list[i] = std::make_shared<PcData>(records[i]);
    }
}

void refill(PcDataPtr& record, const PcData& read) {
    if (record && record.use_count() == 1)
        *record = read;
    else
        record = std::make_shared<PcData>(read);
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
        std::vector<PcData> records;
        size_t desk = 0, shed = 0, dumpster = 0, counter = 0, parcels = 0;
        PcData benchmark;
        std::vector<int> times;
        int sbm = 0;
    } read;
    read.records.reserve(text.size() / kShortestRecordText + 1);
    Walk w(text);
    w.literal("{\"saveName\":");
    w.text(read.saveName);
    w.literal(",\"difficulty\":");
    w.whole(read.difficulty);
    w.literal(",\"money\":");
    w.single(read.money);
    w.literal(",\"billsToPay\":");
    w.single(read.billsToPay);
    w.literal(",\"year\":");
    w.whole(read.year);
    w.literal(",\"month\":");
    w.whole(read.month);
    w.literal(",\"week\":");
    w.whole(read.week);
    w.literal(",\"yearTemp\":");
    w.single(read.yearTemp);
    w.literal(",\"deskPcData\":");
    read.desk = w.records(read.records);
    w.literal(",\"shedPcData\":");
    read.shed = w.records(read.records);
    w.literal(",\"dumpsterPcData\":");
    read.dumpster = w.records(read.records);
    w.literal(",\"pcShopCounterPcData\":");
    read.counter = w.records(read.records);
    w.literal(",\"benchmarkEventPcData\":");
    w.record(read.benchmark);
    w.literal(",\"packagesPcData\":");
    read.parcels = w.records(read.records);
    w.literal(",\"packageDeliveryTime\":");
    w.wholes(read.times);
    w.literal(",\"sbm\":");
    w.whole(read.sbm);
    w.expect('}');
    if (!w.finished()) return false;

    save.saveName = std::move(read.saveName);
    save.difficulty = read.difficulty;
    save.money = read.money;
    save.billsToPay = read.billsToPay;
    save.year = read.year;
    save.month = read.month;
    save.week = read.week;
    save.yearTemp = read.yearTemp;
    const PcData* next = read.records.data();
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
    return true;
}

}  // namespace bb
