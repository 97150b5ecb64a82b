// The in-game computer's web browser: its home page, the online shop's
// website (its tabs, listings and a listing's window) and two websites of text.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/gm.h"
#include "platform/drawn_from.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene_computer.h"
#include "trading/online_pc_shop.h"

namespace bb::computer {

namespace {

// Builds the browser window's pages and wires them to the two components that run them.
// buildBrowser makes the window and its InternetBrowser, then the home page and a group of three
// websites; the home page's links carry the numbers 0 to 2, in the order those sites are built. On
// the shop's site the selection lives in OnlinePcShop: a tap on a tab writes it there, has the
// listings updated and then repaints the tabs from what the shop now holds. Listing slots and the
// listing window are built with empty texts and handed to the shop, while CentredPicture shifts
// each picture's container as its children change.
constexpr eng::Color kWebPageColor = eng::Color::rgb(236, 232, 220);
constexpr eng::Color kWebLink = eng::Color::rgb(26, 60, 170);
constexpr eng::Color kListingColor = eng::Color::rgb(206, 212, 224);
constexpr eng::Color kChosenTab = kit::palette::accent;
// The scales of the listing pictures: the tallest tower and the widest desktop
// of the catalogue fit their slot (and the detail window) whole.
constexpr float kSlotPictureScale = 0.65f;
constexpr float kWindowPictureScale = 0.8f;

// The address and the name of a website along its top.
void webHeader(eng::Object* site, const std::string& address, const std::string& title) {
    // The bar takes the top 70 units and the heading runs from 90 to 180, so a page's own content
    // has to start at 190 or lower.
    eng::Panel* bar = kit::panel(site, "AddressBar", {0, 0, pageRect().w, 70}, eng::Color::rgb(200, 196, 186));
    bar->rounded = false;
    textLine(bar->gameObjectPtr(), "Address", {20, 0, pageRect().w - 40, 70}, address, 36);
    textLine(site, "Heading", {kInset, 90, pageRect().w - 2 * kInset, 90}, title, 56, kWebText)->bold = true;
}

// Needs c.browser to be set already, since the page is stored in it and the links call it.
void buildBrowserHome(Computer& c, eng::Object* pages) {
    eng::Object* home = page(pages, "HomePage", kWebPageColor);
    c.browser->homePage = home;
    webHeader(home, "about:home", "Welcome to the Web!");
    textLine(home, "Intro", {kInset, 200, pageRect().w - 2 * kInset, 110},
             "Where would you like to go today? Tap a link.", 38);
    // A link's position in the table is the number its button passes to openWebsite, so the rows
    // keep the order in which buildBrowser builds the sites; a new site needs its row at the same
    // position, and the loop's count raised.
    struct Link {
        const char* caption;
        const char* note;
    };
    const Link links[] = {{"Mail-Order Micros", "PCs and monitors by post, new and old"},
                          {"Dave's PC Tips", "keeping old machines alive"},
                          {"The Benchmark Times", "news from the competitions"}};
    // A local copy of the pointer, so that the click handlers hold the browser itself and not a
    // reference to c, which they may outlive.
    InternetBrowser* browser = c.browser;
    for (int i = 0; i < 3; ++i) {
        // Each link has a step of 230: the buttons start at 340, 570 and 800. A button is 130 high
        // and its note runs from 135 to 195 below the button's top, which leaves 35 before the
        // next link.
        const float top = 340 + i * 230.0f;
        kit::button(
            home, "OpenWebsite" + std::to_string(i) + "Button", {kInset, top, pageRect().w - 2 * kInset, 130},
            links[i].caption, [browser, i] { browser->openWebsite(i); }, kWebLink);
        textLine(home, "LinkNote" + std::to_string(i), {kInset + 20, top + 135, pageRect().w - 2 * kInset, 60},
                 links[i].note, 36, eng::Color::rgb(80, 80, 90));
    }
}

// The tabs of the shop read which one is shown, in words and in colour.
struct ShopTabs {
    // Not owned; the selection is read from here at each refresh, and no copy of it is kept.
    OnlinePcShop* shop = nullptr;
    // The index in each array is the value the shop holds for that tab, which is how refresh finds
    // the chosen one.
    std::array<kit::CaptionedButton, 2> categories{};
    std::array<kit::CaptionedButton, 4> subCategories{};
    eng::Label* caption = nullptr;

    // The chosen tab is gold with dark words; the others links.
    static void paint(const kit::CaptionedButton& tab, bool chosen) {
        tab.button->color = chosen ? kChosenTab : kWebLink;
        // Worked out from the button's colour, so it has to follow the line that sets it.
        tab.caption->color = kit::textOn(tab.button->color);
    }

    // Needs the shop, all six tabs and the caption in place. It runs once when the tabs are built
    // and again after each tap on one of them.
    void refresh() const {
        // These two tables run parallel to the button captions in buildShopTabs; a category or
        // band that is renamed or moved has to change in both places.
        static const char* const kCategoryNames[] = {"PCs", "Monitors"};
        static const char* const kBandNames[] = {"new", "used", "old", "vintage"};
        for (int i = 0; i < 2; ++i) paint(categories[size_t(i)], i == shop->productCategory);
        for (int i = 0; i < 4; ++i) paint(subCategories[size_t(i)], i == shop->productSubCategory);
        const int cat = shop->productCategory, sub = shop->productSubCategory;
        // Guards the two table lookups: with a number outside them the caption keeps its former
        // words, and no tab of that row is painted as chosen. Category 1 with band 2 reads
        // "Showing: Monitors, old".
        if (cat >= 0 && cat < 2 && sub >= 0 && sub < 4)
            caption->text = std::string("Showing: ") + kCategoryNames[cat] + ", " + kBandNames[sub];
    }
};

void buildShopTabs(eng::Object* site, OnlinePcShop* shop) {
    // Shared, because every tab's click handler keeps a copy of this pointer; the state thus lives
    // as long as the last handler and outlasts this function.
    auto tabs = std::make_shared<ShopTabs>();
    tabs->shop = shop;
    const char* categories[] = {"PCs", "Monitors"};
    // Two tabs and the one gap of 20 between them fill the page between its insets.
    const float catWidth = (pageRect().w - 2 * kInset - 20) / 2;
    for (int i = 0; i < 2; ++i)
        tabs->categories[size_t(i)] =
            kit::captionedButton(site, "SetProductCategory" + std::to_string(i) + "Button",
                                 {kInset + i * (catWidth + 20), 190, catWidth, 120}, categories[i], [tabs, i] {
                                     // The selection is set first, because refresh reads it back
                                     // from the shop to choose the colours and the words.
                                     tabs->shop->setProductCategory(i);
                                     tabs->shop->updateListingView();
                                     tabs->refresh();
                                 });
    const char* bands[] = {"New", "Used", "Old", "Vintage"};
    // Four tabs have three gaps of 16 between them, hence 3 * 16 taken off before dividing by 4.
    const float subWidth = (pageRect().w - 2 * kInset - 3 * 16) / 4;
    for (int i = 0; i < 4; ++i) {
        const kit::CaptionedButton b =
            kit::captionedButton(site, "SetProductSubCategory" + std::to_string(i) + "Button",
                                 {kInset + i * (subWidth + 16), 330, subWidth, 120}, bands[i], [tabs, i] {
                                     tabs->shop->setProductSubCategory(i);
                                     tabs->shop->updateListingView();
                                     tabs->refresh();
                                 });
        tabs->subCategories[size_t(i)] = b;
        // The shop gets the band buttons' objects in band order, so entry i is the button of band
        // i. The category buttons are not handed over.
        shop->subCategoryButtons.push_back(b.button->gameObjectPtr());
    }
    // Made before the refresh below, which writes the first words into it.
    tabs->caption = textLine(site, "ShopViewText", {kInset, 460, pageRect().w - 2 * kInset, 56}, "", 36,
                             eng::Color::rgb(80, 80, 90));
    tabs->refresh();
}

// Keeps a listing's picture in the middle of its frame. The pictures are
// laid out around the item's root, which for a tower lies beside its case
// (where a monitor would stand), so the frame is moved to fit what is drawn.
class CentredPicture : public eng::Cloneable<CentredPicture> {
public:
    // Kept apart from the container's own rectangle, because centre() overwrites that one and
    // needs the unmoved place to start from.
    eng::Rect frame;  // the container's rectangle, as built

    // A listing's picture changes with the pictures made into it and the
    // parts of them shown.
    void update(float) override {
        if (drawn_.changed({gameObject().changeCount(), shownChildren()})) centre();
    }
    // Finds the box around the shown children, then shifts the container by the distance from that
    // box's middle to the frame's. With a frame 520 wide and children reaching from -100 to 200,
    // the middle is 50 and the container moves right by 260 - 50 = 210.
    void centre() {
        auto* box = gameObject().getComponent<eng::RectTransform>();
        if (!box) return;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Until a first child is found the bounds mean nothing; that child sets them outright, so
        // the zeros above don't stretch the box to the origin.
        bool any = false;
        for (const auto& child : gameObject().children()) {
            const auto* r = child->activeSelf() ? child->getComponent<eng::RectTransform>() : nullptr;
            // Hidden children arrive here as null and are skipped, like those without a size, so
            // that they don't pull the middle aside.
            if (!r || r->rect.w <= 0 || r->rect.h <= 0) continue;
            x0 = any ? std::min(x0, r->rect.x) : r->rect.x;
            y0 = any ? std::min(y0, r->rect.y) : r->rect.y;
            x1 = any ? std::max(x1, r->rect.x + r->rect.w) : r->rect.x + r->rect.w;
            y1 = any ? std::max(y1, r->rect.y + r->rect.h) : r->rect.y + r->rect.h;
            any = true;
        }
        // Back to the built place before shifting, so that repeated calls don't add up and a
        // picture with nothing to show rests in its frame.
        box->rect = frame;
        if (!any) return;
        box->rect.x += frame.w / 2 - (x0 + x1) / 2;
        box->rect.y += frame.h / 2 - (y0 + y1) / 2;
    }

private:
    // One bit for each of the first 64 children that is shown.
    uint64_t shownChildren() const {
        // Children 0 and 2 shown give 1 + 4 = 5. The loop stops at 64 because a shift by the
        // type's full width is undefined, and the one is 64 bits wide for the same reason.
        uint64_t shown = 0;
        const auto& children = gameObject().children();
        for (size_t i = 0; i < children.size() && i < 64; ++i)
            if (children[i]->activeSelf()) shown |= uint64_t{1} << i;
        return shown;
    }
    eng::DrawnFrom<std::pair<uint64_t, uint64_t>> drawn_;
};

// The frame is given twice: as the container's first rectangle, which holds until the component
// moves it, and to the component as the place to measure from.
eng::Object* centredPicture(eng::Object* parent, eng::Rect frame, float scale) {
    eng::Object* picture = kit::uiObject(parent, "Picture", frame);
    picture->setLocalScale({scale, scale});
    picture->addComponent<CentredPicture>()->frame = frame;
    return picture;
}

// Six slots in two rows: a button each, the picture first, then the price.
void buildListings(eng::Object* site, OnlinePcShop* shop) {
    constexpr int kSlots = 6, kColumns = 3;
    constexpr float kGap = 16, kTop = 530;
    // Three columns with two gaps fill the width; the height below takes what is left under kTop,
    // less the bottom inset and one gap, and halves it for the two rows.
    const float w = (pageRect().w - 2 * kInset - (kColumns - 1) * kGap) / kColumns;
    const float h = (pageRect().h - kTop - kInset - kGap) / 2;
    eng::Object* listings = kit::group(site, "Listings", {kInset, kTop, pageRect().w - 2 * kInset, 2 * h + kGap});
    for (int i = 0; i < kSlots; ++i) {
        // Slot 4, for example, lands in row 1, column 1: the middle of the lower row.
        const int row = i / kColumns, col = i % kColumns;
        eng::Object* slot =
            kit::uiObject(listings, "Listing" + std::to_string(i), {col * (w + kGap), row * (h + kGap), w, h});
        auto* button = slot->addComponent<eng::Button>();
        button->color = kListingColor;
        button->addOnClick([shop, i] { shop->openListing(i); });
        // The picture ends at h - 100, just where the price line begins. It is added before the
        // price so that it stays child 0 of the slot.
        centredPicture(slot, {10, 10, w - 20, h - 110}, kSlotPictureScale);
        textLine(slot, "Price", {10, h - 100, w - 20, 80}, "", 44, kWebText, eng::Align::Center)->bold = true;
    }
    shop->Listings = listings;
}

// Its card is child 0, "Content", with the picture, the specification and
// the price as its children 0, 1 and 2.
void buildListingWindow(gm& game, eng::Object* site, OnlinePcShop* shop) {
    constexpr float w = 980, h = 1320;
    kit::Window window = kit::window(site, "ListingWindow", kit::centred(w, h));
    // Renamed below, as the card is known by its name and by the order of its children; the
    // picture, specification and price are therefore added before anything else here.
    eng::Object* content = window.card;
    content->setName("Content");
    content->getComponent<eng::Panel>()->color = eng::Color::rgb(248, 246, 240);
    centredPicture(content, {(w - 520) / 2, 170, 520, 440}, kWindowPictureScale);
    textLine(content, "SpecificationText", {kInset, 630, w - 2 * kInset, 340}, "", 40);
    textLine(content, "PriceText", {300, 990, w - 300 - kInset, 100}, "", 56)->bold = true;
    // Stands to the left of the price but is added after it, so that the price keeps its place as
    // child 2.
    textLine(content, "PriceCaption", {kInset, 990, 260, 100}, "Price:", 44, eng::Color::rgb(80, 80, 90));
    auto* order = kit::button(
        content, "OrderProductButton", {(w - 560) / 2, 1130, 560, 150}, "Order", [shop] { shop->orderProduct(); },
        kit::palette::good);
    // The handlers below capture this pointer by value, since the window structure is local to
    // this function.
    eng::Object* shown = window.shown;
    // An order closes the listing; one refused leaves it open.
    sounds::bindOutcome(*order, game,
                        sounds::changesOrRefused([shown] { return shown->activeSelf(); }, sounds::kBuy));
    kit::closeButton(window, "CloseListingWindowButton", [shown] { shown->setActive(false); });
    shop->ListingWindow = shown;
}

void buildShopWebsite(Computer& c, eng::Object* websites) {
    eng::Object* site = page(websites, "OnlineShop", kWebPageColor);
    // Created before the site's parts, because the tabs read its selection at once and the slots
    // and the window are stored in it.
    auto* shop = site->addComponent<OnlinePcShop>();
    c.g.game->onlinePcShop = shop;
    webHeader(site, "http://www.mailorder-micros.com/", "Mail-Order Micros");
    buildShopTabs(site, shop);
    buildListings(site, shop);
    buildListingWindow(*c.g.game, site, shop);
}

void buildTextWebsite(eng::Object* websites, const std::string& name, const std::string& address,
                      const std::string& title, const std::string& body, const std::string& footer) {
    eng::Object* site = page(websites, name, kWebPageColor);
    webHeader(site, address, title);
    // The body starts at 200 and is at most 1080 high; on a shorter page it ends 20 above the
    // footer. With a page 1400 high it gets 1400 - 380 = 1020 and ends at 1220, and the footer
    // starts at 1240.
    textLine(site, "Body", {kInset, 200, pageRect().w - 2 * kInset, std::min(1080.0f, pageRect().h - 380)}, body, 38)->valign = eng::VAlign::Top;
    textLine(site, "Footer", {kInset, pageRect().h - 160, pageRect().w - 2 * kInset, 120}, footer, 36,
             eng::Color::rgb(80, 80, 90), eng::Align::Center);
}


}  // namespace

void buildBrowser(Computer& c) {
    eng::Object* window = appWindow(c, "InternetBrowser", "Web browser");
    InternetBrowser* browser = window->addComponent<InternetBrowser>();
    // Set before buildBrowserHome, which stores its page in the browser and takes the pointer for
    // its links.
    c.browser = browser;
    addHomeButton(window, [browser] { browser->openHomePage(); });
    addCloseButton(window, "CloseInternetBrowserButton");

    eng::Object* pages = kit::group(window, "Pages", pageRect());
    buildBrowserHome(c, pages);
    eng::Object* websites = kit::group(pages, "Websites", {0, 0, pageRect().w, pageRect().h});
    browser->websites = websites;
    // The shop comes first, then the tips, then the news: the order of the home page's links.
    buildShopWebsite(c, websites);
    // The rules and figures are plain text, not read from the game, so a change to a rule has to
    // be made here by hand as well. The case in the first tip follows its own formula: 100 / (1 +
    // 1) = 50 in 1991 and 100 / (9 + 1) = 10 in 1999. The two thirds are what CounterView shows as
    // its offer.
    buildTextWebsite(websites, "TipsWebsite", "http://members.homepage.net/~dave/tips.html", "Dave's PC Tips",
                     "Welcome to my home page! Here is what years of trading old computers taught me.\n\n"
                     "- Every part loses value each year: it is worth its price when new divided by its age in "
                     "years plus one. A case of 100 from 1990 is worth 50 in 1991 and 10 in 1999. Sell early!\n"
                     "- The shop's counter offers two thirds of what your items are worth, and buys the whole "
                     "counter at once.\n"
                     "- It won't buy rubbish: below an offer of 25 per item on average, nothing is sold. A good "
                     "machine beside a weak one gets both sold.\n"
                     "- The shop's stock costs a quarter more than it is worth. It is new in weeks 2 and 4.\n"
                     "- Bills grow every month; pay them in full from the mail. At 250 you get a reminder. From "
                     "400 they take everything in your shed, and the PCs on your desk too if the shed held fewer "
                     "than 10 things.\n"
                     "- A PC needs a processor and memory to run. With two PCs on the desk you can swap parts and "
                     "drives between them.\n"
                     "- A parcel can't be unpacked into a full shed.",
                     "You are visitor number 004213. This page is under construction!");
    // The weeks, prizes and scoring are typed in here too, and have to be kept in step with the
    // competitions by hand.
    buildTextWebsite(websites, "NewsWebsite", "http://www.benchmark-times.com/news/", "The Benchmark Times",
                     "BENCHMARK SEASON IN FULL SWING\n\n"
                     "Competitions open in weeks 1 and 3 of every month and close when week 2 or 4 begins.\n"
                     "Odd months: frames per second in week 1 (prize 100, the most powerful PC wins) and the potato "
                     "race in week 3 (prize 30, the least powerful wins, against machines of 1980 to 1995).\n"
                     "Even months: the ultimate PC in week 1 (prize 150, power plus what the PC is worth) and "
                     "price for performance in week 3 (prize 60, power minus what it is worth).\n\n"
                     "Bring one PC to the hall's entry, without a monitor; it needs a processor and memory. Power "
                     "is the processor's MHz times its cores, plus the memory and the graphics memory in MB, give "
                     "or take 10. Each event runs once. First place wins the prize, second half of it, third a "
                     "quarter.",
                     "Updated every week. Best viewed at 640x480.");
    // Runs after all the sites are built, so that none of them is left showing.
    for (const auto& site : websites->children()) site->setActive(false);
    // Picked by its position in the window, so anything added to the window ahead of it changes
    // which child is turned on.
    window->child(1)->setActive(true);
}

}  // namespace bb::computer
