#pragma once
// What the builders of the in-game computer's apps share: the layout of the
// desktop and its app windows, the web's colours, and the desktop the apps
// open in. game_scene_computer.cpp builds the desktop and calls the app
// builders (web, paddle-ball, gamble) in the order of the taskbar.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "computer/game_browser.h"
#include "computer/internet_browser.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"

namespace bb::computer {

// ---- layout of the computer, in pixels of the room's panel ----

// The computer owns the screen under the top bar: it covers the place bar
// too, and its taskbar's Close is the way back.
inline eng::Rect computerRect() { return {0, 0, eng::kCanvasWidth, eng::canvasHeight() - layout::kTopBarHeight}; }
inline constexpr float kTaskbarHeight = 170;
inline eng::Rect appRect() { return {20, 20, 1040, computerRect().h - kTaskbarHeight - 40}; }
inline constexpr float kTitleBarHeight = 140;
inline eng::Rect pageRect() { return {0, kTitleBarHeight, appRect().w, appRect().h - kTitleBarHeight}; }
inline constexpr float kInset = 40;

inline constexpr eng::Color kWebText = eng::Color::rgb(30, 30, 40);

eng::Label* textLine(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text, float size,
                     eng::Color color = kWebText, eng::Align align = eng::Align::Left);

// What the desktop's controls need while the game runs.
struct Desktop {
    eng::Object* panel = nullptr;  // the desktop, over the room
    eng::Object* world = nullptr;  // the games' world objects, shown with the desktop
    GameBrowser* launcher = nullptr;
    std::vector<eng::Object*> apps;
    // Told after the desktop is shown or hidden (GameScene's listeners).
    std::shared_ptr<std::vector<std::function<void()>>> shownOrHidden;

    // One app window at a time. A game left behind stops where it is: its
    // world objects are hidden with its page.
    void showApp(eng::Object* app) const;
    void setShown(bool shown) const;
};

// The building of the computer's content.
struct Computer {
    GameScene& g;
    Desktop desktop;
    InternetBrowser* browser = nullptr;
};

// An app's window on the desktop, hidden, with its title bar as child 0.
eng::Object* appWindow(Computer& c, const std::string& name, const std::string& title);
void addHomeButton(eng::Object* window, std::function<void()> onHome);
// Closing the launcher closes its game too, so that the game stops.
void addCloseButton(eng::Object* window, const std::string& name);
// A page filling an app window's page area.
eng::Object* page(eng::Object* parent, const std::string& name, eng::Color color);

// The apps, in the order of the taskbar.
void buildBrowser(Computer& c);
void buildLauncher(Computer& c);
void buildGamble(Computer& c);

}  // namespace bb::computer
