/*
 * Stocks, prices, draws and sells the PCs and monitors of an in-game web shop. A new stock fills
 * eight lists, four age bands for each of two categories, with one entry per listing slot, so a
 * slot number is also an index into the list on show. Listings are redrawn from those lists, at
 * once if the page is visible and otherwise from update. Opening a listing stores its shared
 * record in selectedProduct, which orderProduct then prices, copies for the parcel and marks sold.
 * Pictures pass through parallel sprite lists that are cleared, filled from the templates and then
 * turned into image objects.
 */
#include "trading/online_pc_shop.h"

#include <cmath>
#include <string>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "pcmodel/spec_texts.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

// World units of the templates become canvas pixels at this rate: an offset of 0.5 at container
// scale 1 moves a picture by 50.
constexpr float kPixelsPerUnit = 100;

// Takes child 0 until none is left, which ends only because destroying an object detaches it from
// its parent at once. A null parent is accepted and does nothing.
void destroyChildren(eng::Object* parent) {
    while (parent && parent->childCount() > 0) eng::destroy(parent->child(0));
}

eng::Label* labelOf(eng::Object* o) { return o ? o->getComponent<eng::Label>() : nullptr; }

// A null object, or one without a label, is passed over, so callers need not test for either.
void setText(eng::Object* o, const std::string& text) {
    if (eng::Label* label = labelOf(o)) label->text = text;
}

std::string priceText(float price) { return fixedText(price, 1); }

// A part id that the catalogue does not know gives null, and its line then reads NONE instead of
// being dropped, so the text keeps its five lines.
std::string pcSpecification(const Database& db, const PcData& r) {
    std::string s = "Specification:";
    const PcCpu* cpu = db.GetPcCpu(r.pcCpu);
    s += cpu ? "\nCPU: " + generalText(cpu->speed) + "Mhz, " + std::to_string(cpu->cores) + " core(s)" : "\nCPU: NONE";
    const PcRam* ram = db.GetPcRam(r.pcRam);
    s += ram ? "\nRAM: " + generalText(ram->amount) + "MB" : "\nRAM: NONE";
    const PcGpu* gpu = db.GetPcGpu(r.pcGpu);
    s += gpu ? "\nGPU: " + generalText(gpu->memoryAmount) + "MB" : "\nGPU: NONE/INTEGRATED";
    const PcHdd* hdd = db.GetPcHdd(r.pcHdd);
    s += hdd ? "\nHDD: " + generalText(hdd->capacity) + "MB" : "\nHDD: NONE";
    return s;
}

// The screen as the monitor's template describes it.
const PcScreen* screenOf(const PcMonitor& monitor) {
    if (monitor.Prefab)
        if (const auto* script = monitor.Prefab->getComponent<MonitorScript>(); script && script->pcScreen)
            return script->pcScreen;
    // Reached when the monitor has no template, the template has no MonitorScript or the script
    // names no screen. The address lies inside the monitor's own record and is valid only as long
    // as that record.
    return &monitor.screen;
}

std::string monitorSpecification(const Database& db, const PcData& r) {
    const PcMonitor* monitor = db.GetPcMonitor(r.pcMonitor);
    // screenOf needs a real monitor, so an unknown id stops here with the bare heading.
    if (!monitor) return "Specification:";
    const PcScreen& screen = *screenOf(*monitor);
    return "Specification:\nResolution: " + std::to_string(screen.Hres) + "x" + std::to_string(screen.Vres) +
           "\nRefresh rate: " + std::to_string(screen.refreshRate) + "Hz";
}

// A picture drawn over the container: its rectangle follows the transform
// that the composition gives it, centred on the container's middle, with y up.
void placeOnCanvas(eng::Object& picture, const eng::Object& container, const eng::Sprite& sprite) {
    const auto* box = container.getComponent<eng::RectTransform>();
    const float cw = box ? box->rect.w : 0, ch = box ? box->rect.h : 0;
    const eng::Vec2 s = picture.localScale();
    const eng::Vec3 p = picture.localPosition();
    // Absolute scales keep the size positive for a mirrored piece; a sprite without a picture gets
    // size 0.
    const float w = sprite.picture ? float(sprite.picture->width()) * std::fabs(s.x) : 0;
    const float h = sprite.picture ? float(sprite.picture->height()) * std::fabs(s.y) : 0;
    // The rectangle takes its top left corner with y down, while p counts from the middle with y
    // up. In a 200 by 100 container, a 50 by 40 picture at p (10, 20) gets x = 100 + 10 - 25 = 85
    // and y = 50 - 20 - 20 = 10.
    picture.getComponent<eng::RectTransform>()->rect = {cw / 2 + p.x - w / 2, ch / 2 - p.y - h / 2, w, h};
}

}  // namespace

// ---- stock and pricing ----

void OnlinePcShop::start() {
    generateNewPcDatas();
    updateSubcategoryButtons();
}

AgeWindow OnlinePcShop::bandOf(int subCategory, int year) {
    switch (subCategory) {
        case 0: return {0, 5};
        case 1: return {5, 10};
        case 2: return {10, 15};
        // An age is the current year minus the build year, so the latest build year gives the
        // lower limit: in 2005 the band is 13 to 25 years.
        default: return {year - 1992, year - 1980};  // parts from 1980 to 1992
    }
}

// Without a game manager or a calendar the year is 0, which keeps the old and vintage buttons
// hidden.
int OnlinePcShop::currentYear() const {
    const timeSystem* calendar = gm::m ? gm::m->sibling<timeSystem>() : nullptr;
    return calendar ? calendar->year : 0;
}

PcDataList* OnlinePcShop::stockList(int category, int subCategory) {
    PcDataList* pcs[] = {&pcDataNew, &pcDataUsed, &pcDataOld, &pcDataVintage};
    PcDataList* monitors[] = {&monitorDataNew, &monitorDataUsed, &monitorDataOld, &monitorDataVintage};
    // Has to come before the arrays are indexed, because setProductSubCategory stores whatever
    // number it is given.
    if (subCategory < 0 || subCategory > kVintage) return nullptr;
    if (category == 0) return pcs[subCategory];
    if (category == 1) return monitors[subCategory];
    return nullptr;
}

// Empties the lists without redrawing the listings. The loops stay within the numbers stockList
// knows, so its result needs no null test.
void OnlinePcShop::clearPcDatas() {
    for (int category = 0; category < 2; ++category)
        for (int sub = 0; sub <= kVintage; ++sub) stockList(category, sub)->clear();
}

// Every band is drawn whatever the year; a band with nothing in the catalogue
// keeps an empty entry, so that entry i still belongs to slot i. Last week's
// records are drawn over unless something else (the listing last opened)
// still refers to them.
void OnlinePcShop::generateNewPcDatas() {
    PcManager* pcs = gm::m ? gm::m->sibling<PcManager>() : nullptr;
    // With no PcManager or no listings the count is 0, and the resize below then empties the
    // lists.
    const size_t slots = pcs && Listings ? Listings->childCount() : 0;
    // Resizing keeps the entries already there, which is what lets the redraw calls below reuse
    // last week's records; added entries start out null.
    for (int category = 0; category < 2; ++category)
        for (int sub = 0; sub <= kVintage; ++sub) stockList(category, sub)->resize(slots);
    const int year = currentYear();
    for (size_t i = 0; i < slots; ++i) {
        for (int sub = 0; sub <= kVintage; ++sub) {
            const AgeWindow band = bandOf(sub, year);
            pcs->redrawPcData((*stockList(0, sub))[i], band.minAgeYears, band.maxAgeYears, 0);
        }
        for (int sub = 0; sub <= kVintage; ++sub) {
            const AgeWindow band = bandOf(sub, year);
            pcs->redrawMonitorData((*stockList(1, sub))[i], band.minAgeYears, band.maxAgeYears);
        }
    }
    updateListingViewWhenShown();
}

// The flag set here is read by update and cleared by updateListingView, so several changes of
// stock behind a hidden page cost one redraw.
void OnlinePcShop::updateListingViewWhenShown() {
    if (Listings && Listings->activeInHierarchy())
        updateListingView();
    else
        listingsBehindStock_ = true;
}

void OnlinePcShop::update(float /*dt*/) {
    if (listingsBehindStock_ && Listings && Listings->activeInHierarchy()) updateListingView();
}

// The size tests allow a page with fewer buttons. Both years are inclusive: in 2000 the old band
// appears, while vintage stays hidden until 2005.
void OnlinePcShop::updateSubcategoryButtons() {
    const int year = currentYear();
    if (subCategoryButtons.size() > 2) eng::setShown(subCategoryButtons[2], year >= 2000);
    if (subCategoryButtons.size() > 3) eng::setShown(subCategoryButtons[3], year >= 2005);
}

// The year 2005, the first in which the vintage button shows, gives 20050 - 20000 = 50; the year
// 2000 gives 0 and earlier years go below it.
float OnlinePcShop::vintageSurcharge(int year) { return static_cast<float>(year * 10 - 20000); }

float OnlinePcShop::getProductPrice(const PcData& productPcData, bool vintage) const {
    const int year = currentYear();
    float price = 0;
    // Generic because the part types share no base here, only a starting price and a year of
    // availability. An id without a part arrives as null and adds nothing.
    auto add = [&price, year](const auto* part) {
        if (part) price += valueInYear(part->startingPrice, part->yearAvailable, year);
    };
    if (const Database* db = gm::database) {
        if (productPcData.type == 1) {
            add(db->GetPcMonitor(productPcData.pcMonitor));
        } else if (productPcData.type == 0) {
            add(db->GetPcCase(productPcData.pcCase));
            add(db->GetPcCpu(productPcData.pcCpu));
            add(db->GetPcRam(productPcData.pcRam));
            add(db->GetPcGpu(productPcData.pcGpu));
            add(db->GetPcHdd(productPcData.pcHdd));
        }
    }
    // Added whatever the record's type, so the caller must pass vintage only for a product of that
    // band.
    if (vintage) price += vintageSurcharge(year);
    return price;
}

// Marks the very record that was bought, never an equal one.
void OnlinePcShop::removeBoughtProduct() {
    // With nothing selected, or a record already sold, this is -1 and the loop does not run.
    // Otherwise the stock entry and selectedProduct are one shared record, so marking the entry
    // also makes orderProduct refuse a second order.
    const int category = !selectedProduct ? -1 : selectedProduct->type == 0 ? 0 : selectedProduct->type == 1 ? 1 : -1;
    for (int sub = 0; category >= 0 && sub <= kVintage; ++sub)
        for (const PcDataPtr& entry : *stockList(category, sub))
            if (entry == selectedProduct) entry->type = -1;
    updateListingView();
}

// Neither setter redraws anything; the new choice shows after the next updateListingView.
void OnlinePcShop::setProductCategory(int num) { productCategory = num; }
void OnlinePcShop::setProductSubCategory(int num) { productSubCategory = num; }

// ---- listings and ordering ----

void OnlinePcShop::updateListingView() {
    if (!Listings) return;
    listingsBehindStock_ = false;
    // Slots are first put back to a neutral state, because drawListing only disables buttons and
    // only adds pictures. Without this a slot once sold would stay locked and old pictures would
    // pile up under new ones.
    for (const auto& slot : Listings->children()) {
        if (auto* button = slot->getComponent<eng::Button>()) button->setInteractable(true);
        destroyChildren(slot->child(0));
    }
    PcDataList* list = stockList(productCategory, productSubCategory);
    // Category numbers without a list leave the slots without pictures and their price labels as
    // they were.
    if (!list) return;
    for (size_t i = 0; i < Listings->childCount(); ++i)
        drawListing(i, i < list->size() ? (*list)[i] : nullptr, productSubCategory == kVintage);
}

// An empty entry (nothing of its band in the catalogue) shows an empty slot
// that cannot be opened.
void OnlinePcShop::drawListing(size_t slot, const PcDataPtr& record, bool vintage) {
    eng::Object* listing = Listings->child(slot);
    auto* button = listing->getComponent<eng::Button>();
    // The null test must come first, since the type is read through the record. Both cases lock
    // the button, but only a sold record gets a text.
    if (!record || record->type == -1) {
        if (button) button->setInteractable(false);
        setText(listing->child(1), record ? "Sold" : "");
        return;
    }
    if (eng::Object* picture = listing->child(0)) spritesToImages(*record, picture);
    setText(listing->child(1), priceText(getProductPrice(*record, vintage)));
}

// The five lists are read with one common index, so they have to be emptied together.
void OnlinePcShop::clearSpriteData() {
    sprites.clear();
    colors.clear();
    localPositions.clear();
    localRotations.clear();
    localScales.clear();
}

// Position and rotation come from the caller because a drive is drawn where its bay is, not where
// its own template puts it.
void OnlinePcShop::appendSprite(const eng::Object& source, eng::Vec2 position, float rotation) {
    const auto* renderer = source.getComponent<eng::SpriteRenderer>();
    // Leaving before any list grows keeps the five lists the same length.
    if (!renderer) return;
    sprites.push_back(renderer->sprite);
    colors.push_back(renderer->color);
    localPositions.push_back(position);
    localRotations.push_back(rotation);
    // The template's root has no parent, so this is the scale within the template.
    localScales.push_back(source.worldScale());
}

void OnlinePcShop::addCaseSprites(const PcData& pcData) {
    const PcCase* pcCase = gm::database ? gm::database->GetPcCase(pcData.pcCase) : nullptr;
    const eng::Object* templ = pcCase ? pcCase->Prefab : nullptr;
    if (!templ) return;
    // The case's own pieces go in first and the drives after them, so the drives come later in
    // drawing order. Inactive pieces are left out.
    if (eng::Object* group = templ->child(0))
        for (const auto& piece : group->children())
            if (piece->activeSelf())
                appendSprite(*piece, {piece->localPosition().x, piece->localPosition().y}, piece->localRotation());
    const auto* script = templ->getComponent<PcScript>();
    if (!script) return;
    addBaySprites(script->Drives525Pivot, pcData.pcDrive525.data(), pcData.pcDrive525.size());
    addBaySprites(script->Drives525fhPivot, pcData.pcDrive525fh.data(), pcData.pcDrive525fh.size());
    addBaySprites(script->Drives35Pivot, pcData.pcDrive35.data(), pcData.pcDrive35.size());
}

// A drive's picture at its bay: the bays of the case decide, so a case
// without bays of a kind draws none of that kind whatever the record holds.
void OnlinePcShop::addBaySprites(const std::vector<eng::ObjectRef>& bays, const int* driveIds, size_t driveCount) {
    // Stops at the shorter side: with three bays and two drive ids, only bays 0 and 1 are looked
    // at. addCaseSprites has already found a case in the database, so gm::database is set here.
    for (size_t i = 0; i < bays.size() && i < driveCount; ++i) {
        const eng::Object* bay = bays[i].get();
        const PcDrive* drive = gm::database->GetPcDrive(driveIds[i]);
        const eng::Object* picture = drive && drive->Prefab ? drive->Prefab->child(0) : nullptr;
        if (!bay || !picture) continue;
        appendSprite(*picture, {bay->localPosition().x, bay->localPosition().y}, bay->localRotation());
    }
}

// What comes from the child named "Canvas" on is the screen's own content,
// never part of the listing's picture.
void OnlinePcShop::addMonitorSprites(const PcData& pcData) {
    const PcMonitor* monitor = gm::database ? gm::database->GetPcMonitor(pcData.pcMonitor) : nullptr;
    const eng::Object* templ = monitor ? monitor->Prefab : nullptr;
    if (!templ) return;
    for (const auto& piece : templ->children()) {
        // Ends the walk instead of skipping one child, so the order of the template's children
        // matters.
        if (piece->name() == "Canvas") break;
        if (piece->activeSelf())
            appendSprite(*piece, {piece->localPosition().x, piece->localPosition().y}, piece->localRotation());
    }
}

void OnlinePcShop::spritesToImages(const PcData& pcData, eng::Object* imageParent) {
    clearSpriteData();
    // A sold record has type -1 and matches neither test, so nothing is composed for it.
    if (pcData.type == 0) addCaseSprites(pcData);
    if (pcData.type == 1) addMonitorSprites(pcData);
    // The sprite lists are filled even without a parent; only the image objects need one.
    if (!imageParent) return;
    const eng::Vec2 P = imageParent->localScale();
    for (size_t i = 0; i < sprites.size(); ++i) {
        eng::Object* picture = imageParent->addChild("Picture" + std::to_string(i));
        picture->addComponent<eng::RectTransform>();
        auto* image = picture->addComponent<eng::Image>();
        image->sprite = sprites[i];
        image->color = colors[i];
        image->preserveAspect = false;
        picture->setLocalScale({localScales[i].x * P.x, localScales[i].y * P.y});
        // At P.y = 0.5 a piece at height 1.75 is lowered to 1, and 1 * 0.5 * 100 puts its picture
        // 50 pixels above the container's middle.
        picture->setLocalPosition({localPositions[i].x * P.x * kPixelsPerUnit,
                                   (localPositions[i].y - kPictureDrop) * P.y * kPixelsPerUnit, 0});
        picture->setLocalRotation(localRotations[i]);
        // Must follow the scale and position calls, as the rectangle is computed from both.
        placeOnCanvas(*picture, *imageParent, sprites[i]);
    }
}

void OnlinePcShop::openListing(int listingID) {
    eng::Object* content = ListingWindow ? ListingWindow->child(0) : nullptr;
    if (!content) return;
    // spritesToImages only adds children, so the previous listing's picture has to go first.
    destroyChildren(content->child(0));
    PcDataList* list = stockList(productCategory, productSubCategory);
    // A refused number leaves selectedProduct and the window's visibility as they were.
    if (!list || listingID < 0 || size_t(listingID) >= list->size()) return;
    const PcDataPtr record = (*list)[size_t(listingID)];
    if (!record || !gm::database) return;
    const bool vintage = productSubCategory == kVintage;
    const std::string specification =
        productCategory == 0 ? pcSpecification(*gm::database, *record) : monitorSpecification(*gm::database, *record);
    spritesToImages(*record, content->child(0));
    setText(content->child(1), specification);
    setText(content->child(2), priceText(getProductPrice(*record, vintage)));
    selectedProduct = record;
    // Kept with the record, so that switching to another band while the window is open does not
    // change the surcharge at the order.
    selectedProductSubCat = productSubCategory;
    eng::setShown(ListingWindow, true);
}

// The parcel holds a copy: the listed record stays in its list, marked sold.
void OnlinePcShop::orderProduct() {
    if (!gm::m) return;
    // A sold record prices at nothing and would arrive as a parcel that cannot be unpacked.
    if (!selectedProduct || selectedProduct->type == -1) {
        gm::m->showInfo("This product is already sold");
        return;
    }
    const float price = getProductPrice(*selectedProduct, selectedProductSubCat == kVintage);
    // Copied while the type still says PC or monitor; removeBoughtProduct sets the listed record
    // to -1 afterwards, and a later copy would carry that.
    auto copy = std::make_shared<PcData>(*selectedProduct);
    // Money equal to the price is enough. A price that is not a number fails the comparison and is
    // refused.
    if (!(gm::m->money >= price)) {
        gm::m->showInfo("You don't have enough money to buy this product");
        return;
    }
    gm::m->money -= price;
    gm::m->updateMoneyValue();
    // The upper bound is exclusive, so delivery takes 1, 2 or 3 weeks.
    const int weeks = eng::Engine::get().random().intRange(1, 4);
    if (auto* post = gm::m->sibling<postDelivery>()) post->newPackageDelivery(copy, weeks);
    gm::m->showInfo("Thank you for purchasing, expect it delivered shortly!");
    eng::setShown(ListingWindow, false);
    removeBoughtProduct();
}

void OnlinePcShop::remapReferences(const eng::RefRemap& r) {
    r.remap(ListingWindow);
    r.remap(Listings);
    for (eng::ObjectRef& b : subCategoryButtons) r.remap(b);
}

}  // namespace bb
