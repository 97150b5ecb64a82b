/*
 * Converts a progress record to JSON and back. Writing builds one object under the same keys that
 * reading looks up, so a field added to one side needs the other. Reading goes from the outer
 * object down through small typed helpers; a value of the wrong kind throws BadKey, and
 * readProgress turns that into false and a reason. Absent keys keep the defaults of a new record,
 * so a file with fewer keys still loads.
 */
#include "progress/progress_record.h"

#include <stdexcept>

#include "platform/json_reading.h"

namespace bb {

namespace {

// A key of the wrong kind makes the whole record unreadable, naming the key.
struct BadKey : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These words stay out of the file, which keeps a month's sums by position, but their order must
// follow the enum.
const char* const kSourceNames[kMoneySourceCount] = {"Dumpster sales", "Shop sales", "Shop buys", "Online shop",
                                                     "Prizes",         "Bills",      "Gamble",    "Other"};
// A file written before the counter's sales were split by origin holds seven
// sums a month, its first the whole counter's sales: of unknown origin, they
// are shop sales; the other six are the last six sources, in order.
constexpr size_t kSumsBeforeTheSplit = 7;
// The file's names of the item origins and places, in their enums' order.
const char* const kOriginKeys[kItemOriginCount] = {"unknown", "dumpster", "shop", "parcel", "gift"};
// The words of the origins and places are both written and looked up on reading, so changing one
// makes files that hold the old word unreadable.
const char* const kPlaceKeys[kItemPlaceCount] = {"desk", "shed", "dumpster", "counter", "hall"};
const char* const kKindNames[kPartKindCount] = {"Cases", "CPUs", "GPUs", "RAM", "Hard disks", "Drives", "Monitors"};
// The file's keys of the held parts, in PartKind's order.
const char* const kKindKeys[kPartKindCount] = {"case", "cpu", "gpu", "ram", "hdd", "drive", "monitor"};

const ProgressJson* member(const ProgressJson& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

template <class T>
T readAs(const ProgressJson& j, const std::string& key) {
    // The kind is tested before get, because the library would convert some kinds silently, such
    // as 2.7 into the whole number 2. Bool has to come before the integral branch, since it is an
    // integral type too.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw BadKey(key + " is not true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw BadKey(key + " is not a text");
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) throw BadKey(key + " is not a whole number");
    } else {
        if (!j.is_number()) throw BadKey(key + " is not a number");
    }
    return j.get<T>();
}

template <class T>
void readField(const ProgressJson& j, const char* key, T& field) {
    // Just a missing key leaves the field as it was; a key holding null is present and is refused
    // as the wrong kind.
    if (const ProgressJson* m = member(j, key)) field = readAs<T>(*m, key);
}

const ProgressJson& arrayAt(const ProgressJson& j, const std::string& key) {
    if (!j.is_array()) throw BadKey(key + " is not a list");
    return j;
}

// `named` is how a wrong entry is told: the key with the object it lies in.
template <class T>
void readSet(const ProgressJson& j, const char* key, std::set<T>& field, const std::string& named = {}) {
    const ProgressJson* m = member(j, key);
    if (!m) return;
    // Inside held the bare key would be "cpu"; the longer name makes the reason read "held.cpu is
    // not a whole number".
    const std::string told = named.empty() ? key : named;
    for (const ProgressJson& e : arrayAt(*m, told)) field.insert(readAs<T>(e, told));
}

ProgressJson monthJson(const LedgerMonth& m) {
    ProgressJson sums = ProgressJson::array();
    // The sums go in by position without names, so reordering MoneySource changes what existing
    // files mean, and adding a source makes their lists too short to be read.
    for (double s : m.sums) sums.push_back(s);
    return {{"year", m.year}, {"month", m.month}, {"sums", sums}};
}

LedgerMonth readMonth(const ProgressJson& j) {
    if (!j.is_object()) throw BadKey("months holds an entry that is not a month");
    LedgerMonth m;
    readField(j, "year", m.year);
    readField(j, "month", m.month);
    if (const ProgressJson* sums = member(j, "sums")) {
        const ProgressJson& list = arrayAt(*sums, "months.sums");
        if (list.size() == kSumsBeforeTheSplit) {
            m.sums[size_t(MoneySource::ShopSales)] = readAs<double>(list[0], "months.sums");
            // Shifted by one to make room for the split: old entry 1 goes to ShopBuys at 2 and old
            // entry 6 to Other at 7, while DumpsterSales stays 0.
            for (size_t i = 1; i < list.size(); ++i) m.sums[i + 1] = readAs<double>(list[i], "months.sums");
        } else if (list.size() == m.sums.size()) {
            for (size_t i = 0; i < m.sums.size(); ++i) m.sums[i] = readAs<double>(list[i], "months.sums");
        } else {
            throw BadKey("months.sums has not one sum per source");
        }
    }
    return m;
}

template <size_t N>
int keyIndex(const ProgressJson& j, const char* const (&keys)[N], const std::string& named) {
    const std::string key = readAs<std::string>(j, named);
    for (size_t i = 0; i < N; ++i)
        if (key == keys[i]) return int(i);
    // For "origins.place" the part after the dot completes the reason: "origins.place names no
    // place".
    throw BadKey(named + " names no " + named.substr(named.find('.') + 1));
}

ProgressJson originJson(const PlacedOrigin& o) {
    ProgressJson j = {{"place", kPlaceKeys[int(o.place)]},
                      {"at", o.at},
                      {"monitor", o.monitor},
                      {"origin", kOriginKeys[int(o.origin)]}};
    // An item without a dated buy leaves both keys out, and reading gives it back the defaults -1
    // and 0.
    if (o.boughtWeek >= 0) {
        j["boughtWeek"] = o.boughtWeek;
        j["price"] = o.price;
    }
    return j;
}

PlacedOrigin readOrigin(const ProgressJson& j) {
    if (!j.is_object()) throw BadKey("origins holds an entry that is not an item");
    PlacedOrigin o;
    // The cast stays within the enum because keyIndex returns a position in the key list or
    // throws.
    if (const ProgressJson* place = member(j, "place")) o.place = ItemPlace(keyIndex(*place, kPlaceKeys, "origins.place"));
    if (const ProgressJson* origin = member(j, "origin"))
        o.origin = ItemOrigin(keyIndex(*origin, kOriginKeys, "origins.origin"));
    readField(j, "at", o.at);
    readField(j, "monitor", o.monitor);
    readField(j, "boughtWeek", o.boughtWeek);
    readField(j, "price", o.price);
    return o;
}

void readRecord(const ProgressJson& j, ProgressRecord& r) {
    if (!j.is_object()) throw BadKey("the text is not an object");
    // The record passed in must be a new one: sets are added to and lists appended to, so reading
    // into a used record would mix the two.
    readSet(j, "stepsDone", r.stepsDone);
    readField(j, "stepsPutAway", r.stepsPutAway);
    readSet(j, "goalsReached", r.goalsReached);
    if (const ProgressJson* held = member(j, "held")) {
        if (!held->is_object()) throw BadKey("held is not an object");
        for (int k = 0; k < kPartKindCount; ++k) readSet(*held, kKindKeys[k], r.held[size_t(k)], std::string("held.") + kKindKeys[k]);
    }
    if (const ProgressJson* weekly = member(j, "weeklyMoney"))
        for (const ProgressJson& e : arrayAt(*weekly, "weeklyMoney")) r.weeklyMoney.push_back(readAs<double>(e, "weeklyMoney"));
    if (const ProgressJson* months = member(j, "months"))
        for (const ProgressJson& e : arrayAt(*months, "months")) r.months.push_back(readMonth(e));
    readField(j, "mostMoney", r.mostMoney);
    readSet(j, "eventKindsWon", r.eventKindsWon);
    readField(j, "eventsWon", r.eventsWon);
    readField(j, "fastestBuild", r.fastestBuild);
    readField(j, "monthsWithoutReminder", r.monthsWithoutReminder);
    readField(j, "longestWithoutReminder", r.longestWithoutReminder);
    readField(j, "gambleAsked", r.gambleAsked);
    readSet(j, "achievementsTold", r.achievementsTold);
    if (const ProgressJson* origins = member(j, "origins"))
        for (const ProgressJson& e : arrayAt(*origins, "origins")) r.origins.push_back(readOrigin(e));
}

}  // namespace

const char* moneySourceName(MoneySource source) { return kSourceNames[int(source)]; }
const char* partKindName(PartKind kind) { return kKindNames[int(kind)]; }

ProgressJson progressJson(const ProgressRecord& r) {
    ProgressJson held = ProgressJson::object();
    for (int k = 0; k < kPartKindCount; ++k) held[kKindKeys[k]] = r.held[size_t(k)];
    ProgressJson months = ProgressJson::array();
    for (const LedgerMonth& m : r.months) months.push_back(monthJson(m));
    ProgressJson origins = ProgressJson::array();
    for (const PlacedOrigin& o : r.origins) origins.push_back(originJson(o));
    // Each inner pair starts with a text, which makes the library build an object; one entry not
    // in that form would turn the whole into a list. The ordered JSON type keeps the keys in the
    // order written here.
    return {{"stepsDone", r.stepsDone},
            {"stepsPutAway", r.stepsPutAway},
            {"goalsReached", r.goalsReached},
            {"held", held},
            {"weeklyMoney", r.weeklyMoney},
            {"months", months},
            {"mostMoney", r.mostMoney},
            {"eventKindsWon", r.eventKindsWon},
            {"eventsWon", r.eventsWon},
            {"fastestBuild", r.fastestBuild},
            {"monthsWithoutReminder", r.monthsWithoutReminder},
            {"longestWithoutReminder", r.longestWithoutReminder},
            {"gambleAsked", r.gambleAsked},
            {"achievementsTold", r.achievementsTold},
            {"origins", origins}};
}

bool readProgress(const std::string& text, ProgressRecord& record, std::string& why) {
    const eng::JsonReadingOf<ProgressJson> reading = eng::readPreciseJson(text);
    if (!reading.ok()) {
        why = reading.error;
        return false;
    }
    const ProgressJson& j = reading.document;
    // Reading fills a record of its own, so a failure halfway leaves the caller's record as it
    // was, and on success nothing of its earlier content remains.
    ProgressRecord read;
    try {
        readRecord(j, read);
    } catch (const BadKey& e) {
        why = e.what();
        return false;
    }
    record = std::move(read);
    return true;
}

}  // namespace bb
