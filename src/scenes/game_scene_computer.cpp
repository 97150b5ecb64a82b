// The in-game computer on the room's desk and the parcels by the room's door.
// The computer's desktop holds three apps: the web browser (a home page, the
// online shop and two small websites), the game launcher with the
// paddle-ball game, and the money gamble. The parcel waits on the doormat
// with its count and opens the parcel panel.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "computer/game_browser.h"
#include "computer/internet_browser.h"
#include "computer/mini_game01_ball.h"
#include "computer/mini_game01_script.h"
#include "pcmodel/pc_manager.h"
#include "platform/physics.h"
#include "platform/tap.h"
#include "scenes/art/computer_art.h"
#include "scenes/art/places.h"
#include "scenes/art/scenery.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/money_gamble.h"
#include "trading/online_pc_shop.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

using kit::palette::dimText;

// ---- layout of the computer, in pixels of the room's panel ----

// The computer owns the screen under the top bar: it covers the place bar
// too, and its taskbar's Close is the way back.
eng::Rect computerRect() { return {0, 0, eng::kCanvasWidth, eng::canvasHeight() - layout::kTopBarHeight}; }
constexpr float kTaskbarHeight = 170;
eng::Rect appRect() { return {20, 20, 1040, computerRect().h - kTaskbarHeight - 40}; }
constexpr float kTitleBarHeight = 140;
eng::Rect pageRect() { return {0, kTitleBarHeight, appRect().w, appRect().h - kTitleBarHeight}; }
constexpr float kInset = 40;

constexpr eng::Color kTitleBarColor = eng::Color::rgb(24, 40, 110);
constexpr eng::Color kWebPageColor = eng::Color::rgb(236, 232, 220);
constexpr eng::Color kWebText = eng::Color::rgb(30, 30, 40);
constexpr eng::Color kWebLink = eng::Color::rgb(26, 60, 170);
constexpr eng::Color kListingColor = eng::Color::rgb(206, 212, 224);
constexpr eng::Color kChosenTab = kit::palette::accent;
// The scales of the listing pictures: the tallest tower and the widest desktop
// of the catalogue fit their slot (and the detail window) whole.
constexpr float kSlotPictureScale = 0.65f;
constexpr float kWindowPictureScale = 0.8f;

// ---- the paddle-ball field, in its own units ----
//
// The paddles' heights (-1.7 to 1.7) and the player's speed (2.5 a second)
// are the game's rules; the rest is chosen for a person with a phone. A serve
// of 2 a second on each axis is slower than the player's paddle, so a player
// who reads the ball always gets there, and a crossing takes about three
// seconds. A paddle at its limit reaches the wall, so no ball is out of
// reach. The computer's paddle, closing 6% of the gap each step, trails a
// ball at this speed by about its half height: it returns many balls and
// misses some. Played out on the game's own physics, a player who reads the
// ball wins to 10 in well under two minutes, and one who does not move loses.
constexpr float kFieldScale = 1.4f;  // world units per field unit
constexpr float kFieldPixelsPerUnit = kFieldScale * 100;
constexpr float kServeSpeed = 2.0f;
constexpr float kWallInnerX = 3.3f;
constexpr float kWallInnerY = 2.2f;
constexpr float kWallThickness = 0.2f;
constexpr float kPaddleX = 3.0f;
constexpr eng::Vec2 kPaddleSize{0.2f, 1.0f};
constexpr float kBallSize = 0.2f;
constexpr float kFieldWidth = 2 * (kWallInnerX + kWallThickness);
constexpr float kFieldHeight = 2 * (kWallInnerY + kWallThickness);

constexpr eng::Color kFieldColor = eng::Color::rgb(10, 26, 18);
constexpr eng::Color kFieldInk = eng::Color::rgb(150, 250, 170);
constexpr eng::Color kWallColor = eng::Color::rgb(90, 130, 100);

template <class T>
T* controller(GameScene& g) {
    T* c = g.manager->getComponent<T>();
    return c ? c : g.manager->addComponent<T>();
}

eng::Label* textLine(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text, float size,
                     eng::Color color = kWebText, eng::Align align = eng::Align::Left) {
    eng::Label* l = kit::label(parent, name, rect, text, size, align);
    l->color = color;
    return l;
}

// ---- the desktop ----

// What the desktop's controls need while the game runs.
struct Desktop {
    eng::Object* panel = nullptr;  // the desktop, over the room
    eng::Object* world = nullptr;  // the games' world objects, shown with the desktop
    GameBrowser* launcher = nullptr;
    std::vector<eng::Object*> apps;

    // One app window at a time. A game left behind stops where it is: its
    // world objects are hidden with its page.
    void showApp(eng::Object* app) const {
        for (eng::Object* a : apps) {
            if (a == app) continue;
            if (launcher && a == launcher->gameObjectPtr()) launcher->closeEverything();
            a->setActive(false);
        }
        if (app) app->setActive(true);
    }
    void setShown(bool shown) const {
        panel->setActive(shown);
        world->setActive(shown);
    }
};

// The building of the computer's content.
struct Computer {
    GameScene& g;
    Desktop desktop;
    InternetBrowser* browser = nullptr;
};

eng::Object* appWindow(Computer& c, const std::string& name, const std::string& title) {
    eng::Object* window = kit::group(c.desktop.panel, name, appRect());
    window->setActive(false);
    c.desktop.apps.push_back(window);
    eng::Object* bar =
        kit::panel(window, "TitleBar", {0, 0, appRect().w, kTitleBarHeight}, kTitleBarColor)->gameObjectPtr();
    kit::label(bar, "Title", {30, 0, 500, kTitleBarHeight}, title, 48)->bold = true;
    return window;
}

void addHomeButton(eng::Object* window, std::function<void()> onHome) {
    kit::button(window->child(0), "OpenHomePageButton", {540, 10, 220, 120}, "Home", std::move(onHome));
}

// Closing the launcher closes its game too, so that the game stops.
void addCloseButton(eng::Object* window, const std::string& name) {
    GameBrowser* launcher = window->getComponent<GameBrowser>();
    kit::button(
        window->child(0), name, {780, 10, 240, 120}, "Close",
        [window, launcher] {
            if (launcher) launcher->closeEverything();
            window->setActive(false);
        },
        kit::palette::close);
}

eng::Object* page(eng::Object* parent, const std::string& name, eng::Color color) {
    eng::Panel* p = kit::panel(parent, name, {0, 0, pageRect().w, pageRect().h}, color);
    p->rounded = false;
    return p->gameObjectPtr();
}

// The address and the name of a website along its top.
void webHeader(eng::Object* site, const std::string& address, const std::string& title) {
    eng::Panel* bar = kit::panel(site, "AddressBar", {0, 0, pageRect().w, 70}, eng::Color::rgb(200, 196, 186));
    bar->rounded = false;
    textLine(bar->gameObjectPtr(), "Address", {20, 0, pageRect().w - 40, 70}, address, 36);
    textLine(site, "Heading", {kInset, 90, pageRect().w - 2 * kInset, 90}, title, 56, kWebText)->bold = true;
}

// ---- the web browser ----

void buildBrowserHome(Computer& c, eng::Object* pages) {
    eng::Object* home = page(pages, "HomePage", kWebPageColor);
    c.browser->homePage = home;
    webHeader(home, "about:home", "Welcome to the Web!");
    textLine(home, "Intro", {kInset, 200, pageRect().w - 2 * kInset, 110},
             "Where would you like to go today? Tap a link.", 38);
    struct Link {
        const char* caption;
        const char* note;
    };
    const Link links[] = {{"Mail-Order Micros", "PCs and monitors by post, new and old"},
                          {"Dave's PC Tips", "keeping old machines alive"},
                          {"The Benchmark Times", "news from the competitions"}};
    InternetBrowser* browser = c.browser;
    for (int i = 0; i < 3; ++i) {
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
    OnlinePcShop* shop = nullptr;
    std::array<eng::Button*, 2> categories{};
    std::array<eng::Button*, 4> subCategories{};
    eng::Label* caption = nullptr;

    // The chosen tab is gold with dark words; the others links.
    static void paint(eng::Button& tab, bool chosen) {
        tab.color = chosen ? kChosenTab : kWebLink;
        if (eng::Object* text = tab.gameObject().findChild("Text"))
            text->getComponent<eng::Label>()->color = kit::textOn(tab.color);
    }

    void refresh() const {
        static const char* const kCategoryNames[] = {"PCs", "Monitors"};
        static const char* const kBandNames[] = {"new", "used", "old", "vintage"};
        for (int i = 0; i < 2; ++i) paint(*categories[size_t(i)], i == shop->productCategory);
        for (int i = 0; i < 4; ++i) paint(*subCategories[size_t(i)], i == shop->productSubCategory);
        const int cat = shop->productCategory, sub = shop->productSubCategory;
        if (cat >= 0 && cat < 2 && sub >= 0 && sub < 4)
            caption->text = std::string("Showing: ") + kCategoryNames[cat] + ", " + kBandNames[sub];
    }
};

void buildShopTabs(eng::Object* site, OnlinePcShop* shop) {
    auto tabs = std::make_shared<ShopTabs>();
    tabs->shop = shop;
    const char* categories[] = {"PCs", "Monitors"};
    const float catWidth = (pageRect().w - 2 * kInset - 20) / 2;
    for (int i = 0; i < 2; ++i)
        tabs->categories[size_t(i)] =
            kit::button(site, "SetProductCategory" + std::to_string(i) + "Button",
                        {kInset + i * (catWidth + 20), 190, catWidth, 120}, categories[i], [tabs, i] {
                            tabs->shop->setProductCategory(i);
                            tabs->shop->updateListingView();
                            tabs->refresh();
                        });
    const char* bands[] = {"New", "Used", "Old", "Vintage"};
    const float subWidth = (pageRect().w - 2 * kInset - 3 * 16) / 4;
    for (int i = 0; i < 4; ++i) {
        eng::Button* b = kit::button(site, "SetProductSubCategory" + std::to_string(i) + "Button",
                                     {kInset + i * (subWidth + 16), 330, subWidth, 120}, bands[i], [tabs, i] {
                                         tabs->shop->setProductSubCategory(i);
                                         tabs->shop->updateListingView();
                                         tabs->refresh();
                                     });
        tabs->subCategories[size_t(i)] = b;
        shop->subCategoryButtons.push_back(b->gameObjectPtr());
    }
    tabs->caption = textLine(site, "ShopViewText", {kInset, 460, pageRect().w - 2 * kInset, 56}, "", 36,
                             eng::Color::rgb(80, 80, 90));
    tabs->refresh();
}

// Keeps a listing's picture in the middle of its frame. The pictures are
// laid out around the item's root, which for a tower lies beside its case
// (where a monitor would stand), so the frame is moved to fit what is drawn.
class CentredPicture : public eng::Cloneable<CentredPicture> {
public:
    eng::Rect frame;  // the container's rectangle, as built

    void update(float) override { centre(); }
    void centre() {
        auto* box = gameObject().getComponent<eng::RectTransform>();
        if (!box) return;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;
        for (const auto& child : gameObject().children()) {
            const auto* r = child->activeSelf() ? child->getComponent<eng::RectTransform>() : nullptr;
            if (!r || r->rect.w <= 0 || r->rect.h <= 0) continue;
            x0 = any ? std::min(x0, r->rect.x) : r->rect.x;
            y0 = any ? std::min(y0, r->rect.y) : r->rect.y;
            x1 = any ? std::max(x1, r->rect.x + r->rect.w) : r->rect.x + r->rect.w;
            y1 = any ? std::max(y1, r->rect.y + r->rect.h) : r->rect.y + r->rect.h;
            any = true;
        }
        box->rect = frame;
        if (!any) return;
        box->rect.x += frame.w / 2 - (x0 + x1) / 2;
        box->rect.y += frame.h / 2 - (y0 + y1) / 2;
    }
};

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
    const float w = (pageRect().w - 2 * kInset - (kColumns - 1) * kGap) / kColumns;
    const float h = (pageRect().h - kTop - kInset - kGap) / 2;
    eng::Object* listings = kit::group(site, "Listings", {kInset, kTop, pageRect().w - 2 * kInset, 2 * h + kGap});
    for (int i = 0; i < kSlots; ++i) {
        const int row = i / kColumns, col = i % kColumns;
        eng::Object* slot =
            kit::uiObject(listings, "Listing" + std::to_string(i), {col * (w + kGap), row * (h + kGap), w, h});
        auto* button = slot->addComponent<eng::Button>();
        button->color = kListingColor;
        button->addOnClick([shop, i] { shop->openListing(i); });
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
    eng::Object* content = window.card;
    content->setName("Content");
    content->getComponent<eng::Panel>()->color = eng::Color::rgb(248, 246, 240);
    centredPicture(content, {(w - 520) / 2, 170, 520, 440}, kWindowPictureScale);
    textLine(content, "SpecificationText", {kInset, 630, w - 2 * kInset, 340}, "", 40);
    textLine(content, "PriceText", {300, 990, w - 300 - kInset, 100}, "", 56)->bold = true;
    textLine(content, "PriceCaption", {kInset, 990, 260, 100}, "Price:", 44, eng::Color::rgb(80, 80, 90));
    auto* order = kit::button(
        content, "OrderProductButton", {(w - 560) / 2, 1130, 560, 150}, "Order", [shop] { shop->orderProduct(); },
        kit::palette::good);
    eng::Object* shown = window.shown;
    // An order closes the listing; one refused leaves it open.
    sounds::bindOutcome(*order, game,
                        sounds::changesOrRefused([shown] { return shown->activeSelf(); }, sounds::kBuy));
    kit::closeButton(window, "CloseListingWindowButton", [shown] { shown->setActive(false); });
    shop->ListingWindow = shown;
}

void buildShopWebsite(Computer& c, eng::Object* websites) {
    eng::Object* site = page(websites, "OnlineShop", kWebPageColor);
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
    textLine(site, "Body", {kInset, 200, pageRect().w - 2 * kInset, std::min(1080.0f, pageRect().h - 380)}, body, 38)->valign = eng::VAlign::Top;
    textLine(site, "Footer", {kInset, pageRect().h - 160, pageRect().w - 2 * kInset, 120}, footer, 36,
             eng::Color::rgb(80, 80, 90), eng::Align::Center);
}

void buildBrowser(Computer& c) {
    eng::Object* window = appWindow(c, "InternetBrowser", "Web browser");
    InternetBrowser* browser = window->addComponent<InternetBrowser>();
    c.browser = browser;
    addHomeButton(window, [browser] { browser->openHomePage(); });
    addCloseButton(window, "CloseInternetBrowserButton");

    eng::Object* pages = kit::group(window, "Pages", pageRect());
    buildBrowserHome(c, pages);
    eng::Object* websites = kit::group(pages, "Websites", {0, 0, pageRect().w, pageRect().h});
    browser->websites = websites;
    buildShopWebsite(c, websites);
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
    for (const auto& site : websites->children()) site->setActive(false);
    window->child(1)->setActive(true);
}

// ---- the paddle-ball game ----

// Draws the game's world objects on its page: the field's own objects carry
// the physics, their pictures follow them here, one field unit to
// kFieldPixelsPerUnit pixels with the field's centre in the middle.
class FieldView : public eng::Cloneable<FieldView> {
public:
    eng::ObjectRef field;
    struct Piece {
        eng::ObjectRef world;
        eng::ObjectRef picture;
        eng::Vec2 size;  // pixels
    };
    std::vector<Piece> pieces;

    void update(float) override { place(); }
    void place() const {
        const auto* box = gameObject().getComponent<eng::RectTransform>();
        if (!field || !box) return;
        const eng::Vec3 centre = field->worldPosition();
        for (const Piece& p : pieces) {
            if (!p.world || !p.picture) continue;
            const eng::Vec3 at = p.world->worldPosition();
            const float x = (at.x - centre.x) * 100, y = (at.y - centre.y) * 100;
            p.picture->getComponent<eng::RectTransform>()->rect = {
                box->rect.w / 2 + x - p.size.x / 2, box->rect.h / 2 - y - p.size.y / 2, p.size.x, p.size.y};
        }
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(field);
        for (Piece& p : pieces) {
            r.remap(p.world);
            r.remap(p.picture);
        }
    }
};

// The ball's sounds: a bounce off a wall or a paddle, a point, and the win
// of a match. It stands before the ball's own rules on the ball, so that it
// hears each touch as the rules are about to judge it.
class BallSounds : public eng::Cloneable<BallSounds>, public eng::ContactReceiver {
public:
    eng::Ref<gm> game;
    eng::Ref<MiniGame01Ball> ball;
    eng::Ref<MiniGame01Script> match;

    void onContactBegin(eng::Object& other) override {
        if (!game || !ball || !match) return;
        const std::string& name = other.name();
        const bool wall = name == "WallTop" || name == "WallBottom";
        const bool paddle = name == "Player" || name == "AI";
        if ((wall || paddle) && ball->canBounceOff) sounds::play(*game.get(), sounds::kBounce);
        if (name == "WallLeft")
            sounds::play(*game.get(), match->scorePlayer + 1 >= MiniGame01Script::kPointsToWin ? sounds::kWin : sounds::kScore);
        else if (name == "WallRight")
            sounds::play(*game.get(), sounds::kScore);
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(game);
        r.remap(ball);
        r.remap(match);
    }
};

eng::Object* fieldBox(eng::Object* field, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                      eng::BodyType type) {
    eng::Object* o = kit::worldObject(field, name, {centre.x, centre.y, 0});
    o->addComponent<eng::RigidBody>()->bodyType = type;
    auto* box = o->addComponent<eng::BoxCollider>();
    box->size = size;
    // Walls and paddles only report the touch: the ball's velocity changes by the game's rules alone.
    box->isTrigger = type != eng::BodyType::Dynamic;
    return o;
}

struct Field {
    eng::Object* root = nullptr;
    eng::Object* ball = nullptr;
    eng::Object* ai = nullptr;
    eng::Object* player = nullptr;
    std::vector<std::pair<eng::Object*, eng::Vec2>> walls;
};

Field buildFieldObjects(eng::Object* gamesObjs) {
    Field f;
    f.root = kit::worldObject(gamesObjs, "PaddleBallField");
    f.root->setLocalScale({kFieldScale, kFieldScale});
    f.ai = fieldBox(f.root, "AI", {-kPaddleX, 0}, kPaddleSize, eng::BodyType::Kinematic);
    f.player = fieldBox(f.root, "Player", {kPaddleX, 0}, kPaddleSize, eng::BodyType::Kinematic);
    f.ball = fieldBox(f.root, "Ball", {0, 0}, {kBallSize, kBallSize}, eng::BodyType::Dynamic);
    const float wallY = kWallInnerY + kWallThickness / 2, wallX = kWallInnerX + kWallThickness / 2;
    const eng::Vec2 across{kFieldWidth, kWallThickness}, upright{kWallThickness, kFieldHeight};
    f.walls = {{fieldBox(f.root, "WallTop", {0, wallY}, across, eng::BodyType::Static), across},
               {fieldBox(f.root, "WallBottom", {0, -wallY}, across, eng::BodyType::Static), across},
               {fieldBox(f.root, "WallLeft", {-wallX, 0}, upright, eng::BodyType::Static), upright},
               {fieldBox(f.root, "WallRight", {wallX, 0}, upright, eng::BodyType::Static), upright}};
    return f;
}

eng::Object* fieldPicture(eng::Object* view, const std::string& name, eng::Vec2 sizeInUnits, eng::Color color) {
    eng::Image* image =
        kit::image(view, name, {0, 0, sizeInUnits.x * kFieldPixelsPerUnit, sizeInUnits.y * kFieldPixelsPerUnit});
    image->color = color;
    return image->gameObjectPtr();
}

// The page's view of the field: the centre line, the paddles and the ball,
// and the walls last, so that a paddle at its limit slides under a wall.
void buildFieldView(eng::Object* gamePage, const Field& f) {
    const eng::Rect rect{(pageRect().w - kFieldWidth * kFieldPixelsPerUnit) / 2, 140, kFieldWidth * kFieldPixelsPerUnit,
                         kFieldHeight * kFieldPixelsPerUnit};
    eng::Panel* panel = kit::panel(gamePage, "FieldView", rect, kFieldColor);
    panel->rounded = false;
    eng::Object* view = panel->gameObjectPtr();
    auto* mirror = view->addComponent<FieldView>();
    mirror->field = f.root;
    constexpr int kDashes = 11;
    const float dash = kFieldHeight * kFieldPixelsPerUnit / (2 * kDashes);
    for (int i = 0; i < kDashes; ++i)
        kit::image(view, "CentreLine" + std::to_string(i), {rect.w / 2 - 4, dash / 2 + i * 2 * dash, 8, dash})->color =
            kWallColor;
    auto add = [&](eng::Object* world, const std::string& name, eng::Vec2 size, eng::Color color) {
        eng::Object* picture = fieldPicture(view, name, size, color);
        mirror->pieces.push_back({world, picture, {size.x * kFieldPixelsPerUnit, size.y * kFieldPixelsPerUnit}});
    };
    add(f.ai, "AiPicture", kPaddleSize, kFieldInk);
    add(f.player, "PlayerPicture", kPaddleSize, kFieldInk);
    add(f.ball, "BallPicture", {kBallSize, kBallSize}, eng::colors::white);
    for (const auto& [wall, size] : f.walls) add(wall, wall->name() + "Picture", size, kWallColor);
    mirror->place();
}

void buildPaddleBallPage(gm* manager, eng::Object* games, eng::Object* gamesObjs) {
    eng::Object* gamePage = page(games, "PaddleBall", eng::Color::rgb(28, 30, 36));
    const Field f = buildFieldObjects(gamesObjs);
    auto* game = f.root->addComponent<MiniGame01Script>();
    game->ball = f.ball;
    game->ai = f.ai;
    game->player = f.player;
    game->ballSpeed = kServeSpeed * kFieldScale;
    auto* sounds = f.ball->addComponent<BallSounds>();
    auto* ball = f.ball->addComponent<MiniGame01Ball>();
    ball->mg01 = game;
    sounds->game = manager;
    sounds->ball = ball;
    sounds->match = game;

    kit::label(gamePage, "ComputerCaption", {kInset, 30, 300, 80}, "Computer", 36)->color = dimText;
    kit::label(gamePage, "PlayerCaption", {pageRect().w - kInset - 300, 30, 300, 80}, "You", 36, eng::Align::Right)
        ->color = dimText;
    game->scoreText = kit::label(gamePage, "ScoreText", {340, 10, 360, 120}, "0 - 0", 80, eng::Align::Center);
    game->scoreText->bold = true;
    buildFieldView(gamePage, f);

    // The paddle's buttons on the right, where the thumb stays; the match's
    // start and reset far to the left, so that a thumb on Up or Down never
    // resets the match.
    const float top = 140 + kFieldHeight * kFieldPixelsPerUnit + 40;
    constexpr float kLeftWidth = 360, kColumnGap = 100, kRowGap = 20;
    // Two rows down to the page's foot on a short screen, never taller than a thumb needs.
    const float rowHeight = std::min(250.0f, (pageRect().h - kInset - top - kRowGap) / 2);
    const float rightWidth = pageRect().w - 2 * kInset - kLeftWidth - kColumnGap;
    const float rightX = kInset + kLeftWidth + kColumnGap;
    kit::label(gamePage, "Rules", {kInset, top, kLeftWidth, rowHeight},
               "Hold Up or Down to move your paddle. First to 10 points wins 10.", 36)
        ->color = dimText;
    const eng::Rect startRect{kInset, top + rowHeight + kRowGap + 60, kLeftWidth, rowHeight - 60};
    game->startButton = kit::button(
        gamePage, "StartButton", startRect, "Start", [game] { game->startGame(); }, kit::palette::good);
    game->resetButton = kit::button(
        gamePage, "ResetButton", startRect, "Reset", [game] { game->stopGame(); }, kit::palette::danger);
    game->resetButton->gameObject().setActive(false);
    auto held = [&](const std::string& name, float y, const std::string& caption, void (MiniGame01Script::*move)()) {
        eng::Button* b = kit::button(gamePage, name, {rightX, y, rightWidth, rowHeight}, caption);
        b->addOnPress([game, move] { (game->*move)(); });
        b->addOnRelease([game] { game->playerMoveRelease(); });
    };
    held("PlayerMoveUpButton", top, "Up", &MiniGame01Script::playerMoveUp);
    held("PlayerMoveDownButton", top + rowHeight + kRowGap, "Down", &MiniGame01Script::playerMoveDown);
}

void buildLauncherHome(GameBrowser* launcher, eng::Object* pages) {
    eng::Object* home = page(pages, "HomePage", eng::Color::rgb(40, 44, 56));
    launcher->homePage = home;
    kit::label(home, "Heading", {kInset, 40, pageRect().w - 2 * kInset, 100}, "Games", 60)->bold = true;
    kit::button(
        home, "OpenGame0Button", {kInset, 180, pageRect().w - 2 * kInset, 200}, "Paddle-ball",
        [launcher] { launcher->openGame(0); }, kit::palette::good);
    kit::label(home, "GameNote0", {kInset, 400, pageRect().w - 2 * kInset, 120},
               "Two paddles, one ball. Beat the computer to 10 and win 10.", 36)
        ->color = dimText;
}

void buildLauncher(Computer& c) {
    eng::Object* window = appWindow(c, "GameBrowser", "Games");
    GameBrowser* launcher = window->addComponent<GameBrowser>();
    c.desktop.launcher = launcher;
    addHomeButton(window, [launcher] { launcher->openHomePage(); });
    addCloseButton(window, "CloseGameBrowserButton");

    eng::Object* pages = kit::group(window, "Pages", pageRect());
    buildLauncherHome(launcher, pages);
    eng::Object* games = kit::group(pages, "Games", {0, 0, pageRect().w, pageRect().h});
    eng::Object* gamesObjs = kit::worldObject(c.desktop.world, "GamesObjs");
    launcher->games = games;
    launcher->gamesObjs = gamesObjs;
    buildPaddleBallPage(c.g.game, games, gamesObjs);
    launcher->closeEverything();
    launcher->homePage->setActive(true);
}

// ---- the money gamble ----

void buildGamble(Computer& c) {
    eng::Object* window = appWindow(c, "MoneyGamble", "Money gamble");
    addCloseButton(window, "CloseMoneyGambleButton");
    auto* gamble = window->addComponent<MoneyGamble>();
    eng::Object* content = page(kit::group(window, "Pages", pageRect()), "Content", eng::Color::rgb(46, 30, 52));
    kit::label(content, "Intro", {kInset, 40, pageRect().w - 2 * kInset, 160},
               "Feeling lucky? Each play wins or loses a random amount of your money.", 40);
    gamble->bankBalance = kit::label(content, "BankBalance", {kInset, 240, pageRect().w - 2 * kInset, 100}, "", 48);
    auto* play = kit::button(
        content, "PlayGambleButton", {(pageRect().w - 500) / 2, 400, 500, 220}, "Play",
        [gamble] { gamble->playGamble(); }, kit::palette::accent);
    // Dark words on gold: white on it does not read.
    play->gameObject().findChild("Text")->getComponent<eng::Label>()->color = kWebText;
    sounds::bindOutcome(*play, *c.g.game, [gamble] {
        return sounds::Verdict([gamble] {
            const bool won = gamble->rewardText && gamble->rewardText->text.rfind("You won", 0) == 0;
            return won ? std::string(sounds::kWin) : std::string();
        });
    });
    kit::label(content, "Odds", {kInset, std::min(1160.0f, pageRect().h - 320), pageRect().w - 2 * kInset, 300},
               "Odds of a play: 1 in 100 wins 1000 to 9999, 4 in 100 win 500 to 999, 40 in 100 win 50 to 199, "
               "55 in 100 lose 100 to 999.",
               36)
        ->color = dimText;
    kit::Message reward = kit::message(content, "RewardPanel", "Money gamble", "RewardText", "CloseRewardPanelButton",
                                       kit::palette::accent);
    gamble->rewardPanel = reward.window.shown;
    gamble->rewardText = reward.text;
    gamble->rewardText->fontSize = 60;
    gamble->rewardText->bold = true;
}

// ---- the desktop and how it opens ----

void buildTaskbar(const Desktop& d) {
    eng::Panel* bar = kit::panel(
        d.panel, "Taskbar", {0, computerRect().h - kTaskbarHeight, computerRect().w, kTaskbarHeight}, kit::palette::bar);
    bar->rounded = false;
    eng::Object* b = bar->gameObjectPtr();
    // Right after the wallpaper, under the apps: a window an app opens (a
    // listing, a gamble's result) lays its backdrop over the taskbar too.
    b->setParent(d.panel, false, 1);
    GameBrowser* launcher = d.launcher;
    eng::Object* web = d.apps[0];
    eng::Object* games = d.apps[1];
    eng::Object* gamble = d.apps[2];
    kit::button(b, "OpenInternetBrowserButton", {20, 20, 240, 130}, "Web", [d, web] { d.showApp(web); });
    kit::button(b, "OpenGameBrowserButton", {275, 20, 240, 130}, "Games", [d, games, launcher] {
        d.showApp(games);
        launcher->openHomePage();
    });
    kit::button(b, "OpenMoneyGambleButton", {530, 20, 240, 130}, "Gamble", [d, gamble] { d.showApp(gamble); });
    kit::button(
        b, "CloseComputerPanelButton", {820, 20, 240, 130}, "Close", [d] { d.setShown(false); }, kit::palette::close);
}

// The player's own computer stands in the middle of the desk; tapping it, or
// the room's button, opens its desktop. A monitor on a working PC offers it
// too, from wherever the PC stands.
void buildOpeners(GameScene& g, const Desktop& d) {
    auto open = [d] { d.setShown(true); };
    gm* game = g.game;
    PcManager* pcs = g.manager->getComponent<PcManager>();
    if (eng::Object* actions = game->monitorActionsView.get())
        kit::button(actions, "UseThisPcButton", {30, 100, 500, 130}, "Use this PC", [d, game, pcs] {
            if (pcs) pcs->closeWindow();
            game->disableAll();
            game->enableRoom();
            d.setShown(true);
        });
    eng::Object* room = g.game->roomPanel.get();
    eng::Object* button =
        kit::button(room, "OpenComputerPanelButton", layout::fromArtCorner({300, 40, 320, 130}), "Computer", open)
            ->gameObjectPtr();
    // Under the desktop, which covers the room's controls while it is open.
    button->setParent(room, false, d.panel->siblingIndex());
    // On the desk's top, a little behind its front edge (the desk's top edge
    // is at -4.84, its surface the picture's first rows).
    const float standsAt = -4.96f;
    const eng::Vec2 size{44 * art::kPixelScale / 100.0f, 40 * art::kPixelScale / 100.0f};
    eng::Object* pc = kit::worldSprite(g.game->roomObj.get(), "InGameComputer", {0, standsAt + size.y / 2, 0},
                                       art::inGameComputerPicture(), art::kPixelScale);
    auto* tap = pc->addComponent<eng::Tappable>();
    tap->size = size;
    tap->onTap = [open, game](eng::Object&) {
        game->playSound(0);
        open();
    };
}

void buildComputer(GameScene& g) {
    Computer c{g, {}, nullptr};
    eng::Panel* desktop =
        kit::panel(g.game->roomPanel.get(), "ComputerPanel", computerRect(), eng::Color::rgb(0, 100, 110));
    desktop->rounded = false;
    c.desktop.panel = desktop->gameObjectPtr();
    kit::image(c.desktop.panel, "Wallpaper", {0, 0, computerRect().w, computerRect().h},
               eng::Sprite{art::desktopWallpaperPicture()})
        ->preserveAspect = false;
    c.desktop.world = kit::worldObject(g.game->roomObj.get(), "ComputerWorld");
    buildBrowser(c);
    buildLauncher(c);
    buildGamble(c);
    buildTaskbar(c.desktop);
    buildOpeners(g, c.desktop);
    // Opened the first time, the desktop shows the web browser's home page.
    c.desktop.showApp(c.desktop.apps[0]);
    c.desktop.setShown(false);
}

// ---- the parcels ----

void buildPackagePanel(GameScene& g, postDelivery* post) {
    const kit::Window w = kit::window(g.canvas, "PackagePanel", kit::centred(860, 640), "Parcel");
    eng::Object* panel = w.shown;
    g.game->packagePanel = panel;
    kit::closeButton(w, "ClosePackagePanelButton", [panel] { panel->setActive(false); });
    g.game->packageDescText = kit::label(w.card, "PackageDescText", {40, 170, 780, 200}, "", 44, eng::Align::Center);
    auto* unpack = kit::button(
        w.card, "UnpackPackageButton", {180, 430, 500, 150}, "Unpack to shed", [post] { post->unpackPackage(); },
        kit::palette::good);
    gm* game = g.game;
    sounds::bindOutcome(*unpack, *game,
                        sounds::changesOrRefused([game] { return sounds::itemsIn(game->shedStorage); }, ""));
}

// The parcel waits on the doormat in the room's front corner, where the door is.
void buildParcel(GameScene& g, postDelivery* post) {
    eng::Object* room = g.game->roomObj.get();
    const eng::Vec3 spot{4.3f, -8.2f, 0};
    kit::worldSprite(room, "Doormat", {spot.x, spot.y - 0.38f, 0}, art::doormatPicture(), art::kPixelScale);
    eng::Object* parcel = kit::worldSprite(room, "PackageObj", spot, art::parcelPicture(), art::kPixelScale);
    auto* tap = parcel->addComponent<eng::Tappable>();
    tap->size = {30 * art::kPixelScale / 100.0f, 24 * art::kPixelScale / 100.0f};
    gm* game = g.game;
    tap->onTap = [post, game](eng::Object&) {
        game->playSound(0);
        post->openPackageUI();
    };
    // The count is a note beside the parcel, drawn over the room and hidden with the parcel.
    const eng::Vec2 at = layout::worldToPanel({spot.x, spot.y});
    const eng::Rect view = layout::viewRect();
    eng::Object* note = kit::uiObject(parcel, "PackageText", {view.x + at.x - 310, view.y + at.y - 50, 230, 130});
    auto* back = note->addComponent<eng::Panel>();
    back->color = kit::palette::card;
    back->blocksTaps = false;
    auto* label = note->addComponent<eng::Label>();
    label->fontSize = 36;
    label->align = eng::Align::Center;
    label->color = kit::palette::text;
    label->bold = true;
    post->packageObj = parcel;
    post->packageText = label;
    post->tempSpawn = kit::worldObject(g.world, "TempSpawn");
    parcel->setActive(false);
}

}  // namespace

void buildComputerContent(GameScene& g) {
    postDelivery* post = controller<postDelivery>(g);
    buildParcel(g, post);
    buildComputer(g);
    buildPackagePanel(g, post);
}

}  // namespace bb
