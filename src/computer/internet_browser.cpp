/*
 * Shows one browser page at a time by hiding all of them first.
 */
#include "computer/internet_browser.h"

namespace bb {

void InternetBrowser::closeEverything() {
    if (websites)
        for (const auto& page : websites->children()) page->setActive(false);
    if (homePage) homePage->setActive(false);
}

void InternetBrowser::openHomePage() {
    closeEverything();
    if (homePage) homePage->setActive(true);
}

void InternetBrowser::openWebsite(int websiteID) {
    closeEverything();
    // A negative index leaves everything closed, the home page included; the cast below would make
    // it huge.
    if (!websites || websiteID < 0) return;
    if (eng::Object* page = websites->child(static_cast<size_t>(websiteID))) page->setActive(true);
}

}  // namespace bb
