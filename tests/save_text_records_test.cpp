// The save's records are written straight to text: byte for byte what their
// JSON objects write.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persistence/save_file.h"
#include "platform/random.h"

namespace bb {
namespace {

// Fills a save with random and extreme records, turns it into text with saveText, and searches
// that text for what pcDataJson and dump give for the same records. The places covered are lists
// held directly, a list held behind a pointer, and a single record. Each search includes the key
// and the character after the value, so an extra, lost or altered record makes the match fail.
PcDataPtr randomRecord(eng::Random& r) {
    auto d = std::make_shared<PcData>();
    d->type = r.intRange(-1, 2);
    for (int* id : {&d->pcCase, &d->pcCpu, &d->pcRam, &d->pcGpu, &d->pcHdd, &d->pcMonitor}) *id = r.intRange(-1, 5000);
    for (int& id : d->pcDrive525) id = r.intRange(-1, 60);
    for (int& id : d->pcDrive525fh) id = r.intRange(-1, 60);
    for (int& id : d->pcDrive35) id = r.intRange(-1, 60);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // plain literal.
    if (r.intRange(0, 4) == 0) d->pcCpu = -2147483647 - 1;  // the ends of int are written whole too
    if (r.intRange(0, 4) == 0) d->pcRam = 2147483647;
    return d;
}

std::string objectsText(const PcDataList& records) {
    std::string out = "[";
    // The comma goes before every record but the first, so an empty list gives "[]".
    for (size_t i = 0; i < records.size(); ++i) out += (i > 0 ? "," : "") + pcDataJson(*records[i]).dump();
    return out + "]";
}

TEST(Save_RecordText, EveryPlaceIsWrittenAsItsRecordsObjectsWouldBe) {
    // The fixed seed makes a failure repeat with the same records.
    eng::Random r(17);
    SaveScript save;
    for (int i = 0; i < 40; ++i) {
        save.shedPcData.push_back(randomRecord(r));
        save.pcShopCounterPcData.push_back(randomRecord(r));
        save.packagesPcData->push_back(randomRecord(r));
        save.packageDeliveryTime->push_back(i);
    }
    save.benchmarkEventPcData = randomRecord(r);
    const std::string text = saveText(save);
    EXPECT_NE(text.find("\"shedPcData\":" + objectsText(save.shedPcData) + ","), std::string::npos);
    EXPECT_NE(text.find("\"pcShopCounterPcData\":" + objectsText(save.pcShopCounterPcData) + ","), std::string::npos);
    EXPECT_NE(text.find("\"packagesPcData\":" + objectsText(*save.packagesPcData) + ","), std::string::npos);
    EXPECT_NE(text.find("\"benchmarkEventPcData\":" + pcDataJson(*save.benchmarkEventPcData).dump() + ","),
              std::string::npos);
    // Nothing was put on the desk: an empty list is still written, not left out.
    EXPECT_NE(text.find("\"deskPcData\":[],"), std::string::npos);
    // And it still reads back as the same records.
    SaveScript back;
    ASSERT_TRUE(readSaveText(text, back).ok);
    ASSERT_EQ(back.shedPcData.size(), save.shedPcData.size());
    // Compares the records themselves, not the pointers to them.
    for (size_t i = 0; i < save.shedPcData.size(); ++i) EXPECT_EQ(*back.shedPcData[i], *save.shedPcData[i]) << i;
}

TEST(Save_RecordText, TheLongestRecordIsWrittenWhole) {
    PcData longest;
    // As text this is -2147483648, 11 characters, the longest an int can get.
    constexpr int kLowest = -2147483647 - 1;
    for (int* id : {&longest.type, &longest.pcCase, &longest.pcCpu, &longest.pcRam, &longest.pcGpu, &longest.pcHdd,
                    &longest.pcMonitor})
        *id = kLowest;
    longest.pcDrive525.fill(kLowest);
    longest.pcDrive525fh.fill(kLowest);
    longest.pcDrive35.fill(kLowest);
    SaveScript save;
    save.benchmarkEventPcData = std::make_shared<PcData>(longest);
    EXPECT_NE(saveText(save).find("\"benchmarkEventPcData\":" + pcDataJson(longest).dump() + ","), std::string::npos);
}

TEST(Save_RecordText, AMissingRecordIsWrittenAsNoItem) {
    SaveScript save;
    // A null entry still takes its place in the list, written as a default record whose type is
    // -1.
    save.dumpsterPcData = {nullptr};
    PcData none;
    none.type = -1;
    EXPECT_NE(saveText(save).find("\"dumpsterPcData\":[" + pcDataJson(none).dump() + "]"), std::string::npos);
}

}  // namespace
}  // namespace bb
