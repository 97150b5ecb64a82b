// The progress file's text: the item origins come back as written, a month
// of a file from before the counter's sales were split reads its sales as
// shop sales, and a wrong origin makes the file unreadable, naming the key.

#include <gtest/gtest.h>

#include <string>

#include "progress/progress_record.h"

namespace bb {
namespace {

TEST(ProgressRecord, TheItemsOriginsComeBackAsWritten) {
    ProgressRecord r;
    // The five entries use five different places and five different origins, so a name that is
    // written one way and read another fails the comparison below. Only the counter's entry sets a
    // week and a price; the others keep the defaults.
    r.origins = {{ItemPlace::Counter, 1, false, ItemOrigin::Shop, 4821, 312.5},
                 {ItemPlace::Desk, 0, true, ItemOrigin::Dumpster},
                 {ItemPlace::Shed, 2, false, ItemOrigin::Parcel},
                 {ItemPlace::Hall, 0, false, ItemOrigin::Gift},
                 {ItemPlace::Dumpster, 3, false, ItemOrigin::Unknown}};
    const std::string text = progressJson(r).dump();
    // The search is for an exact run of text, so key order and spacing count as well as the
    // values.
    EXPECT_NE(text.find(R"({"place":"counter","at":1,"monitor":false,"origin":"shop","boughtWeek":4821,"price":312.5})"),
              std::string::npos)
        << text;
    ProgressRecord back;
    std::string why;
    ASSERT_TRUE(readProgress(text, back, why)) << why;
    EXPECT_EQ(back.origins, r.origins);
}

TEST(ProgressRecord, AMonthFromBeforeTheSalesWereSplitBooksItsSalesAsShopSales) {
    ProgressRecord r;
    std::string why;
    ASSERT_TRUE(readProgress(R"({"months":[{"year":1996,"month":5,"sums":[82.5,-40,-12,100,-30,-5,1]}]})", r, why))
        << why;
    ASSERT_EQ(r.months.size(), 1u);
    // Seven sums go in and eight are expected: a 0 is put in front, so 82.5 moves from index 0 to
    // 1 and the closing 1 from index 6 to 7.
    const std::array<double, kMoneySourceCount> sums = {0, 82.5, -40, -12, 100, -30, -5, 1};
    EXPECT_EQ(r.months[0].sums, sums);
    EXPECT_STREQ(moneySourceName(MoneySource::DumpsterSales), "Dumpster sales");
    EXPECT_STREQ(moneySourceName(MoneySource::ShopSales), "Shop sales");
}

TEST(ProgressRecord, AWrongOriginOrPlaceMakesTheFileUnreadable) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text is well-formed JSON, so it is the content that is refused. Three sums match
    // neither the seven taken above nor a full set.
    for (const Case& c : {Case{R"({"origins":[{"place":"counter","origin":"stolen"}]})", "origins.origin names no origin"},
                          Case{R"({"origins":[{"place":"attic","origin":"shop"}]})", "origins.place names no place"},
                          Case{R"({"origins":[7]})", "origins holds an entry that is not an item"},
                          Case{R"({"months":[{"sums":[1,2,3]}]})", "months.sums has not one sum per source"}}) {
        ProgressRecord r;
        std::string why;
        EXPECT_FALSE(readProgress(c.text, r, why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

}  // namespace
}  // namespace bb
