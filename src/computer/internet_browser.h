#pragma once
// The in-game computer's web browser: its home page and the websites, one
// shown at a time. The controls of the browser call these with a page index.

#include "platform/object.h"

namespace bb {

class InternetBrowser : public eng::Cloneable<InternetBrowser> {
public:
    // Its children are the website pages, by index from 0.
    eng::ObjectRef websites;
    eng::ObjectRef homePage;

    // Hides every website, then the home page.
    void closeEverything();
    void openHomePage();
    // Expects an index of one of the websites.
    void openWebsite(int websiteID);

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(websites);
        r.remap(homePage);
    }
};

}  // namespace bb
