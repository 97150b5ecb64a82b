// End to end through the headless console: the shop lays out its deal in
// clear cells. Prices hang under their items, clear of the sign and the
// captions; each counter item shows what the shop would pay for it, the sell
// button the total, and the button's place says so when the counter is empty.

#include <string>

#include "console_game_test.h"
#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

constexpr const char* kStock = "World/PcShopObj/PcShopStorage/Slot";

class ShopCells_Console : public ConsoleGameTest {
protected:
    ShopCells_Console() : ConsoleGameTest(3, "bb-shop-cells-console") {}
    // A sandbox game with one PC in stock, the gift in the shed and a monitor in the dumpster.
    void startSandbox() {
        run("set-menu loadAction=0 saveName=cells difficulty=2 startingYear=1995 sbm=52 im=on");
        run("open-scene 1");
    }
    bool active(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    void showShop() {
        run("tap EnablePcShopButton");
        run("advance 0.1");
    }
    void toCounter(const std::string& place, const std::string& item, const std::string& move) {
        run("tap Enable" + place + "Button");
        run("tap " + item);
        run("tap " + move);
        showShop();
    }
    float total() { return run("state")["counterTotalValue"].get<float>(); }
    // A world object's height on the canvas, whose y grows downwards.
    float canvasY(const std::string& path) { return 1160 - 100 * get(path)["position"][1].get<float>(); }
};

TEST_F(ShopCells_Console, EachCounterItemShowsWhatItFetchesAndTheButtonTheTotal) {
    startSandbox();
    toCounter("Shed", "World/ShedObj/ShedStorage/Slot0/Pc", "MovePc3Button");
    const float gift = total();
    ASSERT_GT(gift, 0);
    EXPECT_EQ(label("CounterOffer0"), "Offer " + fixedText(gift, 1));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(active("CounterOffer" + std::to_string(i))) << i;

    toCounter("Dumpster", "World/DumpsterObj/DumpsterStorage/Slot0/Monitor", "MoveMonitor3Button");
    const float both = total();
    EXPECT_TRUE(active("CounterOffer1"));
    EXPECT_EQ(label("CounterOffer0"), "Offer " + fixedText(gift, 1));
    EXPECT_EQ(label("CounterOffer1"), "Offer " + fixedText(both - gift, 1));
    EXPECT_EQ(label("PcShopSellText"), "Sell items for " + fixedText(both, 1));
}

TEST_F(ShopCells_Console, TheSellButtonsPlaceSaysWhenTheCounterIsEmpty) {
    startSandbox();
    showShop();
    EXPECT_FALSE(active("PcShopSellButton"));
    EXPECT_TRUE(active("CounterEmptyButton"));
    EXPECT_FALSE(get("CounterEmptyButton")["button"]["interactable"].get<bool>());
    EXPECT_EQ(label(pathOf("CounterEmptyButton") + "/Text"), "Counter is empty");
    EXPECT_EQ(get("CounterEmptyPlate")["position"], get("PcShopSellButton")["position"]) << "the same place";

    toCounter("Shed", "World/ShedObj/ShedStorage/Slot0/Pc", "MovePc3Button");
    EXPECT_TRUE(active("PcShopSellButton"));
    EXPECT_FALSE(active("CounterEmptyButton"));
    run("tap PcShopSellButton");
    run("advance 0.1");
    EXPECT_FALSE(active("PcShopSellButton"));
    EXPECT_TRUE(active("CounterEmptyButton"));
}

TEST_F(ShopCells_Console, PricesHangUnderTheirItemsClearOfTheSignAndTheCaption) {
    startSandbox();
    showShop();
    int priced = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string slot = kStock + std::to_string(i);
        const eng::Json children = get(slot)["children"];
        if (children.empty()) continue;
        const std::string item = slot + "/" + children[0].get<std::string>();
        const std::string tag = item + "/BuyItemObj";
        ASSERT_TRUE(get(tag)["active"].get<bool>()) << tag;
        EXPECT_EQ(label(tag + "/PriceText"), fixedText(run("state")["storageItemValue"][i].get<float>(), 1));
        // The tag's middle lies under the item's foot, which stands at the item's root.
        EXPECT_GT(canvasY(tag), canvasY(item)) << tag;
        // Under the sign (the picture's top 30 of 470 rows) and above the caption line.
        EXPECT_GT(canvasY(tag) - 28, 220 + 30 * 4) << tag;
        EXPECT_LT(canvasY(tag) + 28, 220 + 900) << tag;
        ++priced;
    }
    EXPECT_GT(priced, 0);
    EXPECT_EQ(label("StockCaption"), "\u25B2 Tap an item to buy");
    EXPECT_EQ(label("CounterCaption"), "Your counter \u25BC");
}

}  // namespace
}  // namespace bb
