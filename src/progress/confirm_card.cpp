/*
 * Holds one pending action behind a question and runs it only on yes. askFirst puts such a
 * question in front of a button's existing handlers.
 */
#include "progress/confirm_card.h"

namespace bb {

void ConfirmCard::ask(const std::string& question, std::function<void()> onYes) {
    if (text) text->text = question;
    // Only one question can wait: asking again replaces the earlier action, which then never runs.
    onYes_ = std::move(onYes);
    eng::setShown(shown, true);
}

void ConfirmCard::yes() {
    eng::setShown(shown, false);
    // Taken first: what it runs may ask again.
    auto run = std::move(onYes_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly, and before
    // the run, which may set a new action.
    onYes_ = {};
    if (run) run();
}

void ConfirmCard::no() {
    eng::setShown(shown, false);
    onYes_ = {};
}

void askFirst(eng::Button& button, ConfirmCard* card, std::function<std::string()> question,
              std::function<void()> onYes) {
    auto handlers = std::move(button.onClick);
    auto runHandlers = [handlers] {
        for (const auto& handler : handlers)
            if (handler) handler();
    };
    // The text is asked for at every tap, so it follows the current state. onYes runs only after a
    // yes, before the handlers; an empty question skips it. The card is held by plain pointer and
    // must outlive the button's handler.
    button.onClick = {[card, question, onYes, runHandlers] {
        const std::string q = question();
        if (q.empty()) {
            runHandlers();
            return;
        }
        card->ask(q, [onYes, runHandlers] {
            if (onYes) onYes();
            runHandlers();
        });
    }};
}

}  // namespace bb
