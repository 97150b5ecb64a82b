#pragma once
// What the player's progress layer keeps of one game, beside its save: the
// first steps done, the goals reached, every part the player has held, and
// the money's road week by week and month by month. It is read from the game
// and never written into it, so a lost or damaged copy costs the player only
// this record, never the game.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bb {

// Money sums are kept in double precision, so that they add up exactly to the
// single-precision money they follow.
using ProgressJson = nlohmann::ordered_json;

// Where money came from or went; a change the layer saw no cause for is Other.
// A sale of the counter books each item by its origin: what was found in the
// dumpster into DumpsterSales, everything else (bought at the shop, ordered
// online, the gift, and what is of unknown origin) into ShopSales.
enum class MoneySource { DumpsterSales, ShopSales, ShopBuys, OnlineShop, Prizes, Bills, Gamble, Other };
inline constexpr int kMoneySourceCount = 8;
// The ledger's names of the sources, in the enum's order.
const char* moneySourceName(MoneySource source);

struct LedgerMonth {
    int year = 0;
    int month = 0;
    // Income (positive) and spending (negative) by source, summed over the month.
    std::array<double, kMoneySourceCount> sums{};
};

// Where an item came from; Unknown for one held before origins were kept.
enum class ItemOrigin { Unknown, Dumpster, Shop, Parcel, Gift };
inline constexpr int kItemOriginCount = 5;

// The places of the player's items, in the save's order.
enum class ItemPlace { Desk, Shed, Dumpster, Counter, Hall };
inline constexpr int kItemPlaceCount = 5;

// An item's origin as the file keeps it: under the item's place in the save
// (the `at`-th item of the place, or the monitor on it), with the price and
// week of a buy from the shop made in the week of the save.
struct PlacedOrigin {
    ItemPlace place = ItemPlace::Desk;
    int at = 0;
    bool monitor = false;
    ItemOrigin origin = ItemOrigin::Unknown;
    int boughtWeek = -1;
    double price = 0;
    bool operator==(const PlacedOrigin&) const = default;
};

// The kinds of parts of the collection book.
enum class PartKind { Case, Cpu, Gpu, Ram, Hdd, Drive, Monitor };
inline constexpr int kPartKindCount = 7;
const char* partKindName(PartKind kind);

struct ProgressRecord {
    // Keys of the first steps ticked, and whether the player put the list away.
    std::set<std::string> stepsDone;
    bool stepsPutAway = false;
    // Keys of the goal tiers reached ("money.2").
    std::set<std::string> goalsReached;
    // Catalogue IDs of every part held, by kind.
    std::array<std::set<int>, kPartKindCount> held;
    // The money at the start of the record and at the end of every week since.
    std::vector<double> weeklyMoney;
    std::vector<LedgerMonth> months;
    // What goals count that the game does not keep.
    double mostMoney = 0;
    std::set<int> eventKindsWon;
    int eventsWon = 0;
    double fastestBuild = 0;  // MHz times cores of a desk PC right after a swap
    int monthsWithoutReminder = 0;
    int longestWithoutReminder = 0;
    // The first gamble of a game asks once.
    bool gambleAsked = false;
    // Achievements this game has told of, each once.
    std::set<std::string> achievementsTold;
    // The origins of the items held, as they were when the file was written.
    std::vector<PlacedOrigin> origins;
};

// The record's text; a record read back from it is the same.
ProgressJson progressJson(const ProgressRecord& record);
// Reads a record; false (and `why` naming the key) when the text is not one.
// Absent keys keep their empty values.
bool readProgress(const std::string& text, ProgressRecord& record, std::string& why);

}  // namespace bb
