// Faults that the fuzz targets and the soak test found, each kept as the
// smallest case that showed it.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "pcmodel/database.h"
#include "persistence/save_file.h"

namespace bb {
namespace {

TEST(Reliability_SaveFile, AYearTheCalendarCouldNotFollowIsReadAsItsLastYear) {
    SaveScript save;
    const SaveReadResult r = readSaveText(R"({"year":2147483647,"month":12,"week":4})", save);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(save.year, 1000000);
    EXPECT_EQ(r.notes, std::vector<std::string>{"year 2147483647 is beyond 1000000 and is read as 1000000"});

    SaveScript last;
    EXPECT_TRUE(readSaveText(R"({"year":1000000})", last).notes.empty());
    EXPECT_EQ(last.year, 1000000);
}

TEST(Reliability_Catalogue, ANumberBeyondAnyDoubleIsRefusedWithAMessage) {
    for (const char* text : {R"({"PcCases": [{"ID": 3e4147}]})", R"({"PcCases": -1e999})"}) {
        std::string error;
        EXPECT_EQ(loadCatalogue(text, "big.json", error), nullptr) << text;
        EXPECT_EQ(error, "big.json: not valid JSON: a number is too large to read") << text;
    }
}

}  // namespace
}  // namespace bb
