/*
 * Shows queued notes one at a time on a single plate and keeps that plate clear of the topmost
 * window's card. It is either idle, showing (showing_) or holding notes back for want of room
 * (held_). show() queues a note, showNext() puts the front one up and starts a timed routine, and
 * update() follows the windows. shownCount_ numbers the showings, so a wait begun for an earlier
 * one has no effect.
 */
#include "progress/toasts.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"

namespace bb {

namespace {

// The gap widens the vertical test only. With a gap of 10, a plate ending at y 20 meets a card
// starting at 25 if they overlap sideways.
bool meets(eng::Rect a, eng::Rect b, float gap) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

// The card of a window: the union of its shown children.
std::optional<eng::Rect> cardOf(const eng::Object& window) {
    std::optional<eng::Rect> card;
    for (const auto& child : window.children()) {
        const auto* rt = child->getComponent<eng::RectTransform>();
        if (!rt || !child->activeSelf()) continue;
        const eng::Rect r = rt->canvasRect();
        if (!card) {
            // The first rectangle is taken whole; a union begun from an empty one would stretch to
            // the canvas origin.
            card = r;
            continue;
        }
        const float left = std::min(card->x, r.x), top = std::min(card->y, r.y);
        const float right = std::max(card->x + card->w, r.x + r.w), bottom = std::max(card->y + card->h, r.y + r.h);
        card = eng::Rect{left, top, right - left, bottom - top};
    }
    return card;
}

}  // namespace

// Past the limit the oldest waiting note is lost; the one on the plate is no longer in the queue.
// While notes are held back nothing is started here, since update() resumes them.
void Toasts::show(const std::string& note) {
    if (note.empty()) return;
    waiting_.push_back(note);
    while (waiting_.size() > kMostWaiting) waiting_.pop_front();
    if (showing_)
        makeWay();
    else if (!held_)
        showNext();
}

std::optional<eng::Rect> Toasts::placeBeside(eng::Rect card) const {
    if (!meets(home, card, kGap)) return home;
    const float above = card.y - kGap - home.h, below = card.y + card.h + kGap;
    // Tried in order: above, then below within the view, then both again within the whole canvas.
    // With a gap of 10 and a plate 40 high, a card from y 100 to 300 gives 50 and 310.
    const float candidates[][3] = {{above, viewTop, viewBottom},
                                   {below, viewTop, viewBottom},
                                   {above, kGap, canvasBottom - kGap},
                                   {below, kGap, canvasBottom - kGap}};
    for (const auto& [y, top, bottom] : candidates)
        if (y >= top && y + home.h <= bottom) return eng::Rect{home.x, y, home.w, home.h};
    return std::nullopt;
}

std::optional<eng::Rect> Toasts::place() const {
    // From the topmost window down; an active window with no card is passed over for the next.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w)
        if (*w && (*w)->activeInHierarchy())
            if (const std::optional<eng::Rect> card = cardOf(*w->get())) return placeBeside(*card);
    return home;
}

void Toasts::update(float) {
    if (!showing_ && !held_) return;
    const std::optional<eng::Rect> at = place();
    if (showing_ && !at) {
        holdBack();
    } else if (showing_) {
        standAt(*at);
    } else if (at) {
        showNext();
    }
}

void Toasts::standAt(eng::Rect at) {
    auto* rt = plate ? plate->getComponent<eng::RectTransform>() : nullptr;
    if (rt && !(rt->rect == at)) rt->rect = at;
}

void Toasts::holdBack() {
    // Back to the front, so the interrupted note is the next one shown.
    if (text) waiting_.push_front(text->text);
    showing_ = false;
    held_ = true;
    // The wait begun for it ends nothing now.
    ++shownCount_;
    eng::setShown(plate, false);
}

std::string Toasts::current() const { return showing_ && text ? text->text : std::string(); }

void Toasts::makeWay() {
    const double up = eng::Engine::get().time() - shownAt_;
    if (up >= kLeastSeconds) {
        showNext();
        return;
    }
    // The wait carries the current number without raising it. Whichever wait ends first calls
    // showNext(), and once that shows a note, the others are outdated.
    if (eng::Scene* scene = eng::Engine::get().scene()) scene->startRoutine(hideAfter(shownCount_, kLeastSeconds - up));
}

void Toasts::showNext() {
    const std::optional<eng::Rect> at = place();
    // With no room beside the card, the next toast waits for the card to go.
    held_ = !at && !waiting_.empty();
    showing_ = at && !waiting_.empty();
    // Also hides the plate when the queue has run dry.
    eng::setShown(plate, showing_);
    if (!showing_) return;
    standAt(*at);
    if (text) text->text = waiting_.front();
    waiting_.pop_front();
    shownAt_ = eng::Engine::get().time();
    // Asked after the pop, so it tells whether another note is waiting and this one must be brief.
    const double seconds = waiting_.empty() ? kShownSeconds : kLeastSeconds;
    if (eng::Scene* scene = eng::Engine::get().scene()) scene->startRoutine(hideAfter(++shownCount_, seconds));
}

eng::Routine Toasts::hideAfter(uint64_t shownAs, double seconds) {
    co_await eng::waitSeconds(seconds);
    if (shownAs == shownCount_) showNext();
}

}  // namespace bb
