#include "progress/toasts.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace bb {

void Toasts::show(const std::string& note) {
    if (note.empty()) return;
    waiting_.push_back(note);
    while (waiting_.size() > kMostWaiting) waiting_.pop_front();
    if (showing_)
        makeWay();
    else
        showNext();
}

std::string Toasts::current() const { return showing_ && text ? text->text : std::string(); }

void Toasts::makeWay() {
    const double up = eng::Engine::get().time() - shownAt_;
    if (up >= kLeastSeconds) {
        showNext();
        return;
    }
    if (eng::Scene* scene = eng::Engine::get().scene()) scene->startRoutine(hideAfter(shownCount_, kLeastSeconds - up));
}

void Toasts::showNext() {
    showing_ = !waiting_.empty();
    eng::setShown(plate, showing_);
    if (!showing_) return;
    if (text) text->text = waiting_.front();
    waiting_.pop_front();
    shownAt_ = eng::Engine::get().time();
    const double seconds = waiting_.empty() ? kShownSeconds : kLeastSeconds;
    if (eng::Scene* scene = eng::Engine::get().scene()) scene->startRoutine(hideAfter(++shownCount_, seconds));
}

eng::Routine Toasts::hideAfter(uint64_t shownAs, double seconds) {
    co_await eng::waitSeconds(seconds);
    if (shownAs == shownCount_) showNext();
}

}  // namespace bb
