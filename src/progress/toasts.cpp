#include "progress/toasts.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace bb {

void Toasts::show(const std::string& note) {
    if (note.empty()) return;
    waiting_.push_back(note);
    while (waiting_.size() > kMostWaiting) waiting_.pop_front();
    if (!showing_) showNext();
}

std::string Toasts::current() const { return showing_ && text ? text->text : std::string(); }

void Toasts::showNext() {
    showing_ = !waiting_.empty();
    if (plate) plate->setActive(showing_);
    if (!showing_) return;
    if (text) text->text = waiting_.front();
    waiting_.pop_front();
    if (eng::Scene* scene = eng::Engine::get().scene()) scene->startRoutine(hideLater(++shownCount_));
}

eng::Routine Toasts::hideLater(uint64_t shownAs) {
    co_await eng::waitSeconds(kShownSeconds);
    if (shownAs == shownCount_) showNext();
}

}  // namespace bb
