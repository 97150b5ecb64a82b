// End to end through the headless console, on the game's own catalogue: the
// holes a player could use to get something for nothing, and the windows that
// must not outlive what they show.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "benchmark/benchmark_events.h"
#include "console_game_test.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/weighted_draw.h"
#include "pcmodel/spec_texts.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "trading/online_pc_shop.h"

namespace bb {
namespace {

constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";
constexpr const char* kStock = "World/PcShopObj/PcShopStorage/Slot";

class FairPlay_Console : public ConsoleGameTest {
protected:
    FairPlay_Console() : ConsoleGameTest(5, "bb-fair-play") {}
    bool active(const std::string& path) { return get(path)["active"].get<bool>(); }
    // A sandbox game with unlimited money, so that any stock item is affordable.
    void startGame() {
        run("set-menu loadAction=0 saveName=fair difficulty=2 startingYear=2000 sbm=52 im=true");
        run("open-scene 1");
        run("tap EnablePcShopButton");
        run("advance 0.1");
    }
    // The first stock slot that holds an item, or -1.
    int firstStockItem() {
        const eng::Json stock = run("state")["stock"];
        for (size_t i = 0; i < stock.size(); ++i)
            if (stock[i] != nullptr) return int(i);
        return -1;
    }
    std::string stockItem(int slot) { return itemPath(std::string(kStock) + std::to_string(slot)); }
    std::string onPage(const std::string& name, const std::string& page) {
        for (const auto& path : run("find " + name))
            if (path.get<std::string>().find(page) != std::string::npos) return path.get<std::string>();
        return name;
    }
    void nextWeek() {
        if (!active("NextWeekButton")) run("advance 60");
        if (active("PcOptionsWindow"))
            pressUnderTheWindow("NextWeekButton");
        else
            run("tap NextWeekButton");
    }
    // The open window's backdrop keeps every other control from the finger.
    // The window must close all the same whatever changes the place or the
    // week, so the control is pressed past it.
    void pressUnderTheWindow(const std::string& name) {
        EXPECT_NE(error("tap " + name).find("is covered by Canvas/PcOptionsWindow"), std::string::npos) << name;
        const auto found = eng::Engine::get().scene()->findAll(name);
        ASSERT_EQ(found.size(), 1u) << name;
        found.front()->getComponent<eng::Button>()->click();
    }
    std::string buyButton(bool isPc) { return onPage("BuyItemButton", isPc ? "PcPage" : "MonitorPage"); }
};

TEST_F(FairPlay_Console, ATapOnAStockItemOpensItsBuyPageWithThePrice) {
    startGame();
    const int slot = firstStockItem();
    ASSERT_GE(slot, 0) << "the shop's first stock has something";
    eng::Json s = run("state");
    const eng::Json item = s["stock"][slot];
    const bool isPc = item["type"] == 0;
    const float price = s["storageItemValue"][slot];

    // The item's body, not its tag: the buy page, and no way to move it.
    run("tap " + stockItem(slot));
    EXPECT_TRUE(active("PcOptionsWindow"));
    EXPECT_TRUE(active(isPc ? "PcOptionsBuyButtons" : "MonitorOptionsBuyButtons"));
    EXPECT_FALSE(active(isPc ? "PcOptionsMoveButtons" : "MonitorOptionsMoveButtons"));
    EXPECT_EQ(label(buyButton(isPc) + "/Text"), "Buy for " + fixedText(price, 1));
    EXPECT_EQ(error("tap " + onPage(isPc ? "MovePc3Button" : "MoveMonitor3Button", isPc ? "PcPage" : "MonitorPage"))
                  .rfind("error: ", 0),
              0u)
        << "the move buttons are hidden";
    EXPECT_EQ(run("state")["stock"][slot], item) << "nothing but a purchase takes the item";

    // Bought, it stands on the counter without its tag, and keeps it hidden
    // wherever the player moves it.
    run("tap " + buyButton(isPc));
    s = run("state");
    EXPECT_EQ(s["stock"][slot], nullptr);
    ASSERT_EQ(s["counter"][0], item);
    const std::string onCounter = itemPath("World/PcShopObj/PcShopCounterStorage/Slot0");
    EXPECT_FALSE(active(onCounter + "/BuyItemObj"));
    run("tap " + onCounter);
    EXPECT_TRUE(active(isPc ? "PcOptionsMoveButtons" : "MonitorOptionsMoveButtons"));
    run("tap " + onPage(isPc ? "MovePc0Button" : "MoveMonitor0Button", isPc ? "PcPage" : "MonitorPage"));
    const std::string inShed = itemPath(std::string(kShed) + "1");
    ASSERT_FALSE(inShed.empty());
    EXPECT_FALSE(active(inShed + "/BuyItemObj"));
}

TEST_F(FairPlay_Console, ChangingPlaceClosesTheOptionsWindow) {
    startGame();
    const int slot = firstStockItem();
    ASSERT_GE(slot, 0);
    const bool isPc = run("state")["stock"][slot]["type"] == 0;
    run("tap " + stockItem(slot) + "/BuyItemObj");
    ASSERT_TRUE(active("PcOptionsWindow"));

    // The buy page cannot follow the player to the dumpster.
    pressUnderTheWindow("EnableDumpsterButton");
    EXPECT_FALSE(active("PcOptionsWindow"));
    EXPECT_EQ(error("tap " + buyButton(isPc)).rfind("error: ", 0), 0u);
    EXPECT_NE(run("state")["stock"][slot], nullptr);

    run("tap EnableShedButton");
    run("tap " + itemPath(std::string(kShed) + "0"));
    ASSERT_TRUE(active("PcOptionsWindow"));
    pressUnderTheWindow("EnableRoomButton");
    EXPECT_FALSE(active("PcOptionsWindow"));
}

TEST_F(FairPlay_Console, AnItemDestroyedByTheWeekClosesItsWindow) {
    startGame();
    // The dumpster is emptied and refilled every week.
    run("tap EnableDumpsterButton");
    int slot = -1;
    for (int week = 0; week < 20 && slot < 0; ++week) {
        const eng::Json dumpster = run("state")["dumpster"];
        for (size_t i = 0; i < dumpster.size() && slot < 0; ++i)
            if (dumpster[i] != nullptr) slot = int(i);
        if (slot < 0) nextWeek();
    }
    ASSERT_GE(slot, 0) << "the dumpster finds something within 20 weeks";
    run("tap " + itemPath(std::string(kDumpster) + std::to_string(slot)));
    ASSERT_TRUE(active("PcOptionsWindow"));
    nextWeek();
    EXPECT_FALSE(active("PcOptionsWindow"));

    // The shop's stock is renewed in weeks 2 and 4: its buy page goes with it.
    run("tap EnablePcShopButton");
    int stockSlot = -1;
    for (int week = 0; week < 20; ++week) {
        const int w = run("state")["week"];
        stockSlot = firstStockItem();
        if ((w == 1 || w == 3) && stockSlot >= 0) break;
        nextWeek();
    }
    ASSERT_GE(stockSlot, 0);
    run("tap " + stockItem(stockSlot));
    ASSERT_TRUE(active("PcOptionsWindow"));
    nextWeek();
    EXPECT_FALSE(active("PcOptionsWindow"));
}

}  // namespace
}  // namespace bb

namespace bb {
namespace {

// A whole save in the game's own form without the benchmark hall's entry, as
// older saves were written.
constexpr const char* kSaveWithoutHall =
    R"({"saveName":"Old","difficulty":1,"money":500.0,"billsToPay":0.0,"year":1995,"month":3,"week":2,)"
    R"("yearTemp":0.0,"deskPcData":[],"shedPcData":[],"dumpsterPcData":[],"pcShopCounterPcData":[],)"
    R"("packagesPcData":[],"packageDeliveryTime":[],"sbm":0})";

class FairLoad_Console : public ConsoleGameTest {
protected:
    FairLoad_Console() : ConsoleGameTest(11, "bb-fair-load") {}
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    bool fileExists(const std::string& name) const {
        eng::Engine::get().data().flush();
        return std::filesystem::exists(dir_ / name);
    }
    // The menu still holds the choices of a sandbox game with unlimited money
    // started earlier in this run, then the player picks the save.
    void openSavedAfterASandbox(const std::string& name, int sandboxYear) {
        run("set-menu loadAction=0 saveName=Sandbox difficulty=3 startingYear=" + std::to_string(sandboxYear) +
            " sbm=52 im=true");
        run("set-menu loadAction=1 saveName=" + name);
        run("open-scene 1");
    }
    std::string infoShown() { return get("InfoPanel")["active"].get<bool>() ? label("InfoText") : std::string(); }
};

TEST_F(FairLoad_Console, ASaveThatCannotBeLoadedStartsAFreshNormalGame) {
    const struct {
        const char* name;
        std::string told;
    } cases[] = {
        {"Gone", "This save could not be found, so a new game was started."},
        {"Broken",
         "This save could not be read, so a new game was started. The old file was kept as Broken.kvts.unreadable."},
    };
    for (const int sandboxYear : {1990, 2016}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after a sandbox of " + std::to_string(sandboxYear));
            writeFile("Broken.kvts", "this is no save");
            openSavedAfterASandbox(c.name, sandboxYear);
            EXPECT_EQ(infoShown(), c.told);
            const eng::Json state = run("state");
            EXPECT_EQ(state["sbm"], 0) << "a normal game, not the menu's leftover sandbox";
            EXPECT_EQ(state["difficulty"], 2);
            EXPECT_TRUE(state["money"].is_number()) << "no unlimited money";
            const int year = state["year"].get<int>();
            EXPECT_TRUE(year == 1999 || year == 2000) << year << ": a new game of difficulty 2 starts in 1999 or 2000";
            EXPECT_EQ(state["saveName"], c.name);
            run("open-scene 0");
            run("advance 0.1");
            eng::Engine::get().data().flush();
            std::filesystem::remove(dir_ / "Broken.kvts.unreadable");
            std::filesystem::remove(dir_ / "Gone.kvts");
            std::filesystem::remove(dir_ / "Broken.kvts");
        }
    }
}

TEST_F(FairLoad_Console, ASaveWithoutTheHallsEntryLoadsWithoutAlarm) {
    writeFile("Old.kvts", kSaveWithoutHall);
    run("set-menu loadAction=1 saveName=Old");
    run("open-scene 1");
    EXPECT_EQ(infoShown(), "");
    EXPECT_FALSE(fileExists("Old.kvts.before-load")) << "nothing was left out, so nothing is kept aside";
    const eng::Json state = run("state");
    EXPECT_EQ(state["year"], 1995);
    EXPECT_FLOAT_EQ(state["money"].get<float>(), 500);
}

}  // namespace
}  // namespace bb

namespace bb {
namespace {

// A game far beyond today, on the game's own catalogue: the world the player
// meets there is as full as in the early years.
class LateYears_Console : public ConsoleGameTest {
protected:
    LateYears_Console() : ConsoleGameTest(23, "bb-late-years") {}
    bool active(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    static int itemsIn(const eng::Json& slots) {
        int n = 0;
        for (const eng::Json& slot : slots) n += slot != nullptr;
        return n;
    }
    void nextWeek() {
        if (!active("NextWeekButton")) run("advance 60");
        run("tap NextWeekButton");
    }
    // Every rival of the open event, with a processor of the event's window.
    void expectRivals(const eng::Json& state) {
        const int year = state["year"];
        const int type = state["event"]["type"];
        const AgeWindow ages = *benchmarkEvents::rivalAgesOf(type, year);
        const eng::Json hall = state["hall"];
        ASSERT_EQ(hall.size(), 6u);
        for (size_t i = 0; i + 1 < hall.size(); ++i) {
            ASSERT_NE(hall[i], nullptr) << "rival " << i << " of event " << type << " in " << year;
            const PcCpu* cpu = catalogue().GetPcCpu(hall[i]["pcCpu"].get<int>());
            ASSERT_NE(cpu, nullptr) << "rival " << i;
            EXPECT_TRUE(isEligibleByAge(cpu->yearAvailable, year, ages.minAgeYears, ages.maxAgeYears))
                << cpu->Name << " for event " << type << " in " << year;
        }
        EXPECT_EQ(hall[5], nullptr) << "the player's slot";
    }
};

TEST_F(LateYears_Console, In2100TheEventsHaveRivalsAndTheShopsAndTheDumpsterHaveStock) {
    run("set-menu loadAction=0 saveName=late difficulty=2 startingYear=2100 sbm=52 im=true");
    run("open-scene 1");
    run("advance 0.1");
    eng::Json s = run("state");
    ASSERT_EQ(s["year"], 2100);
    int stock = itemsIn(s["stock"]);
    int dumpster = itemsIn(s["dumpster"]);
    std::set<int> events;
    // From any week of a month to the first weeks of an odd and an even month.
    for (int press = 0; press < 12; ++press) {
        nextWeek();
        s = run("state");
        dumpster += itemsIn(s["dumpster"]);
        const int week = s["week"];
        if (week == 2 || week == 4) stock += itemsIn(s["stock"]);
        if (week != 1) continue;
        EXPECT_TRUE(s["event"]["open"].get<bool>()) << "month " << s["month"];
        expectRivals(s);
        events.insert(s["event"]["type"].get<int>());
    }
    EXPECT_EQ(events, (std::set<int>{0, 3})) << "the frames-per-second and the ultimate events";
    EXPECT_GT(stock, 0) << "the shop's stock, renewed twice a month";
    EXPECT_GT(dumpster, 0) << "the dumpster, refilled every week";

    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    const std::regex price(R"(\d+\.\d)");
    for (int category = 0; category < 2; ++category) {
        run("tap SetProductCategory" + std::to_string(category) + "Button");
        for (int band = 0; band <= OnlinePcShop::kVintage; ++band) {
            run("tap SetProductSubCategory" + std::to_string(band) + "Button");
            for (int i = 0; i < 6; ++i) {
                const std::string slot = pathOf("Listing" + std::to_string(i));
                const std::string at = std::to_string(category) + "/" + std::to_string(band) + "/" + std::to_string(i);
                EXPECT_TRUE(std::regex_match(label(slot + "/Price"), price)) << at << ": " << label(slot + "/Price");
                EXPECT_FALSE(get(slot + "/Picture")["children"].empty()) << at;
            }
        }
    }
}

}  // namespace
}  // namespace bb
