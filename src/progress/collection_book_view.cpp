/*
 * Shows one kind of catalogue part at a time, a page of cells each, and marks which of them the
 * progress record holds. Choosing a kind, turning a page or a new change count from the tracker
 * leads to refresh, which rewrites the tabs, cells, totals and page buttons. The sorted entries of
 * a kind and the painted silhouettes are built on first use and kept for the view's lifetime. The
 * record itself is only read.
 */
#include "progress/collection_book_view.h"

#include <algorithm>

#include "core/gm.h"
#include "pcmodel/catalogue_art.h"
#include "progress/progress_tracker.h"

namespace bb {

namespace {

// A part not found yet is drawn in this one grey, its shape only.
constexpr eng::Rgba kShadow{92, 98, 116, 255};

// Works for definitions with and without an `art` member: the requires test is settled at compile
// time for each type. The art is pointed to, not copied, so the entries depend on the catalogue's
// vectors staying in place.
template <class Def>
void addEntries(std::vector<BookEntry>& out, const std::vector<Def>& defs) {
    for (const Def& d : defs) {
        BookEntry e{d.ID, d.Name, d.yearAvailable, nullptr, d.Sprite};
        if constexpr (requires { d.art; }) e.art = &d.art;
        out.push_back(std::move(e));
    }
}

// The icons of parts without art of their own, as the game draws them.
Art iconOf(const Database& db, PartKind kind, int id) {
    // The return type is spelled out because the lambda returns both a pointer and nullptr, which
    // could not be deduced to one type.
    auto find = [id](const auto& defs) -> decltype(&defs[0]) {
        for (const auto& d : defs)
            if (d.ID == id) return &d;
        return nullptr;
    };
    switch (kind) {
        case PartKind::Cpu: if (auto* d = find(db.PcCpus)) return cpuIcon(*d); break;
        case PartKind::Gpu: if (auto* d = find(db.PcGpus)) return gpuIcon(*d); break;
        case PartKind::Ram: if (auto* d = find(db.PcRams)) return ramIcon(*d); break;
        case PartKind::Hdd: if (auto* d = find(db.PcHdds)) return hddIcon(*d); break;
        default: break;
    }
    // Other kinds, and IDs not found, get an empty Art.
    return {};
}

std::string decadeCount(int decade, int held, int all) {
    return std::to_string(decade) + "s " + std::to_string(held) + "/" + std::to_string(all);
}

}  // namespace

std::vector<BookEntry> bookEntriesOf(const Database& db, PartKind kind) {
    std::vector<BookEntry> out;
    switch (kind) {
        case PartKind::Case: addEntries(out, db.PcCases); break;
        case PartKind::Cpu: addEntries(out, db.PcCpus); break;
        case PartKind::Gpu: addEntries(out, db.PcGpus); break;
        case PartKind::Ram: addEntries(out, db.PcRams); break;
        case PartKind::Hdd: addEntries(out, db.PcHdds); break;
        case PartKind::Drive: addEntries(out, db.PcDrives); break;
        case PartKind::Monitor: addEntries(out, db.PcMonitors); break;
    }
    // IDs break ties within a year, so a part keeps its place in the book whatever the order of
    // the catalogue.
    std::stable_sort(out.begin(), out.end(),
                     [](const BookEntry& a, const BookEntry& b) { return a.year != b.year ? a.year < b.year : a.id < b.id; });
    return out;
}

Art silhouetteOf(const Art& art) {
    Art s = art;
    // Fully transparent pieces stay as they are, or they would fill in the shape. Partly
    // transparent ones become opaque, since the grey has full alpha.
    for (ArtPiece& p : s.pieces)
        if (p.color.a > 0) p.color = kShadow;
    return s;
}

void CollectionBookView::update(float) {
    // The stored count starts at the largest uint64_t, so the first update with a tracker normally
    // fills the page.
    if (tracker && tracker->changes() != shownChanges_) refresh();
}

void CollectionBookView::showKind(int kind) {
    kind_ = PartKind(std::clamp(kind, 0, kPartKindCount - 1));
    // Page numbers belong to a kind, so a new kind starts at its first page.
    page_ = 0;
    refresh();
}

void CollectionBookView::turnPage(int by) {
    // Turning past either end stays on the first or last page.
    page_ = std::clamp(page_ + by, 0, pageCount() - 1);
    refresh();
}

// Without a database nothing is cached and an empty list is returned, so a later call can still
// build the entries once the database is there.
const std::vector<BookEntry>& CollectionBookView::entries() {
    auto it = entries_.find(int(kind_));
    if (it == entries_.end() && gm::database) it = entries_.emplace(int(kind_), bookEntriesOf(*gm::database, kind_)).first;
    static const std::vector<BookEntry> none;
    return it == entries_.end() ? none : it->second;
}

int CollectionBookView::pageCount() const {
    const auto it = entries_.find(int(kind_));
    const int n = it == entries_.end() ? 0 : int(it->second.size());
    // Rounds up, with at least one page so that the clamps on page_ have a valid range: 19 entries
    // give (19 + 8) / 9 = 3 pages, and none give 1. Being const, this doesn't build the entries; a
    // kind not loaded yet counts as one page.
    return std::max(1, (n + kPerPage - 1) / kPerPage);
}

eng::Sprite CollectionBookView::silhouette(const BookEntry& e) {
    // The kind is part of the key because an ID is looked up within its own kind's list, and two
    // kinds may use the same one.
    const auto key = std::make_pair(int(kind_), e.id);
    if (auto it = silhouettes_.find(key); it != silhouettes_.end()) return it->second;
    const Art shape = e.art ? silhouetteOf(*e.art) : silhouetteOf(iconOf(*gm::database, kind_, e.id));
    return silhouettes_[key] = spriteOf(paintArt(shape));
}

void CollectionBookView::refresh() {
    if (!tracker) return;
    shownChanges_ = tracker->changes();
    // Has to come before pageCount(), which sees only entries already cached.
    const std::vector<BookEntry>& all = entries();
    const std::set<int>& held = tracker->record.held[size_t(kind_)];
    page_ = std::clamp(page_, 0, pageCount() - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool current = int(i) == int(kind_);
        if (tabs[i].button) tabs[i].button->color = current ? currentTabFace : tabFace;
        if (tabs[i].caption) {
            tabs[i].caption->color = current ? currentTabText : tabText;
            tabs[i].caption->bold = current;
        }
    }
    for (size_t c = 0; c < cells.size(); ++c) {
        // On page_ 2, cell 4 shows entry 2 * 9 + 4 = 22. Cells beyond the last entry are hidden
        // and keep their old content.
        const size_t at = size_t(page_) * kPerPage + c;
        Cell& cell = cells[c];
        eng::setShown(cell.cell, at < all.size());
        if (at >= all.size()) continue;
        const BookEntry& e = all[at];
        const bool found = held.count(e.id) > 0;
        if (cell.picture) cell.picture->sprite = found ? e.sprite : silhouette(e);
        if (cell.name) {
            cell.name->text = found ? e.name : "? ? ?";
            cell.name->color = found ? heldText : missingText;
        }
        if (cell.year) cell.year->text = std::to_string(e.year);
    }
    size_t heldHere = 0;
    // Counted over the catalogue's entries instead of taking held.size(), so a held ID that the
    // catalogue lacks cannot push the count above the total.
    for (const BookEntry& e : all) heldHere += held.count(e.id);
    if (countText)
        countText->text = std::string(partKindName(kind_)) + ": " + std::to_string(heldHere) + " of " +
                          std::to_string(all.size()) + " found";
    if (pageText) pageText->text = "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount());
    if (previousPage) previousPage->setInteractable(page_ > 0);
    if (nextPage) nextPage->setInteractable(page_ + 1 < pageCount());
    writeDecades(all, held);
}

void CollectionBookView::writeDecades(const std::vector<BookEntry>& all, const std::set<int>& held) {
    if (!decadesText) return;
    std::map<int, std::pair<int, int>> decades;  // decade -> held, all
    for (const BookEntry& e : all) {
        // A decade's first entry creates its pair as 0 and 0. The map then yields the decades in
        // ascending order, giving text such as "1980s 2/5   1990s 0/7".
        auto& d = decades[e.year / 10 * 10];
        d.first += held.count(e.id) ? 1 : 0;
        ++d.second;
    }
    std::string text;
    for (const auto& [decade, counts] : decades)
        text += (text.empty() ? "" : "   ") + decadeCount(decade, counts.first, counts.second);
    decadesText->text = text;
}

void CollectionBookView::remapReferences(const eng::RefRemap& r) {
    r.remap(tracker);
    for (Cell& c : cells) {
        r.remap(c.cell);
        r.remap(c.picture);
        r.remap(c.name);
        r.remap(c.year);
    }
    for (KindTab& t : tabs) {
        r.remap(t.button);
        r.remap(t.caption);
    }
    r.remap(countText);
    r.remap(decadesText);
    r.remap(pageText);
    r.remap(previousPage);
    r.remap(nextPage);
}

}  // namespace bb
