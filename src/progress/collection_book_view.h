#pragma once
// The collection book: every part of the catalogue of one kind, by year,
// nine to a page; the parts the player has held drawn in their own art with
// their names, the others as grey silhouettes, and the count per decade.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pcmodel/database.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/ui.h"
#include "progress/progress_record.h"

namespace bb {

class ProgressTracker;

// One catalogue part as the book shows it.
struct BookEntry {
    int id = 0;
    std::string name;
    int year = 0;
    const Art* art = nullptr;  // the part's own pixel art, when it has one
    eng::Sprite sprite;
};

// The catalogue's parts of a kind, by year and then ID.
std::vector<BookEntry> bookEntriesOf(const Database& db, PartKind kind);
// The same art in one flat grey, its shape only.
Art silhouetteOf(const Art& art);

class CollectionBookView : public eng::Cloneable<CollectionBookView> {
public:
    static constexpr int kPerPage = 9;
    struct Cell {
        eng::ObjectRef cell;
        eng::Ref<eng::Image> picture;
        eng::Ref<eng::Label> name, year;
    };
    struct KindTab {
        eng::Ref<eng::Button> button;
        eng::Ref<eng::Label> caption;
    };
    eng::Ref<ProgressTracker> tracker;
    std::vector<Cell> cells;
    std::vector<KindTab> tabs;
    eng::Ref<eng::Label> countText, decadesText, pageText;
    eng::Ref<eng::Button> previousPage, nextPage;
    // Set in the scene: the words of a part held and of one not found yet,
    // and the faces and words of the kind tabs, the one shown and the others.
    eng::Color heldText, missingText, tabFace, tabText, currentTabFace, currentTabText;

    void showKind(int kind);
    void turnPage(int by);
    // Writes the page from the record; called as the book opens.
    void refresh();
    void update(float dt) override;

    PartKind kind() const { return kind_; }
    int page() const { return page_; }

    void remapReferences(const eng::RefRemap& r) override;

private:
    int pageCount() const;
    const std::vector<BookEntry>& entries();
    eng::Sprite silhouette(const BookEntry& e);
    void writeDecades(const std::vector<BookEntry>& all, const std::set<int>& held);

    PartKind kind_ = PartKind::Case;
    int page_ = 0;
    uint64_t shownChanges_ = ~uint64_t(0);
    std::map<int, std::vector<BookEntry>> entries_;
    std::map<std::pair<int, int>, eng::Sprite> silhouettes_;
};

}  // namespace bb
