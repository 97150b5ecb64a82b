/*
 * Keeps the parcels on their way as two parallel lists, records and weeks left, and turns an
 * arrived parcel into an item in the shed. An order appends to both lists, each week lowers the
 * times, and whatever changes the lists calls updatePackages so that the parcel object and its
 * count follow. Opening the panel and unpacking both ask nextArrivedPackage, so the contents shown
 * are those of the parcel unpacked next, as long as the lists stay the same in between.
 */
#include "trading/post_delivery.h"

#include <algorithm>
#include <string>

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "records/menu_params.h"

namespace bb {

namespace {

bool arrived(int weeksLeft) { return weeksLeft < 1; }

// A missing record or another type, such as the -1 of a sold product, gives the error word.
const char* contentsWord(const PcData* record) {
    if (record && record->type == 0) return "Computer";
    if (record && record->type == 1) return "Monitor";
    return "[Error]";
}

// A missing shed counts as full, and so does one without slots, since all_of is true for an empty
// range.
bool everySlotTaken(const eng::ObjectRef& storage) {
    if (!storage) return true;
    return std::all_of(storage->children().begin(), storage->children().end(),
                       [](const auto& slot) { return slot->childCount() > 0; });
}

}  // namespace

void postDelivery::start() {
    const SaveScript* save = gm::m ? gm::m->saveScript.get() : nullptr;
    if (menuParams().loadAction == 1 && save && save->packagesPcData && save->packageDeliveryTime) {
        // The pointers are shared, not the contents copied, so later orders and weeks change the
        // record's lists too.
        packages = save->packagesPcData;
        packageDeliveryTime = save->packageDeliveryTime;
    }
    updatePackages();
}

// The two lists differ in length only when something went wrong: a time
// without its parcel is never looked at.
size_t postDelivery::pairedCount() const { return std::min(packages->size(), packageDeliveryTime->size()); }

int postDelivery::nextArrivedPackage() const {
    // With times 2, 0 and -1 the answer is 1, and arrivedCount gives 2.
    for (size_t i = 0; i < pairedCount(); ++i)
        if (arrived((*packageDeliveryTime)[i])) return int(i);
    return -1;
}

int postDelivery::arrivedCount() const {
    const auto first = packageDeliveryTime->begin();
    return int(std::count_if(first, first + std::ptrdiff_t(pairedCount()), arrived));
}

void postDelivery::updatePackages() {
    const int n = arrivedCount();
    if (packageObj) packageObj->setActive(n > 0);
    if (packageText) packageText->text = n > 0 ? "X" + std::to_string(n) + "\nPackages" : "[Error]";
}

void postDelivery::newPackageDelivery(PcDataPtr pcData, int deliveryTimeInWeeks) {
    packages->push_back(std::move(pcData));
    packageDeliveryTime->push_back(deliveryTimeInWeeks);
    updatePackages();
}

// Times keep falling below 0 while an arrived parcel waits.
void postDelivery::progressByOneWeek() {
    for (int& weeks : *packageDeliveryTime) weeks -= 1;
    updatePackages();
}

void postDelivery::openPackageUI() {
    const int i = nextArrivedPackage();
    if (i < 0 || !gm::m) return;
    if (gm::m->packageDescText)
        gm::m->packageDescText->text = std::string("Package contents: ") + contentsWord((*packages)[size_t(i)].get());
    if (gm::m->packagePanel) gm::m->packagePanel->setActive(true);
}

void postDelivery::unpackPackage() {
    const int i = nextArrivedPackage();
    if (i < 0 || !gm::m) return;
    // Checked before anything is spawned, so a full shed leaves no item behind in tempSpawn.
    if (everySlotTaken(gm::m->shedStorage)) {
        gm::m->showInfo("Shed is too full to unpack this package");
        return;
    }
    auto* pcs = gm::m->sibling<PcManager>();
    const PcData* record = (*packages)[size_t(i)].get();
    const bool unpackable = record && (record->type == 0 || record->type == 1);
    eng::Object* item = nullptr;
    if (unpackable && pcs && tempSpawn) {
        pcs->spawnFromPcData(*record, tempSpawn.get(), false);
        item = tempSpawn->childCount() > 0 ? tempSpawn->child(0) : nullptr;
    }
    // Neither a PC nor a monitor, or nothing the catalogue could build: the parcel stays.
    if (!item) {
        updatePackages();
        return;
    }
    if (record->type == 0) {
        pcs->selectedPc = item;
        pcs->movePc(0);
        pcs->selectedPc = nullptr;
    } else {
        pcs->selectedMonitor = item;
        pcs->moveMonitor(0);
        pcs->selectedMonitor = nullptr;
    }
    // The same index leaves both lists, which keeps later parcels with their own times. The record
    // pointer is not used after this.
    packages->erase(packages->begin() + i);
    packageDeliveryTime->erase(packageDeliveryTime->begin() + i);
    if (gm::m->packagePanel) gm::m->packagePanel->setActive(false);
    updatePackages();
}

}  // namespace bb
