// The benchmark hall: the scoreboard over the stage with the prize of each
// place (and the player's place once the event has run), the event's card
// with its description and when it closes or when the next one opens, the
// player's entry marked on the last table, and the start button: gold while
// an event is open, and waiting in grey otherwise, when a tap on it is told
// that the event is closed.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "benchmark/benchmark_events.h"
#include "calendar/time_system.h"
#include "pcmodel/spec_texts.h"
#include "platform/drawn_from.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

constexpr int kPodium = 3;
// The scoreboard drawn in the hall's picture, measured from the
// background's top edge (layout::onArt). Its display is a plate of the
// board's own look and the size of the board at the tallest shapes' scale:
// where the picture is drawn smaller, the plate keeps the lines whole in
// smaller (never small) words, as wide as the picture allows, and hangs
// from the board's top edge, clear of the banner above.
constexpr eng::Rect kBoardRect{72, 136, 936, 256};
// The longest line ("Next: Price for performance benchmark") is this wide
// at 40 px; where the board's lines are narrower they are written at 36.
constexpr float kLongestBoardLine = 800;
constexpr eng::Color kBoardFrame = eng::Color::rgb(120, 120, 130);
constexpr eng::Color kBoardFace = eng::Color::rgb(18, 18, 24);
constexpr float kBoardFrameWidth = 4;
constexpr eng::Color kBoardInk = eng::Color::rgb(230, 230, 236);
constexpr eng::Color kPodiumInk[kPodium] = {eng::Color::rgb(250, 210, 90), eng::Color::rgb(200, 200, 210),
                                            eng::Color::rgb(214, 146, 92)};
constexpr eng::Color kEntryInk = eng::Color::rgb(24, 26, 32);
constexpr eng::Color kEntryApron = eng::Color::rgb(222, 170, 60);
constexpr eng::Rect kCardRect{40, 1386, 1000, 250};
constexpr eng::Rect kStartArtRect{240, 1660, 600, 150};
constexpr float kCardToStart = 24;
constexpr float kCardPadding = 30;
// The event's name and who wins, in three lines at most (the longest
// "who wins" takes two wherever the card is); the status in two.
constexpr int kEventLines = 3;
constexpr float kStatusHeight = 88;
// The longest event name is this wide in bold at 44 px; where the card's
// lines are narrower they are written at 36.
constexpr float kLongestEventName = 840;
constexpr const char* kStartCaption = "Start benchmark";
constexpr const char* kNoEventCaption = "No event open";
constexpr const char* kFinishedCaption = "Event finished";
// The start button's face: gold to run the event, the plain grey of a
// control that has nothing to do yet (it still answers a tap).
constexpr eng::Color kStartFace = kit::palette::accent;
constexpr eng::Color kWaitingFace = kit::palette::close;

std::string ordinal(int place) {
    static const char* const kSuffixes[] = {"th", "st", "nd", "rd"};
    const int lastTwo = place % 100, last = place % 10;
    const bool teen = lastTwo >= 11 && lastTwo <= 13;
    return std::to_string(place) + kSuffixes[!teen && last >= 1 && last <= 3 ? last : 0];
}

// The first line of an event's description: its name.
std::string eventName(int eventType) {
    const std::string text = benchmarkEvents::descriptionOf(eventType);
    return text.substr(0, text.find('\n'));
}

struct NextEvent {
    int week;
    bool nextMonth;
    int type;
    // Beyond the catalogue's years an event may find no rivals and not open.
    bool opens;
};

// Events open as weeks 1 and 3 begin.
NextEvent nextEventAfter(const Database& catalogue, int week, int month, int year) {
    if (week < 3) {
        const int type = int(timeSystem::weeklyEventOf(3, month));
        return {3, false, type, benchmarkEvents::opensIn(catalogue, type, year)};
    }
    const int type = int(timeSystem::weeklyEventOf(1, month % 12 + 1));
    return {1, true, type, benchmarkEvents::opensIn(catalogue, type, month == 12 ? year + 1 : year)};
}

std::string whenItOpens(const NextEvent& next) {
    return next.nextMonth ? "next month, in week 1" : "in week " + std::to_string(next.week);
}

// Keeps the board, the card and the start button in step with the event.
class HallBoard : public eng::Cloneable<HallBoard> {
public:
    eng::Ref<benchmarkEvents> events;
    eng::Ref<timeSystem> calendar;
    // The game's catalogue, which lives as long as the app.
    const Database* catalogue = nullptr;
    eng::Ref<eng::Label> title;
    eng::Ref<eng::Label> places[kPodium];
    eng::Ref<eng::Label> status;
    eng::Ref<eng::Button> start;
    eng::Ref<eng::Label> startCaption;
    // Where the status stands in the card: under the event's name, or alone.
    eng::Rect statusUnderName, statusAlone;

    void update(float) override {
        if (events && calendar && drawn_.changed(board())) refresh();
    }

    void refresh() {
        if (!events || !calendar || !catalogue || !title || !status || !start) return;
        const bool ran = !events->isEventOpen && !events->pcPerformances.empty();
        const NextEvent next = nextEventAfter(*catalogue, calendar->week, calendar->month, calendar->year);
        if (events->isEventOpen)
            showOpen();
        else if (ran)
            showResult(next);
        else
            showNoEvent(next);
        start->color = events->isEventOpen ? kStartFace : kWaitingFace;
        setCaption(events->isEventOpen ? kStartCaption : ran ? kFinishedCaption : kNoEventCaption,
                   events->isEventOpen ? kEntryInk : kit::textOn(kWaitingFace));
        placeStatus();
    }

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(events);
        r.remap(calendar);
        r.remap(title);
        for (auto& p : places) r.remap(p);
        r.remap(status);
        r.remap(start);
        r.remap(startCaption);
    }

private:
    // What the board shows comes from: the event, its rivals' and the
    // player's results and prices, and the date.
    struct Board {
        bool open;
        int type;
        float prize;
        std::vector<float> performances, prices;
        std::string eventText;
        int week, month, year;
        bool operator==(const Board&) const = default;
    };
    Board board() const {
        return {events->isEventOpen,
                int(events->eventType),
                events->prize,
                events->pcPerformances,
                events->pcPrices,
                events->eventText ? events->eventText->text : std::string(),
                calendar->week,
                calendar->month,
                calendar->year};
    }
    eng::DrawnFrom<Board> drawn_;

    void showPrizes(float prize, int playerPlace) {
        for (int i = 0; i < kPodium; ++i) {
            if (!places[i]) continue;
            const int place = i + 1;
            const bool player = place == playerPlace;
            places[i]->text = ordinal(place) + " place   " + fixedText(prize * benchmarkEvents::prizeShare(place), 1) +
                              (player ? "   < You" : "");
            places[i]->bold = player;
        }
    }
    void showOpen() {
        title->text = "Prizes";
        showPrizes(events->prize, 0);
        status->text = "Closes at the end of week " + std::to_string(calendar->week) +
                       ". Enter a PC without its monitor.";
    }
    void showResult(const NextEvent& next) {
        const int place = benchmarkEvents::placeOf(events->eventType, events->pcPerformances, events->pcPrices);
        title->text = "Your place: " + ordinal(place) + " of 6";
        showPrizes(events->prize, place);
        status->text = next.opens ? "Finished. The next event opens " + whenItOpens(next) + "."
                                  : std::string("Finished. The next event will not open.");
    }
    void showNoEvent(const NextEvent& next) {
        title->text = "No event open";
        const std::string lines[kPodium] = {
            "Next: " + eventName(next.type), next.opens ? "Opens " + whenItOpens(next) : "Will not open",
            next.opens ? "1st place pays " + fixedText(benchmarkEvents::prizeOf(next.type), 1) : "No rivals are made for it"};
        for (int i = 0; i < kPodium; ++i) {
            if (!places[i]) continue;
            places[i]->text = lines[i];
            places[i]->bold = false;
        }
        status->text = next.opens ? "No event this week. The next one opens " + whenItOpens(next) + "."
                                  : std::string("No event this week, and the next one will not open.");
    }
    // Under the event's name while there is one, else in the middle of the
    // card, which it then has to itself.
    void placeStatus() {
        auto* rt = status->gameObject().getComponent<eng::RectTransform>();
        const bool named = events->eventText && !events->eventText->text.empty();
        if (rt) rt->rect = named ? statusUnderName : statusAlone;
    }
    // Dark words on gold (white on it does not read), light ones on grey.
    void setCaption(const char* caption, eng::Color ink) {
        if (!startCaption) return;
        startCaption->text = caption;
        startCaption->color = ink;
    }
};

// A flat plate that lets taps through to the hall.
eng::Object* plate(eng::Object* parent, const std::string& name, eng::Rect rect, eng::Color color) {
    eng::Panel* p = kit::panel(parent, name, rect, color);
    p->rounded = false;
    p->blocksTaps = false;
    return p->gameObjectPtr();
}

// The board's four lines: the title and the three places, each this far
// below the last where the board is drawn at full size.
constexpr float kBoardLineStep = 58;

HallBoard* buildScoreboard(eng::Object* panel) {
    // No taller than the board drawn in the picture: where the picture is
    // drawn smaller, a plate of the full size hung over the heads of the
    // stage's rivals.
    const float scale = std::min(1.0f, layout::worldScale());
    const float w = layout::widthWithinArt(kBoardRect.w, 12), h = kBoardRect.h * scale, f = kBoardFrameWidth;
    eng::Rect rect = layout::onArt({kBoardRect.x + (kBoardRect.w - w) / 2, kBoardRect.y, w, h});
    rect.y = layout::artTop() + kBoardRect.y * layout::worldScale();
    eng::Object* board = plate(panel, "Scoreboard", rect, kBoardFrame);
    eng::Object* face = plate(board, "BoardFace", {f, f, w - 2 * f, h - 2 * f}, kBoardFace);
    auto* view = board->addComponent<HallBoard>();
    const float lineWidth = w - 56;
    const float step = kBoardLineStep * scale, top = 8 * scale, lineHeight = step - 2;
    const bool full = scale == 1.0f;
    view->title = kit::label(face, "BoardTitle", {24, top, lineWidth, lineHeight}, "", full ? 40 : 36,
                             eng::Align::Center);
    view->title->bold = true;
    view->title->color = kBoardInk;
    const float lineSize = full && lineWidth >= kLongestBoardLine ? 40 : 36;
    for (int i = 0; i < kPodium; ++i) {
        view->places[i] = kit::label(face, "BoardPlace" + std::to_string(i),
                                     {24, top + (i + 1) * step, lineWidth, lineHeight}, "", lineSize,
                                     eng::Align::Center);
        view->places[i]->color = kPodiumInk[i];
    }
    return view;
}

// The player's table in the front row, right: the words on a gold apron of
// their own size, which covers the table's where it is drawn smaller.
void buildEntryMark(eng::Object* panel) {
    const eng::Rect rect = layout::onArt({768, 1208, 224, 52});
    eng::Object* apron = plate(panel, "EntryApron", rect, kEntryApron);
    auto* mark = kit::label(apron, "EntryCaption", {0, 0, rect.w, rect.h}, "Your entry", 36, eng::Align::Center);
    mark->color = kEntryInk;
    mark->bold = true;
}

}  // namespace

void buildBenchmarkContent(GameScene& g) {
    auto* events = g.manager->getComponent<benchmarkEvents>();
    auto* calendar = g.manager->getComponent<timeSystem>();
    eng::Object* panel = g.game->benchmarkPanel.get();
    HallBoard* view = buildScoreboard(panel);
    view->events = events;
    view->calendar = calendar;
    view->catalogue = g.game->_database;
    buildEntryMark(panel);

    // Between the front row and the seats, on a card so that it reads; where
    // the hall is drawn smaller, it rises over the front row's legs to stay
    // clear of the start button under it.
    const eng::Rect startRect = layout::onArt(kStartArtRect);
    const float cardWidth = layout::widthWithinArt(kCardRect.w, 20), lineWidth = cardWidth - 2 * kCardPadding;
    const float nameSize = lineWidth >= kLongestEventName ? 44 : 36;
    // A line of the game's font is 1.17 times its size tall.
    const float nameHeight = kEventLines * std::ceil(nameSize * 1.17f);
    const float cardHeight = nameHeight + kStatusHeight + 30;
    eng::Rect cardRect = layout::onArt({kCardRect.x + (kCardRect.w - cardWidth) / 2, kCardRect.y, cardWidth, cardHeight});
    cardRect.y = std::min(cardRect.y, startRect.y - kCardToStart - cardRect.h);
    auto* card = kit::panel(panel, "EventCard", cardRect, kit::palette::card);
    card->blocksTaps = false;
    events->eventText = kit::label(card->gameObjectPtr(), "EventText", {kCardPadding, 12, lineWidth, nameHeight}, "",
                                   nameSize, eng::Align::Center);
    events->eventText->bold = true;
    view->statusUnderName = {kCardPadding, 18 + nameHeight, lineWidth, kStatusHeight};
    view->statusAlone = {kCardPadding, 12, lineWidth, cardHeight - 24};
    view->status =
        kit::label(card->gameObjectPtr(), "HallStatusText", view->statusUnderName, "", 36, eng::Align::Center);
    view->status->color = kit::palette::dimText;

    const kit::CaptionedButton made = kit::captionedButton(panel, "StartEventButton", startRect, kStartCaption,
                                                           [events] { events->startEvent(); }, kit::palette::accent);
    eng::Button* start = made.button;
    view->startCaption = made.caption;
    // A run closes the event; a place on the podium is a win.
    sounds::bindOutcome(*start, *g.game, sounds::changesOrRefused([events] { return events->isEventOpen; }, [events] {
                            const int place =
                                benchmarkEvents::placeOf(events->eventType, events->pcPerformances, events->pcPrices);
                            return place >= 1 && place <= kPodium ? std::string(sounds::kWin) : std::string();
                        }));
    view->start = start;
    // Frames refresh the hall while it is shown; these taps change it at once.
    start->addOnClick([view] { view->refresh(); });
    for (const char* opener : {"EnableBenchmarkButton", "NextWeekButton"})
        for (eng::Object* o : g.scene.findAll(opener))
            if (auto* b = o->getComponent<eng::Button>()) b->addOnClick([view] { view->refresh(); });
    view->refresh();
}

}  // namespace bb
