// The progress screens of the game menu: the Goals, the collection book and
// the ledger, each a window of its own opened from a row of the menu.

#include <string>

#include "core/gm.h"
#include "progress/career_goals.h"
#include "progress/collection_book_view.h"
#include "progress/goals_view.h"
#include "progress/ledger_view.h"
#include "progress/progress_tracker.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

constexpr float kInset = kit::kCardInset;
// Measured from the top of the card, not of the screen. All three windows start their content
// here, so a change moves the goal rows, the kind tabs and the ledger's chart together.
constexpr float kContentTop = 170;

// A window that fills the place between the bars' edges, on every shape of phone.
kit::Window screenWindow(GameScene& g, const std::string& name, const std::string& title) {
    // The same margin is left above and below: a canvas 2400 high gives a window 2280 high.
    const float top = 60, h = eng::canvasHeight() - 2 * top;
    return kit::window(g.canvas, name, {20, top, eng::kCanvasWidth - 40, h}, title);
}

float cardWidth(const kit::Window& w) { return w.card->getComponent<eng::RectTransform>()->rect.w; }
float cardHeight(const kit::Window& w) { return w.card->getComponent<eng::RectTransform>()->rect.h; }

// A plate is backing or decoration, so it is set not to block taps. The panel is returned so that
// a caller can still alter it, as the ledger's bars do, or hang labels on its object.
eng::Panel* plate(eng::Object* parent, const std::string& name, eng::Rect r, eng::Color c) {
    eng::Panel* p = kit::panel(parent, name, r, c);
    p->blocksTaps = false;
    return p;
}

// ---- Goals ----

GoalsView* buildGoalsWindow(GameScene& g, ProgressTracker* tracker) {
    const kit::Window w = screenWindow(g, "GoalsWindow", "Goals");
    eng::Object* shown = w.shown;
    // The handler outlives this function, so it copies the pointer out of the local window; a
    // reference to w would dangle by the time of the tap.
    kit::closeButton(w, "CloseGoalsWindowButton", [shown] { shown->setActive(false); });
    auto* view = w.card->addComponent<GoalsView>();
    view->tracker = tracker;
    const float width = cardWidth(w) - 2 * kInset;
    // The rows are laid out once, for the goals listed at this moment, so the database must be set
    // before the window is built.
    const size_t goals = careerGoals(*g.game->_database).size();
    // Rows share the room above a foot margin of 30, up to 230 each. On a card 2000 high, 10 goals
    // get 180 each, while 5 would get 360 and are held to 230. Below 166 the bar, 50 above the
    // row's end, would climb into the count line, which ends at 116.
    const float rowHeight = std::min(230.0f, (cardHeight(w) - kContentTop - 30) / float(goals));
    for (size_t i = 0; i < goals; ++i) {
        const float y = kContentTop + float(i) * rowHeight;
        const std::string n = std::to_string(i);
        GoalsView::Row row;
        eng::Object* r = plate(w.card, "Goal" + n, {kInset, y, width, rowHeight - 14}, eng::Color::rgb(44, 48, 60))
                             ->gameObjectPtr();
        row.title = kit::label(r, "GoalTitle", {24, 8, width - 320, 56}, "", 40);
        row.title->bold = true;
        row.tiers = kit::label(r, "GoalTiers", {width - 300, 8, 276, 56}, "", 38, eng::Align::Right);
        row.tiers->color = kit::palette::accent;
        row.count = kit::label(r, "GoalCount", {24, 66, width - 48, 50}, "", 36);
        row.count->color = kit::palette::dimText;
        // The full width of the track is kept with the row because the fill itself starts only 1
        // wide and has to be sized against it.
        row.barWidth = width - 48;
        plate(r, "GoalBar", {24, rowHeight - 50, row.barWidth, 18}, eng::Color::rgb(70, 76, 92));
        row.fill = plate(r, "GoalBarFill", {24, rowHeight - 50, 1, 18}, kit::palette::accent)->gameObjectPtr();
        // Rows are added in the order of the goals, so row i belongs to goal i.
        view->rows.push_back(row);
    }
    return view;
}

// ---- the collection book ----

CollectionBookView* buildBookWindow(GameScene& g, ProgressTracker* tracker) {
    const kit::Window w = screenWindow(g, "CollectionBookWindow", "Collection book");
    eng::Object* shown = w.shown;
    kit::closeButton(w, "CloseCollectionBookWindowButton", [shown] { shown->setActive(false); });
    auto* view = w.card->addComponent<CollectionBookView>();
    view->tracker = tracker;
    view->heldText = kit::palette::text;
    view->missingText = kit::palette::dimText;
    view->tabFace = kit::palette::button;
    view->tabText = kit::palette::text;
    // The kind shown: a light plate with bold dark words, as the place bar marks its place.
    view->currentTabFace = eng::Color::rgb(246, 240, 226);
    view->currentTabText = kit::palette::darkText;
    const float width = cardWidth(w) - 2 * kInset, h = cardHeight(w);
    const float tabW = (width - 3 * 12) / 4;
    for (int k = 0; k < kPartKindCount; ++k) {
        // Four tabs to a line: kind 5 falls in column 1 of the second line. Lines are 132 apart, a
        // tab of 120 and a gap of 12.
        const eng::Rect r{kInset + float(k % 4) * (tabW + 12), kContentTop + float(k / 4) * 132, tabW, 120};
        // k is captured by value, so each button keeps its own kind after the loop has moved on.
        const kit::CaptionedButton b = kit::captionedButton(
            w.card, "ShowKind" + std::to_string(k) + "Button", r, partKindName(PartKind(k)), [view, k] { view->showKind(k); });
        view->tabs.push_back({b.button, b.caption});
    }
    // Room is left for two lines of tabs, up to eight kinds; a ninth would land on the count text.
    float y = kContentTop + 2 * 132 + 6;
    view->countText = kit::label(w.card, "BookCountText", {kInset, y, width, 60}, "", 40);
    view->countText->bold = true;
    y += 70;
    // The decades' counts and the page's buttons keep to the card's foot.
    const float pagesTop = h - 30 - 130, decadesTop = pagesTop - 240;
    // The cells take what remains between the count text and the decades, in three rows with two
    // gaps. With h at 2280, decadesTop is 1880 and y is 510, so a cell is about 445 high. More
    // than nine cells a page would run into the decades' text.
    const float cellW = (width - 2 * 12) / 3, cellH = (decadesTop - 10 - y - 2 * 12) / 3;
    for (int c = 0; c < CollectionBookView::kPerPage; ++c) {
        const eng::Rect r{kInset + float(c % 3) * (cellW + 12), y + float(c / 3) * (cellH + 12), cellW, cellH};
        eng::Object* cell = plate(w.card, "BookEntry" + std::to_string(c), r, eng::Color::rgb(44, 48, 60))->gameObjectPtr();
        CollectionBookView::Cell entry;
        entry.cell = cell;
        // The picture gets the height left over by the name and year, which are fixed to the
        // cell's foot, so a cell must be higher than 166 to show one.
        entry.picture = kit::image(cell, "Picture", {16, 12, cellW - 32, cellH - 166});
        entry.name = kit::label(cell, "Name", {10, cellH - 150, cellW - 20, 96}, "", 36, eng::Align::Center);
        entry.year = kit::label(cell, "Year", {10, cellH - 54, cellW - 20, 48}, "", 36, eng::Align::Center);
        entry.year->color = kit::palette::dimText;
        view->cells.push_back(entry);
    }
    view->decadesText = kit::label(w.card, "BookDecadesText", {kInset, decadesTop, width, 230}, "", 36);
    view->decadesText->valign = eng::VAlign::Top;
    // The step is passed on with no check for the first page here, so any limit has to come from
    // turnPage.
    view->previousPage = kit::button(w.card, "PreviousBookPageButton", {kInset, pagesTop, 260, 130}, "\u2190 Back",
                                     [view] { view->turnPage(-1); });
    view->nextPage = kit::button(w.card, "NextBookPageButton", {kInset + width - 260, pagesTop, 260, 130}, "More \u2192",
                                 [view] { view->turnPage(1); });
    view->pageText = kit::label(w.card, "BookPageText", {kInset + 280, pagesTop, width - 560, 130}, "", 38,
                                eng::Align::Center);
    return view;
}

// ---- the ledger ----

LedgerView* buildLedgerWindow(GameScene& g, ProgressTracker* tracker) {
    const kit::Window w = screenWindow(g, "LedgerWindow", "Ledger");
    eng::Object* shown = w.shown;
    kit::closeButton(w, "CloseLedgerWindowButton", [shown] { shown->setActive(false); });
    auto* view = w.card->addComponent<LedgerView>();
    view->tracker = tracker;
    view->incomeText = gm::kMoneyColor;
    view->spendingText = gm::kNoMoneyColor;
    view->quietText = kit::palette::dimText;
    const float width = cardWidth(w) - 2 * kInset, h = cardHeight(w);
    const float chartH = h >= 2000 ? 560 : 400;
    plate(w.card, "LedgerChart", {kInset, kContentTop, width, chartH + 120}, eng::Color::rgb(44, 48, 60));
    // Only an area, with nothing drawn for it. With chartH at 560 it runs from 240 to 780, between
    // the high and low texts, which end at 232, and the weeks text, which starts at 786.
    view->chart = {kInset + 20, kContentTop + 70, width - 40, chartH - 20};
    view->chartHighText = kit::label(w.card, "LedgerHighText", {kInset + 20, kContentTop + 6, width / 2, 56}, "", 36);
    view->chartLowText = kit::label(w.card, "LedgerLowText", {kInset + width / 2, kContentTop + 6, width / 2 - 20, 56},
                                    "", 36, eng::Align::Right);
    view->chartWeeksText = kit::label(w.card, "LedgerWeeksText", {kInset + 20, kContentTop + chartH + 56, width - 40, 56},
                                      "", 36, eng::Align::Center);
    view->chartWeeksText->color = kit::palette::dimText;
    // The line and the bars are made with empty rectangles, so their places must be set later,
    // from the view's chart area.
    view->zeroLine = plate(w.card, "LedgerZeroLine", {}, kit::palette::dimText)->gameObjectPtr();
    // The bars are all made up front, and kMostBars is the most the chart can show from this set.
    for (int i = 0; i < LedgerView::kMostBars; ++i) {
        eng::Panel* bar = plate(w.card, "LedgerBar" + std::to_string(i), {}, kit::palette::good);
        bar->rounded = false;
        view->bars.push_back(bar->gameObjectPtr());
    }
    float y = kContentTop + chartH + 140;
    view->previousMonth = kit::button(w.card, "PreviousLedgerMonthButton", {kInset, y, 200, 120}, "\u2190",
                                      [view] { view->turnMonth(-1); });
    view->nextMonth = kit::button(w.card, "NextLedgerMonthButton", {kInset + width - 200, y, 200, 120}, "\u2192",
                                  [view] { view->turnMonth(1); });
    view->monthText = kit::label(w.card, "LedgerMonthText", {kInset + 210, y, width - 420, 120}, "", 42, eng::Align::Center);
    view->monthText->bold = true;
    y += 136;
    // Of the height left, 30 is the foot margin and 80 is held for the net line. With h at 2280
    // and y at 1006, 1164 remains: 20 sources would get 58.2 each, while 12 would be held to 76.
    const float rowH = std::min(76.0f, (h - 30 - y - 80) / float(kMoneySourceCount));
    for (int s = 0; s < kMoneySourceCount; ++s) {
        const std::string n = std::to_string(s);
        // Names and sums are filled in step, so the same index in both lists means the same money
        // source.
        view->sourceNames.push_back(kit::label(w.card, "LedgerSource" + n, {kInset + 20, y, width / 2, rowH}, "", 38));
        view->sourceSums.push_back(
            kit::label(w.card, "LedgerSum" + n, {kInset + width / 2, y, width / 2 - 20, rowH}, "", 38, eng::Align::Right));
        y += rowH;
    }
    view->netText = kit::label(w.card, "LedgerNetText", {kInset + 20, y + 4, width - 40, 72}, "", 40, eng::Align::Right);
    view->netText->bold = true;
    return view;
}

}  // namespace

// The windows are built before the buttons because each handler captures its view and window as
// plain pointers; both must live as long as the menu's buttons. One tracker serves all three
// views.
void buildProgressMenuControls(GameScene& g, eng::Object* menu, eng::Rect row) {
    auto* tracker = progressTrackerOf(g);
    GoalsView* goals = buildGoalsWindow(g, tracker);
    CollectionBookView* book = buildBookWindow(g, tracker);
    LedgerView* ledger = buildLedgerWindow(g, tracker);
    // The view sits on the card, so its parent is the object switched on here. It must be the one
    // the close button switches off, or a closed window would not come back.
    eng::Object* goalsShown = goals->gameObject().parent();
    eng::Object* bookShown = book->gameObject().parent();
    eng::Object* ledgerShown = ledger->gameObject().parent();
    const float w = (row.w - 2 * 12) / 3;
    // Each opens over the menu; closing it comes back to the menu.
    kit::button(menu, "OpenGoalsWindowButton", {row.x, row.y, w, row.h}, "Goals", [goals, goalsShown] {
        goals->refresh();
        goalsShown->setActive(true);
    });
    kit::button(menu, "OpenCollectionBookWindowButton", {row.x + w + 12, row.y, w, row.h}, "Book", [book, bookShown] {
        book->refresh();
        bookShown->setActive(true);
    });
    // The ledger is entered through open() where the other two use refresh(), but it too runs
    // before the window is shown.
    kit::button(menu, "OpenLedgerWindowButton", {row.x + 2 * (w + 12), row.y, w, row.h}, "Ledger", [ledger, ledgerShown] {
        ledger->open();
        ledgerShown->setActive(true);
    });
}

}  // namespace bb
