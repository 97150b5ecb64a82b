// Gathering the game into its save record: what each list holds after the
// items changed, and records that someone else still holds.

#include "persistence/save_file.h"
#include "world_catalogues.h"

namespace bb::savetest {
namespace {

// Each record is gathered from a first item and then held while the place it came from changes;
// the checks compare that held record with the list gathered afterwards.
class Save_Gathering : public SaveWorld {};

TEST_F(Save_Gathering, ARecordHeldElsewhereKeepsWhatItWasAndTheListFollowsTheItems) {
    openNewGame("Gather");
    clearWorld();
    const PcData first = pcRecord(ids::kCaseBig, ids::kCpu33, ids::kRam4, ids::kGpu64, ids::kHdd40, {ids::kDrive35}, {}, {});
    const PcData second = pcRecord(ids::kCaseSmall, ids::kCpu1000, ids::kRam16, ids::kGpu64, ids::kHdd999, {},
                                   {ids::kDrive525}, {});
    ASSERT_TRUE(place(first, slot(game->shedStorage, 0)));
    ASSERT_TRUE(place(monitorRecord(ids::kMonitorVga), slot(game->shedStorage, 1)));
    ASSERT_TRUE(place(first, slot(game->benchmarkStorage, game->benchmarkStorage->childCount() - 1)));
    SaveScript& save = *game->saveScript;
    UpdateValues(save, *game);
    ASSERT_EQ(save.shedPcData.size(), 2u);
    // These copies are second owners of the gathered records, so the next UpdateValues meets
    // records that are not the save's alone.
    const PcDataPtr heldShed = save.shedPcData[0];
    const PcDataPtr heldBenchmark = save.benchmarkEventPcData;

    // Slots 0 and 1 are emptied and slot 2 is filled, so the list must shrink from two records to
    // one, with slot 2's item at index 0.
    for (size_t i : {size_t(0), size_t(1)}) eng::destroy(itemIn(slot(game->shedStorage, i)));
    ASSERT_TRUE(place(second, slot(game->shedStorage, 2)));
    eng::Object* hall = game->benchmarkStorage.get();
    eng::destroy(itemIn(hall->child(hall->childCount() - 1)));
    ASSERT_TRUE(place(second, hall->child(hall->childCount() - 1)));
    UpdateValues(save, *game);

    // A gather that wrote the new item into the old record would show second here.
    EXPECT_EQ(*heldShed, first);
    EXPECT_EQ(*heldBenchmark, first);
    ASSERT_EQ(save.shedPcData.size(), 1u);
    EXPECT_EQ(*save.shedPcData[0], second);
    EXPECT_EQ(*save.benchmarkEventPcData, second);

    for (const auto& s : game->shedStorage->children()) eng::destroy(itemIn(s.get()));
    UpdateValues(save, *game);
    EXPECT_TRUE(save.shedPcData.empty());
    EXPECT_EQ(*heldShed, first);
}

}  // namespace
}  // namespace bb::savetest
