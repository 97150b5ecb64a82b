// The templates of the world's PCs, monitors and drives, made from the
// catalogue's descriptions. Their layout is what the spawner, the moves, the
// swaps, the shop, the online listings and the save rely on:
//
// PC "Pc": PcScript, a tap handler sized to the case picture
//   0 "Pictures"      the case's sprites ("Case")
//   1 "Shadow"        a soft shadow under the case
//   2 "Drives525"     5.25-inch bays "Bay0".. (bay i is child i)
//   3 "Drives35"      3.5-inch bays
//   4 "Drives525fh"   5.25-inch full-height bays
//   5 "MonitorPivot"  where a monitor stands
//   6 "BuyItemObj"    the price tag under the item's foot, at the shelf's
//                     edge; hidden; child 0 "PriceText" has the label
// Monitor "Monitor": MonitorScript, a tap handler sized to its picture
//   0 "Body"          the main picture
//   1 "Canvas"        the screen ("Glass"); the listings draw only what comes
//                     before it
//   2 "BuyItemObj"    as for a PC
// Drive "Drive": DriveScript
//   0 "Picture"       its picture, centred on the bay it sits in
//
// Roots stand at the bottom of their picture: a monitor's root is the middle
// of its foot, a PC's root lies 0.25 units left of the middle of what it shows
// (the case, and a tower's monitor beside it), as the slots place them.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pcmodel/catalogue_art.h"
#include "pcmodel/database.h"
#include "pcmodel/pc_script.h"
#include "platform/picture.h"
#include "platform/tap.h"
#include "platform/ui.h"

namespace bb {

namespace {

constexpr float kTagGap = 0.08f;  // between an item's foot and its price tag
constexpr float kPriceFontSize = 36;
constexpr float kLeastTapUnits = 1.2f;  // 120 canvas pixels
// How far a price tag may reach past its case's left edge: a tag wider than
// a narrow tower hangs to the right instead, so that the first shelf slot's
// stays inside the shop.
constexpr float kTagOverhang = 0.16f;
constexpr eng::Color kPriceColor = eng::Color::rgb(60, 48, 12);

eng::Object* addPicture(eng::Object* parent, const std::string& name, const eng::Sprite& sprite,
                        eng::Vec2 centre) {
    eng::Object* o = parent->addChild(name);
    o->setLocalPosition({centre.x, centre.y, 0});
    o->addComponent<eng::SpriteRenderer>()->sprite = sprite;
    return o;
}

// The centre of an art rectangle, in the local space of an object whose
// picture has its bottom-centre at `base`.
eng::Vec2 rectCentre(const ArtRect& r, const Art& art, eng::Vec2 base) {
    const eng::Vec2 size = artWorldSize(art);
    const float left = base.x - size.x / 2, top = base.y + size.y;
    return {left + (r.x + r.w / 2.0f) * kUnitsPerArtPixel, top - (r.y + r.h / 2.0f) * kUnitsPerArtPixel};
}

std::vector<eng::ObjectRef> addBays(eng::Object* root, const std::string& name, const std::vector<BayLayout>& bays,
                                    const PcCase& pcCase) {
    eng::Object* holder = root->addChild(name);
    std::vector<eng::ObjectRef> refs;
    for (size_t i = 0; i < bays.size(); ++i) {
        eng::Object* bay = holder->addChild("Bay" + std::to_string(i));
        const eng::Vec2 c = rectCentre(bays[i], pcCase.art, pcCase.picturePosition);
        bay->setLocalPosition({c.x, c.y, 0});
        refs.emplace_back(bay);
    }
    return refs;
}

// The handler gets the tag itself; its item is the tag's parent.
// The tag hangs under the item's foot, at the edge of the shelf it stands
// on, so that it covers neither the item nor what is above it.
template <class Script>
eng::Object* addPriceTag(eng::Object* item, const eng::Sprite& tag, eng::Vec2 itemFootCentre) {
    const eng::Vec2 tagSize = tag.worldSize();
    eng::Object* obj =
        addPicture(item, "BuyItemObj", tag, {itemFootCentre.x, itemFootCentre.y - kTagGap - tagSize.y / 2});
    obj->setActive(false);
    // A thumb's reach: the tap area grows up over the item's own foot,
    // never down onto the row below.
    auto* tap = obj->addComponent<eng::Tappable>();
    tap->size = {std::max(tagSize.x, kLeastTapUnits), std::max(tagSize.y, kLeastTapUnits)};
    tap->offset = {0, (tap->size.y - tagSize.y) / 2};
    tap->onTap = [](eng::Object& tagObject) {
        eng::Object* owner = tagObject.parent();
        if (Script* script = owner ? owner->getComponent<Script>() : nullptr) script->ClickedOnBuy();
    };
    eng::Object* text = obj->addChild("PriceText");
    auto* label = text->addComponent<eng::Label>();
    label->fontSize = kPriceFontSize;
    label->color = kPriceColor;
    label->align = eng::Align::Center;
    label->wrap = false;
    label->bold = true;
    return obj;
}

std::unique_ptr<eng::Object> makeDriveTemplate(const PcDrive& drive) {
    auto root = std::make_unique<eng::Object>("Drive");
    root->addComponent<DriveScript>()->pcDrive = &drive;
    addPicture(root.get(), "Picture", drive.Sprite, {0, 0});
    return root;
}

std::unique_ptr<eng::Object> makeMonitorTemplate(const PcMonitor& monitor, const eng::Sprite& tag) {
    auto root = std::make_unique<eng::Object>("Monitor");
    const eng::Vec2 size = artWorldSize(monitor.art);
    auto* script = root->addComponent<MonitorScript>();
    script->pcMonitor = &monitor;
    script->pcScreen = &monitor.screen;
    auto* tap = root->addComponent<eng::Tappable>();
    tap->size = size;
    tap->offset = {0, size.y / 2};
    tap->onTap = [](eng::Object& o) {
        if (auto* m = o.getComponent<MonitorScript>()) m->ClickedOnMonitor();
    };
    addPicture(root.get(), "Body", monitor.Sprite, {0, size.y / 2});
    eng::Object* canvas = root->addChild("Canvas");
    if (monitor.glass.w > 0 && monitor.glass.h > 0)
        addPicture(canvas, "Glass",
                   spriteOf(paintGlass(monitor.art, monitor.glass, monitor.screen.Type)),
                   rectCentre(monitor.glass, monitor.art, {0, 0}));
    script->buyItemObj = addPriceTag<MonitorScript>(root.get(), tag, {0, 0});
    return root;
}

std::unique_ptr<eng::Object> makePcTemplate(const PcCase& pcCase, const eng::Sprite& tag) {
    auto root = std::make_unique<eng::Object>("Pc");
    const eng::Vec2 size = artWorldSize(pcCase.art);
    const eng::Vec2 base = pcCase.picturePosition;
    auto* script = root->addComponent<PcScript>();
    script->pcCase = &pcCase;
    auto* tap = root->addComponent<eng::Tappable>();
    tap->size = size;
    tap->offset = {base.x, base.y + size.y / 2};
    tap->onTap = [](eng::Object& o) {
        if (auto* pc = o.getComponent<PcScript>()) pc->ClickedOnPc();
    };

    eng::Object* pictures = root->addChild("Pictures");
    addPicture(pictures, "Case", pcCase.Sprite, {base.x, base.y + size.y / 2});
    const Art shadow = shadowArt(pcCase.art.width);
    addPicture(root.get(), "Shadow", spriteOf(paintArt(shadow)),
               {base.x, base.y - artWorldSize(shadow).y / 2});
    script->Drives525Pivot = addBays(root.get(), "Drives525", pcCase.bays525, pcCase);
    script->Drives35Pivot = addBays(root.get(), "Drives35", pcCase.bays35, pcCase);
    script->Drives525fhPivot = addBays(root.get(), "Drives525fh", pcCase.bays525fh, pcCase);
    eng::Object* pivot = root->addChild("MonitorPivot");
    pivot->setLocalPosition({pcCase.monitorPivot.x, pcCase.monitorPivot.y, 0});
    script->MonitorPivot = pivot;
    const float tagX = std::max(base.x, base.x - size.x / 2 + tag.worldSize().x / 2 - kTagOverhang);
    script->buyItemObj = addPriceTag<PcScript>(root.get(), tag, {tagX, base.y});
    return root;
}

const eng::Object* keep(Database& db, std::unique_ptr<eng::Object> templ) {
    db.templates.push_back(std::move(templ));
    return db.templates.back().get();
}

}  // namespace

void buildTemplatesAndSprites(Database& db) {
    db.templates.clear();
    for (PcCpu& cpu : db.PcCpus) cpu.Sprite = spriteOf(paintArt(cpuIcon(cpu)));
    for (PcRam& ram : db.PcRams) ram.Sprite = spriteOf(paintArt(ramIcon(ram)));
    for (PcGpu& gpu : db.PcGpus) gpu.Sprite = spriteOf(paintArt(gpuIcon(gpu)));
    for (PcHdd& hdd : db.PcHdds) hdd.Sprite = spriteOf(paintArt(hddIcon(hdd)));

    const eng::Sprite tag = spriteOf(paintArt(priceTagArt()));
    for (PcDrive& drive : db.PcDrives) {
        drive.Sprite = spriteOf(paintArt(drive.art));
        drive.Prefab = keep(db, makeDriveTemplate(drive));
    }
    for (PcMonitor& monitor : db.PcMonitors) {
        monitor.Sprite = spriteOf(paintArt(monitor.art));
        monitor.Prefab = keep(db, makeMonitorTemplate(monitor, tag));
    }
    for (PcCase& pcCase : db.PcCases) {
        pcCase.Sprite = spriteOf(paintArt(pcCase.art));
        pcCase.Prefab = keep(db, makePcTemplate(pcCase, tag));
    }
}

}  // namespace bb
