// The save as the game writes it is read in one pass; it must give exactly
// what the general reader gives the same text, and leave every other text
// to that reader.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "persistence/save_file.h"
#include "persistence/save_text_reader.h"
#include "platform/random.h"

namespace bb {
namespace {

PcDataPtr randomRecord(eng::Random& r) {
    auto d = std::make_shared<PcData>();
    d->type = r.intRange(-1, 2);
    for (int* id : {&d->pcCase, &d->pcCpu, &d->pcRam, &d->pcGpu, &d->pcHdd, &d->pcMonitor}) *id = r.intRange(-1, 300);
    for (int& id : d->pcDrive525) id = r.intRange(-1, 60);
    for (int& id : d->pcDrive525fh) id = r.intRange(-1, 60);
    for (int& id : d->pcDrive35) id = r.intRange(-1, 60);
    // The ends of the whole numbers the one pass takes.
    if (r.intRange(0, 8) == 0) d->pcCpu = std::numeric_limits<int32_t>::min();
    if (r.intRange(0, 8) == 0) d->pcHdd = std::numeric_limits<int32_t>::max();
    return d;
}

PcDataList randomRecords(eng::Random& r, int most) {
    PcDataList list;
    for (int i = r.intRange(0, most + 1); i > 0; --i) list.push_back(randomRecord(r));
    return list;
}

float randomMoney(eng::Random& r) {
    switch (r.intRange(0, 8)) {
        case 6: return std::numeric_limits<float>::denorm_min() * float(r.intRange(1, 1000));
        case 7: return std::numeric_limits<float>::max();
        case 0: return std::numeric_limits<float>::infinity();
        case 1: return -std::numeric_limits<float>::infinity();
        case 2: return std::nanf("");
        case 3: return float(r.intRange(-100000, 100000));
        case 4: return 3.0e9f;
        default: return r.floatRange(-1e6f, 1e6f);
    }
}

SaveScript randomSave(eng::Random& r) {
    SaveScript s;
    const char* names[] = {"game", "My save 2", "x", "a-b_c.d", ""};
    s.saveName = names[r.intRange(0, 5)];
    s.difficulty = r.intRange(0, 4);
    s.money = randomMoney(r);
    s.billsToPay = r.floatRange(0, 5000);
    s.year = r.intRange(0, 8) == 0 ? 2000000 : r.intRange(1990, 2030);
    s.month = r.intRange(1, 13);
    s.week = r.intRange(1, 5);
    s.yearTemp = float(r.intRange(-5, 5));
    s.deskPcData = randomRecords(r, 2);
    s.shedPcData = randomRecords(r, 12);
    s.dumpsterPcData = randomRecords(r, 10);
    s.pcShopCounterPcData = randomRecords(r, 4);
    s.benchmarkEventPcData = randomRecord(r);
    *s.packagesPcData = randomRecords(r, 6);
    // Now and then the parcels and their times do not pair up.
    const int times = int(s.packagesPcData->size()) + (r.intRange(0, 5) == 0 ? 1 : 0);
    for (int i = 0; i < times; ++i) s.packageDeliveryTime->push_back(r.intRange(-3, 4));
    s.sbm = r.intRange(0, 3) == 0 ? kSandboxMark : 0;
    return s;
}

// The same text with a space in it: only the general reader takes it.
std::string spaced(const std::string& text) { return "{ " + text.substr(1); }

TEST(Save_WrittenText, ReadsAsTheGeneralReaderReadsIt) {
    eng::Random r(23);
    for (int round = 0; round < 300; ++round) {
        const std::string text = saveText(randomSave(r));
        SaveScript probe;
        ASSERT_TRUE(readWrittenSaveText(text, probe)) << text;
        SaveScript quick, general;
        const auto quickLists = quick.packagesPcData;
        const SaveReadResult a = readSaveText(text, quick);
        const SaveReadResult b = readSaveText(spaced(text), general);
        ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
        EXPECT_EQ(a.notes, b.notes);
        EXPECT_EQ(saveText(quick), saveText(general)) << text;
        EXPECT_EQ(std::signbit(quick.money), std::signbit(general.money));
        EXPECT_EQ(quick.packagesPcData, quickLists) << "the record keeps its own parcel list";
    }
}

// A save read over an earlier game gives what it gives a fresh record, and a
// record of the earlier game that something else still holds (as the online
// shop holds the records it lists) stays as it was and leaves the lists.
TEST(Save_WrittenText, ReadOverAnEarlierGameKeepsRecordsHeldElsewhere) {
    eng::Random r(41);
    for (int round = 0; round < 100; ++round) {
        const std::string text = saveText(randomSave(r));
        SaveScript fresh;
        ASSERT_TRUE(readSaveText(text, fresh).ok);
        SaveScript earlier = randomSave(r);
        std::vector<std::pair<PcDataPtr, PcData>> held;
        for (const PcDataList* list : {&earlier.deskPcData, &earlier.shedPcData, &earlier.dumpsterPcData,
                                       &earlier.pcShopCounterPcData, earlier.packagesPcData.get()})
            for (size_t i = 0; i < list->size(); i += 2) held.emplace_back((*list)[i], *(*list)[i]);
        if (round % 2 == 0) held.emplace_back(earlier.benchmarkEventPcData, *earlier.benchmarkEventPcData);

        ASSERT_TRUE(readSaveText(text, earlier).ok);
        EXPECT_EQ(saveText(earlier), saveText(fresh)) << text;
        for (const auto& [record, content] : held) {
            EXPECT_EQ(*record, content) << "round " << round;
            for (const PcDataList* list : {&earlier.deskPcData, &earlier.shedPcData, &earlier.dumpsterPcData,
                                           &earlier.pcShopCounterPcData, earlier.packagesPcData.get()})
                for (const PcDataPtr& now : *list) EXPECT_NE(now, record) << "round " << round;
            EXPECT_NE(earlier.benchmarkEventPcData, record) << "round " << round;
        }
    }
}

// A written text with a few characters changed, put in or taken out (most
// often at the punctuation and digits of the records, where the one pass
// takes its short cuts) is either left to the general reader or read just
// as that reader reads it.
TEST(Save_WrittenText, AChangedTextIsRefusedOrReadAsTheGeneralReaderReadsIt) {
    eng::Random r(77);
    const std::string alphabet = "0123456789-,[]{}\".eE+:\"x ";
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = saveText(randomSave(r));
        for (int change = r.intRange(1, 4); change > 0; --change) {
            const size_t at = size_t(r.intRange(0, int(text.size())));
            const char c = alphabet[size_t(r.intRange(0, int(alphabet.size())))];
            switch (r.intRange(0, 3)) {
                case 0: text.insert(at, 1, c); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = c; break;
            }
        }
        SaveScript quick;
        quick.saveName = "before";
        if (!readWrittenSaveText(text, quick)) {
            EXPECT_EQ(quick.saveName, "before") << text;
            continue;
        }
        ++taken;
        SaveScript general;
        const SaveReadResult read = readSaveText(spaced(text), general);
        ASSERT_TRUE(read.ok) << read.error << "\n" << text;
        SaveScript quickPaired;
        ASSERT_TRUE(readSaveText(text, quickPaired).ok);
        EXPECT_EQ(saveText(quickPaired), saveText(general)) << text;
    }
    // Most changes break the form; enough of them keep it (a digit for a digit).
    EXPECT_GT(taken, 100);
}

TEST(Save_WrittenText, LeavesEveryOtherFormToTheGeneralReader) {
    eng::Random r(5);
    SaveScript s = randomSave(r);
    s.saveName = "plain";
    s.money = 2.5f;
    const std::string text = saveText(s);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::vector<std::pair<const char*, std::string>> others = {
        {"a space", spaced(text)},
        {"an escaped name", replaced("\"plain\"", "\"pl\\u0061in\"")},
        {"a name beyond ASCII", replaced("\"plain\"", "\"pl\xc3\xa4in\"")},
        {"keys in another order", replaced("\"difficulty\":", "\"difficultx\":")},
        {"a short drive array", replaced("\"pcDrive35\":[", "\"pcDrive35\":[1,")},
        {"a fraction for a whole number", replaced("\"sbm\":", "\"sbm\":1.5,\"x\":")},
        {"minus zero", replaced("\"week\":", "\"week\":-0,\"x\":")},
        {"a number beyond 32 bits", replaced("\"month\":", "\"month\":4294967296,\"x\":")},
        {"a number just below 32 bits", replaced("\"month\":", "\"month\":-2147483649,\"x\":")},
        {"eleven digits", replaced("\"month\":", "\"month\":00000000001,\"x\":")},
        {"a leading zero", replaced("\"week\":", "\"week\":01,\"x\":")},
        {"an exponent on a whole number", replaced("\"year\":", "\"year\":1e3,\"x\":")},
        {"a bare minus", replaced("\"year\":", "\"year\":-,\"x\":")},
        {"minus one with a fraction", replaced("\"sbm\":", "\"sbm\":-1.5,\"x\":")},
        {"minus one with an exponent", replaced("\"sbm\":", "\"sbm\":-1e1,\"x\":")},
        {"a fraction without digits", replaced("\"money\":", "\"money\":1.,\"x\":")},
        {"a number beyond a double", replaced("\"money\":2.5", "\"money\":-3.5e+378")},
        {"something after it", text + " "},
        {"half of it", text.substr(0, text.size() / 2)},
        {"nothing", ""},
    };
    for (const auto& [what, other] : others) {
        SaveScript untouched;
        untouched.saveName = "before";
        EXPECT_FALSE(readWrittenSaveText(other, untouched)) << what;
        EXPECT_EQ(untouched.saveName, "before") << what;
    }
}

}  // namespace
}  // namespace bb
