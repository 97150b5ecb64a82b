#include "persistence/save_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>

#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/item_record.h"
#include "pcmodel/pc_manager.h"
#include "platform/json_reading.h"
#include "persistence/save_names.h"
#include "persistence/save_text_reader.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

// ---- writing ----

constexpr const char* kPositiveInfinityText = "3.5e+38";
constexpr const char* kNegativeInfinityText = "-3.5e+38";

std::string jsonText(const eng::Json& value) {
    // A name with broken UTF-8 is written with replacement characters rather
    // than failing the whole save.
    return value.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

std::string floatText(float value) {
    if (std::isinf(value)) return value > 0 ? kPositiveInfinityText : kNegativeInfinityText;
    // No rule makes a NaN; written as null it would make the whole file unreadable.
    if (std::isnan(value)) return "0.0";
    return jsonText(eng::Json(value));
}

// A record as its JSON object writes it (pcDataJson), written straight out:
// a save has dozens of records, and building each object first cost most of
// the save's time. The record's text is put together in a buffer of the
// longest text a record can have and added to the save's text in one go.
constexpr std::string_view kRecordKeys[] = {"{\"type\":",         ",\"pcCase\":",     ",\"pcCpu\":",
                                            ",\"pcRam\":",         ",\"pcGpu\":",      ",\"pcHdd\":",
                                            ",\"pcDrive525\":[",   ",\"pcDrive525fh\":[",
                                            ",\"pcDrive35\":[",    ",\"pcMonitor\":"};
// "-2147483648"
constexpr size_t kLongestWholeNumber = 11;
// Seven IDs and the three bay arrays.
constexpr size_t kRecordNumbers = 7 + std::tuple_size_v<decltype(PcData::pcDrive525)> +
                                  std::tuple_size_v<decltype(PcData::pcDrive525fh)> +
                                  std::tuple_size_v<decltype(PcData::pcDrive35)>;

constexpr size_t longestRecordText() {
    size_t n = 0;
    for (std::string_view key : kRecordKeys) n += key.size();
    // Every number followed by a comma or a bracket, then the closing brace.
    return n + kRecordNumbers * (kLongestWholeNumber + 1) + 1;
}

void appendRecordText(std::string& out, const PcData& d) {
    char text[longestRecordText()];
    char* at = text;
    auto put = [&at](std::string_view part) { at = std::copy(part.begin(), part.end(), at); };
    // Most bays are empty: their -1 is the most written number by far.
    auto number = [&at](int value) {
        if (value == -1)
            at = std::copy_n("-1", 2, at);
        else
            at = std::to_chars(at, at + kLongestWholeNumber, value).ptr;
    };
    auto ids = [&](const auto& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) *at++ = ',';
            number(values[i]);
        }
        *at++ = ']';
    };
    const int first[] = {d.type, d.pcCase, d.pcCpu, d.pcRam, d.pcGpu, d.pcHdd};
    for (size_t i = 0; i < std::size(first); ++i) {
        put(kRecordKeys[i]);
        number(first[i]);
    }
    put(kRecordKeys[6]);
    ids(d.pcDrive525);
    put(kRecordKeys[7]);
    ids(d.pcDrive525fh);
    put(kRecordKeys[8]);
    ids(d.pcDrive35);
    put(kRecordKeys[9]);
    number(d.pcMonitor);
    *at++ = '}';
    out.append(text, at);
}

void appendRecords(std::string& out, const PcDataList& records) {
    PcData empty;
    empty.type = -1;
    out += '[';
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) out += ',';
        appendRecordText(out, records[i] ? *records[i] : empty);
    }
    out += ']';
}

void appendIntegers(std::string& out, const std::vector<int>& values) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(values[i]);
    }
    out += ']';
}

// ---- reading ----

constexpr int kMonthsInYear = 12;
constexpr int kWeeksInMonth = 4;
// A parcel's weeks count down every week and on below 0 while it waits: as
// far from the end of int as the years are.
constexpr int kLongestParcelWait = 1'000'000;

// A key of the wrong type makes the whole text no save; the message names it.
struct WrongType {
    std::string message;
};

// JSON does not tell 2001 from 2001.0, and another writer may give a whole
// number a point. Floats are read as single precision, which holds every
// whole number exactly only up to 2^24: beyond that 16777217.0 would read as
// 16777216, so such a float is no whole number of the file's.
constexpr float kLargestExactWholeFloat = 16777216.0f;

bool isExactWholeFloat(float x) {
    return std::isfinite(x) && std::trunc(x) == x && std::fabs(x) <= kLargestExactWholeFloat;
}

int readInt(const eng::Json& v, const std::string& where) {
    if (v.is_number_float()) {
        if (isExactWholeFloat(v.get<float>())) return int(v.get<float>());
    } else if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) return int(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) return int(n);
    }
    throw WrongType{where + " is not a whole number within the 32-bit range"};
}

float readFloat(const eng::Json& v, const std::string& where) {
    if (!v.is_number()) throw WrongType{where + " is not a number"};
    return v.get<float>();
}

std::string readString(const eng::Json& v, const std::string& where) {
    if (!v.is_string()) throw WrongType{where + " is not a text"};
    return v.get<std::string>();
}

const eng::Json& readArray(const eng::Json& v, const std::string& where) {
    if (!v.is_array()) throw WrongType{where + " is not an array"};
    return v;
}

// Entries beyond the record's bays are dropped (a drive among them is left
// out), missing ones are no bay.
template <size_t N>
void readBays(const eng::Json& v, const std::string& where, std::array<int, N>& bays, SaveReadResult& result) {
    const eng::Json& entries = readArray(v, where);
    if (entries.size() != N)
        result.notes.push_back(where + " has " + std::to_string(entries.size()) + " entries instead of " +
                               std::to_string(N));
    bays.fill(-1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int id = readInt(entries[i], where + "[" + std::to_string(i) + "]");
        if (i < N) bays[i] = id;
        else if (id != -1) ++result.leftOutDrives;
    }
}

// A record read from a file starts with nothing in it: a drive entry of 0
// would be a real drive.
PcData readPcData(const eng::Json& v, const std::string& where, SaveReadResult& result) {
    if (!v.is_object()) throw WrongType{where + " is not a PC record"};
    PcData d;
    d.pcDrive525.fill(-1);
    d.pcDrive525fh.fill(-1);
    d.pcDrive35.fill(-1);
    const std::pair<const char*, int PcData::*> ids[] = {{"type", &PcData::type},     {"pcCase", &PcData::pcCase},
                                                         {"pcCpu", &PcData::pcCpu},   {"pcRam", &PcData::pcRam},
                                                         {"pcGpu", &PcData::pcGpu},   {"pcHdd", &PcData::pcHdd},
                                                         {"pcMonitor", &PcData::pcMonitor}};
    for (const auto& [key, field] : ids)
        if (v.contains(key)) d.*field = readInt(v[key], where + "." + key);
    if (v.contains("pcDrive525")) readBays(v["pcDrive525"], where + ".pcDrive525", d.pcDrive525, result);
    if (v.contains("pcDrive525fh")) readBays(v["pcDrive525fh"], where + ".pcDrive525fh", d.pcDrive525fh, result);
    if (v.contains("pcDrive35")) readBays(v["pcDrive35"], where + ".pcDrive35", d.pcDrive35, result);
    return d;
}

PcDataList readRecords(const eng::Json& v, const std::string& where, SaveReadResult& result) {
    PcDataList list;
    const eng::Json& entries = readArray(v, where);
    for (size_t i = 0; i < entries.size(); ++i)
        list.push_back(std::make_shared<PcData>(readPcData(entries[i], where + "[" + std::to_string(i) + "]", result)));
    return list;
}

std::vector<int> readIntegers(const eng::Json& v, const std::string& where) {
    std::vector<int> values;
    const eng::Json& entries = readArray(v, where);
    for (size_t i = 0; i < entries.size(); ++i) values.push_back(readInt(entries[i], where + "[" + std::to_string(i) + "]"));
    return values;
}

void readFields(const eng::Json& doc, SaveScript& s, SaveReadResult& result) {
    if (!doc.is_object()) throw WrongType{"the text is not a JSON object"};
    auto has = [&](const char* key) { return doc.contains(key); };
    if (has("saveName")) s.saveName = readString(doc["saveName"], "saveName");
    if (has("difficulty")) s.difficulty = readInt(doc["difficulty"], "difficulty");
    if (has("money")) s.money = readFloat(doc["money"], "money");
    if (has("billsToPay")) s.billsToPay = readFloat(doc["billsToPay"], "billsToPay");
    if (has("year")) s.year = readInt(doc["year"], "year");
    if (has("month")) s.month = readInt(doc["month"], "month");
    if (has("week")) s.week = readInt(doc["week"], "week");
    if (has("yearTemp")) s.yearTemp = readFloat(doc["yearTemp"], "yearTemp");
    const std::pair<const char*, PcDataList SaveScript::*> places[] = {
        {"deskPcData", &SaveScript::deskPcData},
        {"shedPcData", &SaveScript::shedPcData},
        {"dumpsterPcData", &SaveScript::dumpsterPcData},
        {"pcShopCounterPcData", &SaveScript::pcShopCounterPcData}};
    for (const auto& [key, field] : places)
        if (has(key)) s.*field = readRecords(doc[key], key, result);
    // A save without the hall's entry had none: an empty place, not a PC to
    // restore.
    s.benchmarkEventPcData =
        std::make_shared<PcData>(has("benchmarkEventPcData")
                                     ? readPcData(doc["benchmarkEventPcData"], "benchmarkEventPcData", result)
                                     : emptyPlace());
    // The parcel lists are shared with the parcel controller: their content is
    // replaced, the list objects stay.
    if (has("packagesPcData")) *s.packagesPcData = readRecords(doc["packagesPcData"], "packagesPcData", result);
    if (has("packageDeliveryTime"))
        *s.packageDeliveryTime = readIntegers(doc["packageDeliveryTime"], "packageDeliveryTime");
    if (has("sbm")) s.sbm = readInt(doc["sbm"], "sbm");
    // The one key of the file beyond the record's sixteen, the time of the
    // game's first save: of use only to the list of saves, so a wrong one is
    // left out (the file's own times stand in) rather than losing the game.
    if (has("created")) {
        if (doc["created"].is_string())
            s.created = doc["created"].get<std::string>();
        else
            result.notes.push_back("created is not a text and is left out");
    }
}

// The calendar counts on from the stored year, a year at every twelfth month:
// a year near the end of the integers could never be followed.
void keepYearCountable(SaveScript& s, std::vector<std::string>& notes) {
    if (s.year <= kLastCountableYear) return;
    notes.push_back("year " + std::to_string(s.year) + " is beyond " + std::to_string(kLastCountableYear) +
                    " and is read as " + std::to_string(kLastCountableYear));
    s.year = kLastCountableYear;
}

void bringIntoRange(int& value, int lowest, int highest, const char* what, std::vector<std::string>& notes) {
    if (value >= lowest && value <= highest) return;
    const int kept = std::clamp(value, lowest, highest);
    notes.push_back(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(lowest) +
                    " to " + std::to_string(highest) + " and is read as " + std::to_string(kept));
    value = kept;
}

// Everything after the load counts on from the date (the climate's place in
// the year, the draws by year): it is one of the calendar's.
void keepDateOfTheCalendar(SaveScript& s, std::vector<std::string>& notes) {
    keepYearCountable(s, notes);
    bringIntoRange(s.year, kFirstCountableYear, kLastCountableYear, "year", notes);
    bringIntoRange(s.month, 1, kMonthsInYear, "month", notes);
    bringIntoRange(s.week, 1, kWeeksInMonth, "week", notes);
}

void keepParcelTimesCountable(SaveScript& s, std::vector<std::string>& notes) {
    std::vector<int>& times = *s.packageDeliveryTime;
    for (size_t i = 0; i < times.size(); ++i) {
        const std::string what = "packageDeliveryTime[" + std::to_string(i) + "]";
        bringIntoRange(times[i], -kLongestParcelWait, kLongestParcelWait, what.c_str(), notes);
    }
}

// Bills are a sum owed, never unlimited: paid from unlimited money they
// would leave it no number at all (infinity less infinity).
void keepBillsFinite(SaveScript& s, std::vector<std::string>& notes) {
    if (std::isfinite(s.billsToPay)) return;
    const float kept = std::isnan(s.billsToPay) ? 0.0f : std::copysign(std::numeric_limits<float>::max(), s.billsToPay);
    notes.push_back("billsToPay is not a finite number and is read as " + std::to_string(kept));
    s.billsToPay = kept;
}

// Parcel i is packagesPcData[i] with packageDeliveryTime[i]: a parcel without
// its time (or a time without its parcel) cannot be delivered.
void pairParcels(SaveScript& s, SaveReadResult& result) {
    PcDataList& parcels = *s.packagesPcData;
    std::vector<int>& times = *s.packageDeliveryTime;
    if (parcels.size() == times.size()) return;
    result.leftOutParcels += std::max(parcels.size(), times.size()) - std::min(parcels.size(), times.size());
    result.notes.push_back("packagesPcData has " + std::to_string(parcels.size()) + " parcels but packageDeliveryTime " +
                    std::to_string(times.size()) + " times; the unpaired ones are left out");
    const size_t n = std::min(parcels.size(), times.size());
    parcels.resize(n);
    times.resize(n);
}

// Through a JSON document. Read into a copy with lists of its own, so that a
// failure leaves the record (and the lists it shares) as they were; the
// record keeps its two list objects and takes the content read.
// A first save's time that is no UTC time stamp is left out like one of the
// wrong type: the loader then takes the file's own time.
void forgetUnreadableCreated(SaveScript& s, std::vector<std::string>& notes) {
    if (s.created.empty() || timeOfUtcStamp(s.created)) return;
    notes.push_back("created \"" + s.created + "\" is not a time stamp and is left out");
    s.created.clear();
}

bool readOtherSaveText(const std::string& text, SaveScript& save, DateRule dateRule, SaveReadResult& result) {
    SaveScript read = save;
    read.packagesPcData = std::make_shared<PcDataList>(*save.packagesPcData);
    read.packageDeliveryTime = std::make_shared<std::vector<int>>(*save.packageDeliveryTime);
    const eng::JsonReading reading = eng::readJson(text);
    if (!reading.ok()) {
        result.error = reading.error;
        return false;
    }
    try {
        readFields(reading.document, read, result);
    } catch (const WrongType& wrong) {
        result.error = wrong.message;
        result.notes.clear();
        result.leftOutDrives = 0;
        return false;
    }
    const eng::Json& doc = reading.document;
    result.dated = doc.contains("year") && doc.contains("month") && doc.contains("week");
    if (!result.dated && dateRule == DateRule::Required) {
        result.error = "it has no date: one of year, month and week is missing";
        result.notes.clear();
        return false;
    }
    *save.packagesPcData = std::move(*read.packagesPcData);
    *save.packageDeliveryTime = std::move(*read.packageDeliveryTime);
    read.packagesPcData = save.packagesPcData;
    read.packageDeliveryTime = save.packageDeliveryTime;
    save = std::move(read);
    return true;
}

// A part the catalogue lacks: its ID becomes no part, and the note names it.
// Apart from the checks, which run for every bay of every record loaded, so
// that they stay a comparison and a lookup.
void leaveOut(int& id, const char* what, std::vector<std::string>& lost) {
    lost.push_back(std::string(what) + " " + std::to_string(id));
    id = -1;
}

template <size_t N>
void leaveOutBeyondBays(std::array<int, N>& bays, size_t caseBays, std::vector<std::string>& lost) {
    for (size_t i = caseBays; i < N; ++i)
        if (bays[i] != -1) leaveOut(bays[i], "drive in a bay the case lacks", lost);
}

// ---- gathering ----

// A save gathers dozens of records: freeing and making each anew cost about
// as much as describing its item.
void putRecord(PcDataPtr& held, const PcData& record) { ownRecord(held) = record; }

// Puts `record` at `at`, one past the records already put.
void putRecord(PcDataList& list, size_t at, const PcData& record) {
    if (at == list.size()) list.emplace_back();
    putRecord(list[at], record);
}

void describeSlots(const eng::ObjectRef& storage, PcDataList& into) {
    size_t count = 0;
    if (storage) {
        for (const auto& slot : storage->children())
            if (slot->childCount() > 0) putRecord(into, count++, describeItem(*slot->child(0)));
    }
    into.resize(count);
}

void describeDesk(const PcManager* pcs, PcDataList& into) {
    size_t count = 0;
    if (pcs) {
        for (size_t k = 0; k < pcs->pcPivot.size(); ++k)
            if (const eng::Object* pc = pcs->deskPc(k)) putRecord(into, count++, describeItem(*pc));
    }
    into.resize(count);
}

}  // namespace

eng::Json pcDataJson(const PcData& d) {
    eng::Json j = eng::Json::object();
    j["type"] = d.type;
    j["pcCase"] = d.pcCase;
    j["pcCpu"] = d.pcCpu;
    j["pcRam"] = d.pcRam;
    j["pcGpu"] = d.pcGpu;
    j["pcHdd"] = d.pcHdd;
    j["pcDrive525"] = d.pcDrive525;
    j["pcDrive525fh"] = d.pcDrive525fh;
    j["pcDrive35"] = d.pcDrive35;
    j["pcMonitor"] = d.pcMonitor;
    return j;
}

std::string saveText(const SaveScript& s) {
    static const PcDataList kNoParcels;
    static const std::vector<int> kNoTimes;
    const PcDataList& parcels = s.packagesPcData ? *s.packagesPcData : kNoParcels;
    const std::vector<int>& times = s.packageDeliveryTime ? *s.packageDeliveryTime : kNoTimes;
    const size_t records = s.deskPcData.size() + s.shedPcData.size() + s.dumpsterPcData.size() +
                           s.pcShopCounterPcData.size() + parcels.size() + 1;
    std::string out;
    // The room the records can need: the rest is a few hundred characters more.
    out.reserve(records * (longestRecordText() + 1) + times.size() * (kLongestWholeNumber + 1) + 512);
    auto key = [&out](const char* name) {
        out += out.empty() ? '{' : ',';
        out += '"';
        out += name;
        out += "\":";
    };
    PcData benchmark = s.benchmarkEventPcData ? *s.benchmarkEventPcData : emptyPlace();
    key("saveName");
    out += jsonText(eng::Json(s.saveName));
    key("difficulty");
    out += std::to_string(s.difficulty);
    key("money");
    out += floatText(s.money);
    key("billsToPay");
    out += floatText(s.billsToPay);
    key("year");
    out += std::to_string(s.year);
    key("month");
    out += std::to_string(s.month);
    key("week");
    out += std::to_string(s.week);
    key("yearTemp");
    out += floatText(s.yearTemp);
    key("deskPcData");
    appendRecords(out, s.deskPcData);
    key("shedPcData");
    appendRecords(out, s.shedPcData);
    key("dumpsterPcData");
    appendRecords(out, s.dumpsterPcData);
    key("pcShopCounterPcData");
    appendRecords(out, s.pcShopCounterPcData);
    key("benchmarkEventPcData");
    appendRecordText(out, benchmark);
    key("packagesPcData");
    appendRecords(out, parcels);
    key("packageDeliveryTime");
    appendIntegers(out, times);
    key("sbm");
    out += std::to_string(s.sbm);
    if (!s.created.empty()) {
        key("created");
        out += jsonText(eng::Json(s.created));
    }
    out += '}';
    return out;
}

SaveReadResult readSaveText(const std::string& text, SaveScript& save, DateRule dateRule) {
    SaveReadResult result;
    // The game's own files are read in one pass, straight over the record
    // (it sets every field, or none); any other text is parsed whole.
    if (readWrittenSaveText(text, save))
        result.dated = true;
    else if (!readOtherSaveText(text, save, dateRule, result))
        return result;
    pairParcels(save, result);
    keepParcelTimesCountable(save, result.notes);
    keepBillsFinite(save, result.notes);
    forgetUnreadableCreated(save, result.notes);
    // A text without a date keeps the record's: there is nothing to bring into range.
    if (result.dated) keepDateOfTheCalendar(save, result.notes);
    result.ok = true;
    return result;
}

bool fitToCatalogue(PcData& r, const Database& db, std::string& note) {
    auto usable = [](const auto* def) { return def && def->Prefab; };
    if (r.type == 1) {
        if (usable(db.GetPcMonitor(r.pcMonitor))) return true;
        note = "a monitor with the unknown ID " + std::to_string(r.pcMonitor);
        return false;
    }
    if (r.type != 0) return true;
    if (!usable(db.GetPcCase(r.pcCase))) {
        note = "a PC with the unknown case ID " + std::to_string(r.pcCase);
        return false;
    }
    std::vector<std::string> lost;
    // -1 is no part: it is not looked up, since most bays are empty and a
    // catalogue without an index walks its whole list for an ID it lacks.
    auto check = [&lost](int& id, auto known, const char* what) {
        if (id != -1 && !known(id)) leaveOut(id, what, lost);
    };
    check(r.pcCpu, [&db](int id) { return db.GetPcCpu(id) != nullptr; }, "processor");
    check(r.pcRam, [&db](int id) { return db.GetPcRam(id) != nullptr; }, "memory");
    check(r.pcGpu, [&db](int id) { return db.GetPcGpu(id) != nullptr; }, "graphics card");
    check(r.pcHdd, [&db](int id) { return db.GetPcHdd(id) != nullptr; }, "hard disk");
    check(r.pcMonitor, [&](int id) { return usable(db.GetPcMonitor(id)); }, "monitor");
    auto drive = [&](int id) { return usable(db.GetPcDrive(id)); };
    for (auto* bays : {r.pcDrive525.data(), r.pcDrive525fh.data()})
        for (size_t i = 0; i < 6; ++i) check(bays[i], drive, "drive");
    for (int& id : r.pcDrive35) check(id, drive, "drive");
    // A drive in a bay the case does not have has nowhere to go.
    const PcCase& pcCase = *db.GetPcCase(r.pcCase);
    leaveOutBeyondBays(r.pcDrive525, pcCase.bays525.size(), lost);
    leaveOutBeyondBays(r.pcDrive525fh, pcCase.bays525fh.size(), lost);
    leaveOutBeyondBays(r.pcDrive35, pcCase.bays35.size(), lost);
    if (!lost.empty()) {
        note = "a PC of case " + std::to_string(r.pcCase) + " without its unknown";
        for (const std::string& part : lost) note += " " + part;
    }
    return true;
}

void UpdateValues(SaveScript& save, const gm& game) {
    if (save.created.empty()) save.created = utcTimeStamp(int64_t(std::time(nullptr)));
    save.money = game.money;
    if (const auto* calendar = game.sibling<timeSystem>()) {
        save.billsToPay = calendar->billsToPay;
        save.year = calendar->year;
        save.month = calendar->month;
        save.week = calendar->week;
    }
    if (const auto* climate = game.sibling<climateSystem>()) save.yearTemp = climate->yearTemp;
    if (const auto* parcels = game.sibling<postDelivery>()) {
        save.packagesPcData = parcels->packages;
        save.packageDeliveryTime = parcels->packageDeliveryTime;
    }
    describeDesk(game.sibling<PcManager>(), save.deskPcData);
    describeSlots(game.shedStorage, save.shedPcData);
    describeSlots(game.dumpsterStorage, save.dumpsterPcData);
    describeSlots(game.pcShopCounterStorage, save.pcShopCounterPcData);
    PcData entry = emptyPlace();
    const eng::Object* hall = game.benchmarkStorage.get();
    const eng::Object* place = hall && hall->childCount() > 0 ? hall->child(hall->childCount() - 1) : nullptr;
    if (place && place->childCount() > 0) entry = describeItem(*place->child(0));
    putRecord(save.benchmarkEventPcData, entry);
}

}  // namespace bb
