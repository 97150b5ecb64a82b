// The monthly bills in the real game scene: the raise by difficulty, the
// reminder, the seizure of the shed and the desk, and paying from the mail.

#include <gtest/gtest.h>

#include <limits>

#include "achievements/achievement_ids.h"
#include "pcmodel/spec_texts.h"
#include "platform/ui.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using namespace tradingworld;

// The expected text in full: tests compare it with the whole of warningShown(), so a change of
// wording in the game fails here.
constexpr const char* kReminder = "This is an urgent reminder to pay your bills";
// Stands for unlimited money in the paying table. Infinity minus 300 is still infinity, so an
// exact comparison holds before and after the payment.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Bills : public TradingWorld {
protected:
    // A difficulty with no raise, so that the amount set is the amount tested.
    void noRaise() const { game->saveScript->difficulty = 0; }
    // Item i goes to slot i, PCs at even indexes and monitors at odd ones, so that counting the
    // shed covers both kinds.
    void fillShed(size_t items) const {
        for (size_t i = 0; i < items; ++i)
            place(i % 2 ? monitorRecord(ids::kMonitor30) : pcRecord(PcParts{}), slot(game->shedStorage, i));
    }
    // A monitor of -1 leaves the PC without one. The caller picks the pivot, and deskCount() looks
    // at pivots 0 and 1 only.
    eng::Object* deskPc(size_t k, int monitor = -1) const {
        PcParts parts;
        parts.monitor = monitor;
        return place(pcRecord(parts), pcs->pcPivot[k].get(), true);
    }
    size_t deskCount() const { return (pcs->deskPc(0) ? 1 : 0) + (pcs->deskPc(1) ? 1 : 0); }
    // Keeps only the tax achievement, so that other reports from the same run cannot disturb the
    // count.
    std::vector<std::string> taxReports() const {
        std::vector<std::string> list;
        for (const auto& id : reported())
            if (id == AchievementIds::achievement_tax_evasion_gone_wrong) list.push_back(id);
        return list;
    }
};

TEST_F(Bills, TheMonthlyRaiseFollowsTheDifficulty) {
    struct RaiseCase {
        int difficulty;
        int from, end;  // the draw's range, end excluded; equal for no draw
    };
    // Difficulties 0 and 4 lie on either side of the three that raise the bills, and must neither
    // add anything nor draw a number.
    const RaiseCase cases[] = {{1, 10, 30}, {2, 30, 60}, {3, 60, 90}, {0, 0, 0}, {4, 0, 0}};
    for (const RaiseCase& c : cases) {
        game->saveScript->difficulty = c.difficulty;
        calendar->billsToPay = 5;
        // A copy of the game's generator in its present state. Drawing from the copy foretells the
        // game's next draw without using it up, so the copy must be made before updateBills().
        eng::Random foresight = random();
        const int raise = c.end > c.from ? foresight.intRange(c.from, c.end) : 0;
        const uint64_t before = random().drawCount();
        calendar->updateBills();
        // At difficulty 1 the draw is 10 to 29, so bills of 5 become 15 to 34.
        EXPECT_EQ(calendar->billsToPay, 5.0f + float(raise)) << c.difficulty;
        EXPECT_EQ(random().drawCount() - before, c.end > c.from ? 1u : 0u) << c.difficulty;
        EXPECT_EQ(game->billsText->text, fixedText(calendar->billsToPay, 1)) << c.difficulty;
    }
}

// Three items wait in the shed in each case, so an unchanged count shows that nothing was seized,
// not that there was nothing to seize.
TEST_F(Bills, TheReminderBandIsFrom250ToBelow400) {
    noRaise();
    fillShed(3);
    struct BandCase {
        float bills;
        const char* warning;
        float after;
    };
    // Both edges of the band: 250 already reminds, and 399.9 still only reminds. A raise would
    // push 399.9 over the limit, hence noRaise().
    const BandCase cases[] = {
        {249.9f, "", 249.9f}, {250, kReminder, 250}, {399.9f, kReminder, 399.9f}, {0, "", 0}};
    for (const BandCase& c : cases) {
        // Hidden before each case, so that a reminder left by the previous one is not read as this
        // one's. The last case, with no debt, follows one that warns.
        game->warningPanel->setActive(false);
        calendar->billsToPay = c.bills;
        calendar->updateBills();
        EXPECT_EQ(warningShown(), c.warning) << c.bills;
        EXPECT_EQ(calendar->billsToPay, c.after) << c.bills;
        EXPECT_EQ(itemsIn(game->shedStorage), 3u) << c.bills;
    }
}

// One row of the seizure table: taken is the number named in the warning, shed and desk together,
// and deskLeft is how many desk PCs remain.
struct SeizureCase {
    const char* what;
    size_t shedItems;
    size_t deskPcs;
    int taken;
    size_t deskLeft;
};

TEST_F(Bills, From400TheShedAndPerhapsTheDeskAreTaken) {
    // The desk is spared once the shed yields ten. With nine, both desk PCs go as well and the
    // warning says 9 + 2 = 11.
    const SeizureCase cases[] = {
        {"a full shed spares the desk", 12, 2, 12, 2},
        {"ten from the shed spare the desk", 10, 2, 10, 2},
        {"nine from the shed take the desk too", 9, 2, 11, 0},
        {"an empty shed and one desk PC", 0, 1, 1, 0},
    };
    for (const SeizureCase& c : cases) {
        noRaise();
        game->warningPanel->setActive(false);
        fillShed(c.shedItems);
        for (size_t k = 0; k < c.deskPcs; ++k) deskPc(k);
        // Exactly 400 is the lowest debt that seizes, and with no raise it is still 400 when the
        // limit is tested.
        calendar->billsToPay = 400;
        game->money = 77;
        calendar->updateBills();
        EXPECT_EQ(warningShown(), "Due to not paying your bills, your " + std::to_string(c.taken) +
                                      " possessions have been taken")
            << c.what;
        EXPECT_EQ(itemsIn(game->shedStorage), 0u) << c.what;
        EXPECT_EQ(deskCount(), c.deskLeft) << c.what;
        EXPECT_EQ(calendar->billsToPay, 0) << c.what;
        EXPECT_EQ(game->billsText->text, "0.0") << c.what;
        // The seizure clears the whole debt but takes no money.
        EXPECT_EQ(game->money, 77) << c.what;
        // Clean up what the desk kept for the next case.
        for (size_t k = 0; k < 2; ++k)
            if (auto* pc = pcs->deskPc(k)) eng::destroy(pc);
    }
}

TEST_F(Bills, ADeskPcWithItsMonitorIsOnePossession) {
    noRaise();
    // Held as references, not raw pointers, because both objects are destroyed below and the test
    // then asks the references whether their objects still exist.
    eng::ObjectRef pc = deskPc(0, ids::kMonitor30);
    auto* script = pc->getComponent<PcScript>();
    eng::ObjectRef monitor = itemIn(script->MonitorPivot.get());
    // Without this check, a monitor that was never attached would pass the last expectation.
    ASSERT_TRUE(monitor);
    calendar->billsToPay = 420;
    calendar->updateBills();
    EXPECT_EQ(warningShown(), "Due to not paying your bills, your 1 possessions have been taken");
    EXPECT_FALSE(pc);
    EXPECT_FALSE(monitor);
}

// One item in the shed sets off a seizure that stays under ten, so it goes on past the shed. The
// four other storages must still keep their item.
TEST_F(Bills, NothingElseIsTaken) {
    noRaise();
    fillShed(1);
    place(monitorRecord(ids::kMonitor30), slot(game->dumpsterStorage, 0));
    place(monitorRecord(ids::kMonitor30), slot(game->pcShopCounterStorage, 0));
    place(monitorRecord(ids::kMonitor30), slot(game->pcShopStorage, 0));
    place(pcRecord(PcParts{}), slot(game->benchmarkStorage, 5));
    calendar->billsToPay = 500;
    calendar->updateBills();
    EXPECT_EQ(itemsIn(game->shedStorage), 0u);
    for (const eng::ObjectRef* storage :
         {&game->dumpsterStorage, &game->pcShopCounterStorage, &game->pcShopStorage, &game->benchmarkStorage})
        EXPECT_EQ(itemsIn(*storage), 1u);
}

// The shed and the desk are empty here. Although 450 is over the limit, the result is the
// reminder, with the debt kept and no achievement.
TEST_F(Bills, WithNothingToSeizeTheDebtStaysAndRemindsAgain) {
    noRaise();
    calendar->billsToPay = 450;
    calendar->updateBills();
    EXPECT_EQ(warningShown(), kReminder);
    EXPECT_EQ(calendar->billsToPay, 450);
    EXPECT_TRUE(taxReports().empty());
}

TEST_F(Bills, ASeizureReportsTheAchievementOnlyWhenSomethingWasTaken) {
    noRaise();
    fillShed(2);
    calendar->billsToPay = 400;
    calendar->updateBills();
    EXPECT_EQ(taxReports().size(), 1u);
    // Must stop the test if the list is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(service().progressReports.empty());
    EXPECT_EQ(service().progressReports.back().value, 100);
}

TEST_F(Bills, ASignedOutPlayersSeizureReportsNothing) {
    // Drops whatever was reported before, so that the empty list at the end speaks for this
    // seizure alone.
    service().progressReports.clear();
    service().signedIn = false;
    noRaise();
    fillShed(2);
    calendar->billsToPay = 400;
    calendar->updateBills();
    EXPECT_EQ(itemsIn(game->shedStorage), 0u);
    EXPECT_TRUE(service().progressReports.empty());
}

TEST_F(Bills, ASandboxGameHasNoBills) {
    // The value 52 marks a sandbox game. A debt of 500 with four items in the shed would otherwise
    // end in a seizure.
    game->saveScript->sbm = 52;
    fillShed(4);
    calendar->billsToPay = 500;
    calendar->updateBills();
    EXPECT_EQ(calendar->billsToPay, 500);
    EXPECT_EQ(itemsIn(game->shedStorage), 4u);
    EXPECT_EQ(warningShown(), "");
}

// Week 4 is the last of a month, so one press begins a new one. From 0, difficulty 3 gives 60 to
// 89.
TEST_F(Bills, ANewMonthRaisesTheBills) {
    game->saveScript->difficulty = 3;
    calendar->week = 4;
    calendar->billsToPay = 0;
    calendar->nextWeek();
    EXPECT_GE(calendar->billsToPay, 60);
    EXPECT_LT(calendar->billsToPay, 90);
}

// ---- paying ----

struct PayCase {
    const char* what;
    float money, bills;
    // Also decides whether the mail panel closes: it closes on a payment and stays open otherwise.
    bool paid;
    float moneyAfter, billsAfter;
};

TEST_F(Bills, PaysOnlyInFullAndOnlyWhatIsDue) {
    // Paying is all or nothing: 119 against 120 changes neither amount, while 200.5 leaves 80.5.
    // With nothing due, the click counts as no payment and the mail stays open.
    const PayCase cases[] = {
        {"exactly enough", 120, 120, true, 0, 0},
        {"more than enough", 200.5f, 120, true, 80.5f, 0},
        {"not enough", 119, 120, false, 119, 120},
        {"nothing due", 50, 0, false, 50, 0},
        {"a debt of the hardest start", -40, 30, false, -40, 30},
        {"unlimited money", kInfinity, 300, true, kInfinity, 0},
    };
    for (const PayCase& c : cases) {
        game->mailPanel->setActive(true);
        game->money = c.money;
        calendar->billsToPay = c.bills;
        // The debt was written straight into the field, so the label has to be refreshed by hand.
        // A refused payment must leave it showing the amount still due.
        calendar->refreshBillsText();
        find("PayBillsButton")->getComponent<eng::Button>()->click();
        EXPECT_EQ(game->money, c.moneyAfter) << c.what;
        EXPECT_EQ(calendar->billsToPay, c.billsAfter) << c.what;
        EXPECT_EQ(game->mailPanel->activeSelf(), !c.paid) << c.what;
        EXPECT_EQ(game->billsText->text, fixedText(c.billsAfter, 1)) << c.what;
        // The money was also set directly and its label not refreshed, so that label is compared
        // only after a payment.
        if (c.paid) {
            EXPECT_EQ(game->moneyText->text, gm::moneyLabelText(c.moneyAfter)) << c.what;
        }
        EXPECT_EQ(infoShown(), "") << c.what;
    }
}

TEST_F(Bills, TheMailIsOpenedFromTheRoomAndShowsTheAmount) {
    calendar->billsToPay = 88;
    find("OpenMailPanelButton")->getComponent<eng::Button>()->click();
    EXPECT_TRUE(game->mailPanel->activeSelf());
    // One frame runs before the label is read, so the amount may be written by the frame's update
    // and not by the click itself.
    eng::Engine::get().runFrame();
    EXPECT_EQ(find("MailBillsText")->getComponent<eng::Label>()->text, "88.0");
    find("CloseMailPanelButton")->getComponent<eng::Button>()->click();
    EXPECT_FALSE(game->mailPanel->activeSelf());
}

}  // namespace
}  // namespace bb
