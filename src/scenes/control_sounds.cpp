#include "scenes/control_sounds.h"

#include <memory>

#include "core/gm.h"
#include "platform/engine.h"

namespace bb::sounds {

namespace {

constexpr int kClick = 0;
// A slider dragged along changes its value every frame; one click in this
// many seconds of game time is feedback, more is a buzz.
constexpr double kSliderClickGap = 0.08;

template <class Handler>
void clickFirst(std::vector<Handler>& handlers, Handler click) {
    handlers.insert(handlers.begin(), std::move(click));
}

void bindButtonClick(eng::Button& button, gm* game) {
    // A held control sounds as the finger comes down, not as it lifts.
    if (!button.onPress.empty())
        clickFirst(button.onPress, std::function<void()>([game] { game->playSound(kClick); }));
    else
        clickFirst(button.onClick, std::function<void()>([game] { game->playSound(kClick); }));
}

// After the slider's own handlers, so that a volume slider clicks at the volume it now sets.
void bindSliderClick(eng::Slider& slider, gm* game) {
    auto last = std::make_shared<double>(-kSliderClickGap);
    slider.onValueChanged.push_back([game, last](float) {
        const double now = eng::Engine::get().time();
        if (now - *last < kSliderClickGap) return;
        *last = now;
        game->playSound(kClick);
    });
}

void bindControlClicks(eng::Object& o, gm* game) {
    if (auto* b = o.getComponent<eng::Button>()) bindButtonClick(*b, game);
    if (auto* s = o.getComponent<eng::Slider>(); s && s->interactable) bindSliderClick(*s, game);
    if (auto* t = o.getComponent<eng::Toggle>())
        clickFirst(t->onValueChanged, std::function<void(bool)>([game](bool) { game->playSound(kClick); }));
    if (auto* d = o.getComponent<eng::Dropdown>())
        clickFirst(d->onValueChanged, std::function<void(int)>([game](int) { game->playSound(kClick); }));
    // A window's backdrop that closes it answers like its close button.
    if (auto* p = o.getComponent<eng::Panel>(); p && p->isTappable())
        clickFirst(p->onTap, std::function<void()>([game] { game->playSound(kClick); }));
}

}  // namespace

int clipId(const gm& game, const std::string& name) {
    for (size_t i = 0; i < game.soundClips.size(); ++i)
        if (game.soundClips[i] && game.soundClips[i]->name == name) return int(i);
    return -1;
}

void play(gm& game, const std::string& name) {
    const int id = clipId(game, name);
    if (id >= 0) game.playSound(id);
}

void bindOutcome(eng::Button& button, gm& game, Outcome outcome) {
    auto handlers = std::move(button.onClick);
    gm* g = &game;
    button.onClick = {[handlers, g, outcome] {
        const Verdict verdict = outcome();
        for (const auto& handler : handlers)
            if (handler) handler();
        const std::string clip = verdict();
        if (!clip.empty()) play(*g, clip);
    }};
}

Outcome changesOrRefused(std::function<double()> measure, std::function<std::string()> onSuccess) {
    return [measure, onSuccess] {
        const double before = measure();
        return Verdict([measure, onSuccess, before] {
            return measure() != before ? onSuccess() : std::string(kRefusal);
        });
    };
}

Outcome changesOrRefused(std::function<double()> measure, const std::string& onSuccess) {
    return changesOrRefused(std::move(measure), [onSuccess] { return onSuccess; });
}

int itemsIn(const eng::ObjectRef& storage) {
    int count = 0;
    if (storage)
        for (const auto& slot : storage->children()) count += slot->childCount() > 0 ? 1 : 0;
    return count;
}

void bindClicks(eng::Object& root, gm& game) {
    bindControlClicks(root, &game);
    for (const auto& child : root.children()) bindClicks(*child, game);
}

}  // namespace bb::sounds
