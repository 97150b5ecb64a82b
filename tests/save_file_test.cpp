// The save file's text: its exact layout, what reads back, what a reader
// forgives and what makes a text no save at all.

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "persistence/save_file.h"
#include "world_catalogues.h"

namespace bb::savetest {
namespace {

using namespace ids;

// In a record's text -1 stands for an empty bay. The arrays are always written at full length, six
// entries for each kind of 5.25 bay and four for the 3.5 ones, because the reader notes any other
// length.
const std::string kNoDrives6 = "[-1,-1,-1,-1,-1,-1]";
const std::string kNoDrives4 = "[-1,-1,-1,-1]";
// The hall entry is a single record and not a list, so an empty one can't be written as []. It is
// written as a whole record of type -1 with every part at -1.
const std::string kEmptyPlace = "{\"type\":-1,\"pcCase\":-1,\"pcCpu\":-1,\"pcRam\":-1,\"pcGpu\":-1,\"pcHdd\":-1,"
                                "\"pcDrive525\":" + kNoDrives6 + ",\"pcDrive525fh\":" + kNoDrives6 +
                                ",\"pcDrive35\":" + kNoDrives4 + ",\"pcMonitor\":-1}";

// A monitor on its own is a record of type 1 that has only pcMonitor set. The same key in a record
// of type 0 is the monitor that belongs to that PC.
std::string monitorText(int id) {
    return "{\"type\":1,\"pcCase\":-1,\"pcCpu\":-1,\"pcRam\":-1,\"pcGpu\":-1,\"pcHdd\":-1,\"pcDrive525\":" + kNoDrives6 +
           ",\"pcDrive525fh\":" + kNoDrives6 + ",\"pcDrive35\":" + kNoDrives4 + ",\"pcMonitor\":" + std::to_string(id) +
           "}";
}

// Comparing the bits tells -0.0 from 0.0, which == takes as equal, and would let a NaN equal
// itself. The memcpy reads the bits without breaking the language's aliasing rules.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// ---- the text of a small known game, gathered from the real scene ----

class Save_FileText : public SaveWorld {};

// Compares the whole file as one string, so the order of the keys, the spacing and the form of the
// numbers are all fixed here. A changed or added key has to be changed in this text too.
TEST_F(Save_FileText, ASmallKnownGameIsWrittenExactly) {
    menuParams().saveName = "Known";
    openGame();
    clearWorld();
    game->saveScript->saveName = "Known";
    game->saveScript->difficulty = 3;
    // The values are set on the game, the calendar and the climate, not on the record, so the text
    // comes out right only if Save() gathers them. 0.1f must come out as 0.1, not as its longer
    // double value.
    game->money = 0.1f;
    calendar->billsToPay = 12.5f;
    calendar->year = 1995;
    calendar->month = 4;
    calendar->week = 2;
    // Set as a whole number but held as a float, so it is written as -3.0, while whole-number
    // fields such as year have no point.
    climate->yearTemp = -3;
    game->saveScript->created = "2001-02-03T04:05:06Z";
    // The PC stands on desk position 1 only, the monitor on its own in shed slot 3.
    place(pcRecord(kCaseSmall, kCpu33, kRam4, -1, kHdd40, {kDrive35}, {kDrive525}, {}, kMonitorXga),
          pcs->pcPivot[1].get(), true);
    // Slot 3 is the only one filled, yet the expected shed list has one entry at its front: lists
    // hold what is there, without gaps or slot numbers.
    place(monitorRecord(kMonitorVga), slot(game->shedStorage, 3));
    // A parcel and its delivery time are tied only by their index in two lists, so both must be
    // pushed together. Here both land at index 0.
    parcels->packages->push_back(std::make_shared<PcData>(monitorRecord(kMonitorXga)));
    parcels->packageDeliveryTime->push_back(2);

    ASSERT_TRUE(saves->Save());

    // The PC and the monitor on the desk make one record. Its single drives take the first bay of
    // each array, and the bays after them stay -1.
    const std::string desk = "{\"type\":0,\"pcCase\":1,\"pcCpu\":0,\"pcRam\":0,\"pcGpu\":-1,\"pcHdd\":0,"
                             "\"pcDrive525\":[1,-1,-1,-1,-1,-1],\"pcDrive525fh\":" + kNoDrives6 +
                             ",\"pcDrive35\":[0,-1,-1,-1],\"pcMonitor\":1}";
    EXPECT_EQ(fileText("Known.kvts"),
              "{\"saveName\":\"Known\",\"difficulty\":3,\"money\":0.1,\"billsToPay\":12.5,\"year\":1995,\"month\":4,"
              "\"week\":2,\"yearTemp\":-3.0,\"deskPcData\":[" + desk + "],\"shedPcData\":[" + monitorText(0) +
                  "],\"dumpsterPcData\":[],\"pcShopCounterPcData\":[],\"benchmarkEventPcData\":" + kEmptyPlace +
                  ",\"packagesPcData\":[" + monitorText(1) + "],\"packageDeliveryTime\":[2],\"sbm\":0,"
                  "\"created\":\"2001-02-03T04:05:06Z\"}");
}

TEST_F(Save_FileText, AnEmptyWorldSavesEmptyPlacesAndAnEmptyHallEntry) {
    menuParams().saveName = "Empty";
    openGame();
    clearWorld();
    ASSERT_TRUE(saves->Save());
    const std::string text = fileText("Empty.kvts");
    // The keys are searched for as one unbroken piece, so a stray entry in any of these places, or
    // a changed order, makes the search fail.
    EXPECT_NE(text.find("\"deskPcData\":[],\"shedPcData\":[],\"dumpsterPcData\":[],\"pcShopCounterPcData\":[],"
                        "\"benchmarkEventPcData\":" + kEmptyPlace + ",\"packagesPcData\":[],\"packageDeliveryTime\":[]"),
              std::string::npos)
        << text;
}

TEST_F(Save_FileText, TheHallEntryAndTheCounterAreGatheredButNotTheCompetitors) {
    menuParams().saveName = "Hall";
    openGame();
    clearWorld();
    // The hall's last slot holds the entry that is saved; the slots before it are the
    // competitors'. The index is taken from the child count, so the hall must have at least one
    // slot.
    const size_t last = game->benchmarkStorage->childCount() - 1;
    place(pcRecord(kCaseSmall, -1, kRam16, kGpu64, -1, {kDrive35Other}, {kDrive525Other}, {}),
          slot(game->benchmarkStorage, last));
    // Stands in a competitor's slot with another case and processor, so if Save() took the wrong
    // slot, the comparison of benchmarkEventPcData below would fail.
    place(pcRecord(kCaseBig, kCpu1000, -1, -1, -1, {}, {}, {}), slot(game->benchmarkStorage, 0));
    place(monitorRecord(kMonitorVga), slot(game->pcShopCounterStorage, 2));
    ASSERT_TRUE(saves->Save());
    // Save() leaves what it gathered in the game's own record, so the record can be checked
    // without reading the file back.
    const SaveScript& s = *game->saveScript;
    EXPECT_EQ(*s.benchmarkEventPcData, pcRecord(kCaseSmall, -1, kRam16, kGpu64, -1, {kDrive35Other}, {kDrive525Other}, {}));
    ASSERT_EQ(s.pcShopCounterPcData.size(), 1u);
    EXPECT_EQ(*s.pcShopCounterPcData[0], monitorRecord(kMonitorVga));
}

// Compares addresses, not contents: after a save, the record and the parcels share the same two
// list objects, so a change made through one is seen through the other.
TEST_F(Save_FileText, TheSaveTakesTheParcelListsThemselves) {
    menuParams().saveName = "Parcels";
    openGame();
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(game->saveScript->packagesPcData.get(), parcels->packages.get());
    EXPECT_EQ(game->saveScript->packageDeliveryTime.get(), parcels->packageDeliveryTime.get());
}

// ---- round trips of the text alone ----

SaveScript sampleRecord() {
    // A record whose fields differ from a fresh one's, so that a value lost on the way shows up.
    // The shed and the counter stay empty, which puts empty and filled lists in the same text.
    SaveScript s;
    s.saveName = "Round trip é";
    s.difficulty = 1;
    s.money = 1234.5f;
    s.billsToPay = 0.3f;
    s.year = 2003;
    s.month = 12;
    s.week = 4;
    s.yearTemp = 4;
    s.deskPcData = {std::make_shared<PcData>(pcRecord(kCaseBig, kCpu1000, kRam16, kGpu64, kHdd999,
                                                      {kDrive35, kDrive35Other}, {kDrive525, kDrive525Other},
                                                      {kDrive525fh}, kMonitorVga))};
    s.dumpsterPcData = {std::make_shared<PcData>(monitorRecord(kMonitorXga)),
                        std::make_shared<PcData>(pcRecord(kCaseSmall, -1, -1, -1, -1, {}, {}, {}))};
    *s.benchmarkEventPcData = pcRecord(kCaseSmall, kCpu33, kRam4, -1, kHdd40, {kDrive35}, {kDrive525}, {});
    *s.packagesPcData = {std::make_shared<PcData>(monitorRecord(kMonitorVga)),
                         std::make_shared<PcData>(pcRecord(kCaseBig, kCpu33, -1, -1, -1, {}, {}, {}))};
    *s.packageDeliveryTime = {3, -2};
    s.sbm = 52;
    return s;
}

// Floats are compared by their bits, and lists by the records in them, not by their pointers,
// since reading makes new records.
void expectSameRecord(const SaveScript& a, const SaveScript& b) {
    EXPECT_EQ(a.saveName, b.saveName);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(bitsOf(a.money), bitsOf(b.money));
    EXPECT_EQ(bitsOf(a.billsToPay), bitsOf(b.billsToPay));
    EXPECT_EQ(a.year, b.year);
    EXPECT_EQ(a.month, b.month);
    EXPECT_EQ(a.week, b.week);
    EXPECT_EQ(bitsOf(a.yearTemp), bitsOf(b.yearTemp));
    // The sizes are compared first, as the loop indexes both lists by the length of the first.
    // Order counts: the same records in another order are not the same.
    auto same = [](const PcDataList& x, const PcDataList& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!(*x[i] == *y[i])) return false;
        return true;
    };
    EXPECT_TRUE(same(a.deskPcData, b.deskPcData));
    EXPECT_TRUE(same(a.shedPcData, b.shedPcData));
    EXPECT_TRUE(same(a.dumpsterPcData, b.dumpsterPcData));
    EXPECT_TRUE(same(a.pcShopCounterPcData, b.pcShopCounterPcData));
    EXPECT_EQ(*a.benchmarkEventPcData, *b.benchmarkEventPcData);
    EXPECT_TRUE(same(*a.packagesPcData, *b.packagesPcData));
    EXPECT_EQ(*a.packageDeliveryTime, *b.packageDeliveryTime);
    EXPECT_EQ(a.sbm, b.sbm);
}

TEST(Save_RoundTrip, EveryFieldReadsBackAsWritten) {
    const SaveScript written = sampleRecord();
    SaveScript read;
    SaveReadResult r = readSaveText(saveText(written), read);
    ASSERT_TRUE(r.ok) << r.error;
    // A text can be accepted and still leave notes, for example on a bay array of the wrong
    // length. The game's own text must give none.
    EXPECT_TRUE(r.notes.empty());
    expectSameRecord(written, read);
}

TEST(Save_RoundTrip, EmptyPlacesReadBackEmpty) {
    SaveScript written;
    written.saveName = "Nothing";
    written.year = 1990;
    written.month = 1;
    written.week = 1;
    written.benchmarkEventPcData->type = -1;
    // Starts from a full record, so the empty lists in the text must clear what was there. With a
    // fresh record, a reader that skipped empty lists would pass too.
    SaveScript read = sampleRecord();
    ASSERT_TRUE(readSaveText(saveText(written), read).ok);
    expectSameRecord(written, read);
}

// JSON has no infinity, so a number above the largest float, about 3.4028e38, is written in its
// place. 3.5e+38 is still a normal double and becomes infinite when narrowed to a float.
TEST(Save_RoundTrip, UnlimitedMoneyIsWrittenAsANumberBeyondFloatsAndReadsBackInfinite) {
    SaveScript written = sampleRecord();
    written.money = std::numeric_limits<float>::infinity();
    const std::string text = saveText(written);
    EXPECT_NE(text.find("\"money\":3.5e+38,"), std::string::npos) << text;
    SaveScript read;
    ASSERT_TRUE(readSaveText(text, read).ok);
    EXPECT_TRUE(std::isinf(read.money) && read.money > 0);

    written.money = -std::numeric_limits<float>::infinity();
    ASSERT_TRUE(readSaveText(saveText(written), read).ok);
    EXPECT_TRUE(std::isinf(read.money) && read.money < 0);
}

TEST(Save_RoundTrip, FloatsAreWrittenShortestAndReadBackToTheSameFloat) {
    // 7.038531e-26 is the one float whose shortest text, read as a double and
    // narrowed, lands on its neighbour.
    const float values[] = {0.1f, 3.3f, -0.0f, 7.038531e-26f, FLT_MAX, FLT_MIN,
                            std::numeric_limits<float>::denorm_min(), 16777217.0f, 123456.789f};
    // The values sit at the edges: negative zero, the largest float, which must not turn infinite,
    // and the smallest denormal. 16777217 is 2^24 + 1, which no float can hold, so the literal is
    // already 16777216.
    for (float v : values) {
        SaveScript written;
        written.billsToPay = v;
        SaveScript read;
        ASSERT_TRUE(readSaveText(saveText(written), read).ok);
        EXPECT_EQ(bitsOf(read.billsToPay), bitsOf(v)) << v;
    }
    SaveScript tenth;
    tenth.billsToPay = 0.1f;
    // The comma belongs to the check: it ends the number, so 0.10000000149 would not match.
    EXPECT_NE(saveText(tenth).find("\"billsToPay\":0.1,"), std::string::npos);
}

// JSON has no NaN either, and the reader refuses a null where a number belongs, so one bad value
// written as null would make the whole save unreadable.
TEST(Save_RoundTrip, ANaNIsWrittenAsZeroRatherThanSpoilingTheFile) {
    SaveScript written;
    written.yearTemp = std::numeric_limits<float>::quiet_NaN();
    SaveScript read;
    ASSERT_TRUE(readSaveText(saveText(written), read).ok);
    EXPECT_EQ(read.yearTemp, 0.0f);
}

// ---- the reading rule ----

TEST(Save_Reading, MissingKeysKeepTheRecordsValues) {
    // The record passed in supplies the defaults: only keys found in the text are changed, and
    // unknown keys are passed over.
    SaveScript record;
    record.money = 5;
    record.sbm = 52;
    record.difficulty = 3;
    ASSERT_TRUE(readSaveText("{\"year\":1990,\"unknownKey\":[1,2]}", record).ok);
    EXPECT_EQ(record.year, 1990);
    EXPECT_EQ(record.money, 5);
    EXPECT_EQ(record.sbm, 52);
    EXPECT_EQ(record.difficulty, 3);
}

TEST(Save_Reading, FilesWithoutDifficultyOrSbmLeaveThemAtZero) {
    for (const char* key : {"difficulty", "sbm"}) {
        SaveScript full = sampleRecord();
        eng::Json doc = eng::Json::parse(saveText(full));
        doc.erase(key);
        // A fresh record has zero in both fields, and a key that isn't in the text leaves that as
        // it is.
        SaveScript read;
        ASSERT_TRUE(readSaveText(doc.dump(), read).ok);
        // key is a plain char pointer, so it is compared with a std::string to compare the letters
        // and not the addresses.
        EXPECT_EQ(key == std::string("difficulty") ? read.difficulty : read.sbm, 0) << key;
        // The key that was not erased must still be read: without difficulty, sbm is 52; without
        // sbm, difficulty is 1.
        EXPECT_EQ(key == std::string("difficulty") ? read.sbm : read.difficulty,
                  key == std::string("difficulty") ? 52 : 1);
    }
}

TEST(Save_Reading, ReadingKeepsTheSharedParcelListsAndReplacesTheirContent) {
    SaveScript record;
    // Copies of the pointers, held to see whether reading fills the same lists. Replacing the
    // lists would cut off whoever shares them. The old parcel and its time of 9 must be gone
    // afterwards.
    auto packages = record.packagesPcData;
    auto times = record.packageDeliveryTime;
    packages->push_back(std::make_shared<PcData>(monitorRecord(0)));
    times->push_back(9);
    ASSERT_TRUE(readSaveText(saveText(sampleRecord()), record).ok);
    EXPECT_EQ(record.packagesPcData.get(), packages.get());
    EXPECT_EQ(record.packageDeliveryTime.get(), times.get());
    EXPECT_EQ(*times, (std::vector<int>{3, -2}));
    ASSERT_EQ(packages->size(), 2u);
}

TEST(Save_Reading, ARecordsMissingKeysAreNoPartsAndNoDrives) {
    SaveScript record;
    ASSERT_TRUE(readSaveText("{\"shedPcData\":[{\"pcCase\":1}]}", record).ok);
    ASSERT_EQ(record.shedPcData.size(), 1u);
    // The type is left out as well, and the record reads as a PC, the type pcRecord gives.
    EXPECT_EQ(*record.shedPcData[0], pcRecord(1, -1, -1, -1, -1, {}, {}, {}));
}

TEST(Save_Reading, BayArraysOfTheWrongLengthKeepWhatFits) {
    SaveScript record;
    SaveReadResult r = readSaveText(
        "{\"shedPcData\":[{\"type\":0,\"pcCase\":0,\"pcDrive35\":[0,3,3,3,3,3],\"pcDrive525\":[1],\"pcDrive525fh\":[]}]}",
        record);
    ASSERT_TRUE(r.ok) << r.error;
    // Of the six entries for the 3.5 bays the first four, 0, 3, 3, 3, are kept. The single 1 fills
    // the first 5.25 bay and the rest stay empty.
    EXPECT_EQ(*record.shedPcData[0], pcRecord(0, -1, -1, -1, -1, {0, 3, 3, 3}, {1}, {}));
    // The notes come in the reader's own order of the bays, not the text's, where pcDrive35 stands
    // first. A wrong length is noted but doesn't fail the read.
    EXPECT_EQ(r.notes, (std::vector<std::string>{"shedPcData[0].pcDrive525 has 1 entries instead of 6",
                                                 "shedPcData[0].pcDrive525fh has 0 entries instead of 6",
                                                 "shedPcData[0].pcDrive35 has 6 entries instead of 4"}));
}

TEST(Save_Reading, ParcelsWithoutTheirTimesAreLeftOut) {
    SaveScript record;
    SaveReadResult r = readSaveText(
        "{\"packagesPcData\":[{\"type\":1,\"pcMonitor\":0},{\"type\":1,\"pcMonitor\":1}],\"packageDeliveryTime\":[2]}",
        record);
    ASSERT_TRUE(r.ok);
    // Parcel 0 pairs with time 2, while parcel 1 has no time and is dropped, so both lists end at
    // the same length.
    ASSERT_EQ(record.packagesPcData->size(), 1u);
    EXPECT_EQ((*record.packagesPcData)[0]->pcMonitor, 0);
    EXPECT_EQ(*record.packageDeliveryTime, std::vector<int>{2});
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "packagesPcData has 2 parcels but packageDeliveryTime 1 times; the unpaired ones are left out");
}

struct NotASave {
    const char* text;
    // Only the start of the expected message, so that a parser's own details may follow it.
    const char* error;
};

TEST(Save_Reading, TextsThatAreNoSaveLeaveTheRecordUntouched) {
    const NotASave cases[] = {
        {"", "not JSON"},
        {"this is no save", "not JSON"},
        {"{\"money\":1,", "not JSON"},
        {"[1,2]", "the text is not a JSON object"},
        {"{\"money\":\"lots\"}", "money is not a number"},
        {"{\"money\":null}", "money is not a number"},
        {"{\"saveName\":5}", "saveName is not a text"},
        {"{\"year\":1999.5}", "year is not a whole number within the 32-bit range"},
        {"{\"year\":4294967296}", "year is not a whole number within the 32-bit range"},
        {"{\"shedPcData\":{}}", "shedPcData is not an array"},
        {"{\"shedPcData\":[{\"pcCpu\":\"x\"}]}", "shedPcData[0].pcCpu is not a whole number within the 32-bit range"},
        {"{\"dumpsterPcData\":[7]}", "dumpsterPcData[0] is not a PC record"},
        {"{\"benchmarkEventPcData\":[]}", "benchmarkEventPcData is not a PC record"},
        {"{\"packageDeliveryTime\":[1,\"a\"]}", "packageDeliveryTime[1] is not a whole number within the 32-bit range"},
        {"{\"deskPcData\":[{\"pcDrive35\":[0,true]}]}",
         "deskPcData[0].pcDrive35[1] is not a whole number within the 32-bit range"},
    };
    for (const NotASave& c : cases) {
        // A full record for each case, so a partial read shows. In packageDeliveryTime [1,"a"] the
        // first entry is good, yet the 1 must not reach the record when the second fails.
        SaveScript record = sampleRecord();
        auto packages = record.packagesPcData;
        SaveReadResult r = readSaveText(c.text, record);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error.substr(0, std::strlen(c.error)), c.error) << c.text;
        expectSameRecord(record, sampleRecord());
        EXPECT_EQ(record.packagesPcData.get(), packages.get());
    }
}

// ---- fitting stored records to the catalogue ----

TEST(Save_Catalogue, UnknownPartsAreLeftOutAndUnknownItemsDropped) {
    auto db = knownCatalogue();
    buildTemplatesAndSprites(*db);
    std::string note;

    // IDs 40, 41, 77 and 9 are not in the catalogue. Each becomes -1 in place, while the known
    // parts stay and the PC is kept.
    PcData pc = pcRecord(kCaseBig, 40, kRam4, 41, kHdd40, {kDrive35, 77}, {kDrive525}, {}, 9);
    EXPECT_TRUE(fitToCatalogue(pc, *db, note));
    EXPECT_EQ(pc, pcRecord(kCaseBig, -1, kRam4, -1, kHdd40, {kDrive35}, {kDrive525}, {}));
    EXPECT_EQ(note, "a PC of case 0 without its unknown processor 40 graphics card 41 monitor 9 drive 77");

    note.clear();
    PcData unknownCase = pcRecord(12, kCpu33, -1, -1, -1, {}, {}, {});
    // Without a known case, or for a lone monitor without a known ID, nothing usable is left.
    // False tells the caller to drop the item.
    EXPECT_FALSE(fitToCatalogue(unknownCase, *db, note));
    EXPECT_EQ(note, "a PC with the unknown case ID 12");

    PcData unknownMonitor = monitorRecord(5);
    // The note still holds the text about the case, and the exact match below shows that a refusal
    // replaces it and doesn't append.
    EXPECT_FALSE(fitToCatalogue(unknownMonitor, *db, note));
    EXPECT_EQ(note, "a monitor with the unknown ID 5");

    note.clear();
    PcData sound = pcRecord(kCaseSmall, kCpu33, kRam4, kGpu64, kHdd999, {kDrive35}, {kDrive525}, {});
    // fitToCatalogue edits the record it is given, so a copy is kept to show that a record with
    // only known parts is left alone.
    const PcData before = sound;
    EXPECT_TRUE(fitToCatalogue(sound, *db, note));
    EXPECT_EQ(sound, before);
    EXPECT_EQ(note, "");
}

}  // namespace
}  // namespace bb::savetest
