// Which renderer a window draws with: SDL's accelerated one where the display
// reaches a GPU, its software one where OpenGL could only be Mesa's software
// rasteriser.

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture.h"
#include "platform/sdl/window_renderer.h"
#include "png_file.h"

#ifdef BEIGEBOX_HAS_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

struct Case {
    const char* what;
    eng::DisplayFacts facts;
    bool software;
};

TEST(WindowRendererTest, SoftwareOnlyOnAnXServerWithoutDirectRendering) {
    const Case cases[] = {
        {"an X server without direct rendering (a virtual one)", {false, true, false}, true},
        {"an X server with direct rendering", {false, true, true}, false},
        {"not an X server (Wayland, a phone)", {false, false, false}, false},
        {"the player chose SDL's render driver", {true, true, false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::drawInSoftware(c.facts), c.software) << c.what;
}

// The virtual display the tests run on (xvfb-run's) offers no direct
// rendering: the window draws in software and shows its own surface, with no
// OpenGL context behind either.
TEST(WindowRendererTest, AVirtualXDisplayGetsTheSoftwareRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 180, 390, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const eng::DisplayFacts facts = eng::displayFactsOf(window);
    EXPECT_TRUE(facts.x11);
    if (facts.directRendering) {
        SDL_DestroyWindow(window);
        SDL_VideoQuit();
        GTEST_SKIP() << "the display reaches a GPU (not the tests' virtual one)";
    }
    SDL_Renderer* renderer = eng::createWindowRenderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL, 0u);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

}  // namespace

#ifdef BEIGEBOX_HAS_X11
extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t startProgram(const std::vector<std::string>& args) {
    std::vector<std::string> copies = args;
    std::string binary = BEIGEBOX_BINARY;
    std::vector<char*> argv{binary.data()};
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The test run's own environment (the display and its authority), with
    // SDL told to use that display.
    std::vector<std::string> env{"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

Window windowNamed(Display* display, Window under, const char* name) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title) {
            if (std::strcmp(title, name) == 0) found = children[i];
            XFree(title);
        }
        if (!found) found = windowNamed(display, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

// The window's pixels as the X server shows them.
eng::Picture windowPixels(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return {};
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image) return {};
    eng::Picture picture(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            picture.set(x, y, eng::Rgba{uint8_t((p & image->red_mask) >> 16), uint8_t((p & image->green_mask) >> 8),
                                        uint8_t(p & image->blue_mask), 255});
        }
    XDestroyImage(image);
    return picture;
}

// Whether the X display reaches a GPU, as the window's own choice sees it.
bool displayReachesAGpu() {
    if (SDL_VideoInit("x11") != 0) return false;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    const bool gpu = window && eng::displayFactsOf(window).directRendering;
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
    return gpu;
}

}  // namespace

// The real program in a window on the virtual display, drawing in software:
// after a session of frames drawn only where they changed, the window shows
// exactly the picture the game's own screenshot of that moment holds.
TEST(WindowRendererTest, TheSoftwareWindowShowsExactlyWhatTheGameDraws) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (displayReachesAGpu()) GTEST_SKIP() << "the display reaches a GPU (not the tests' virtual one)";
    const fs::path dir = fs::temp_directory_path() / ("beigebox_software_window_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = dir / "drawn.png";
    {
        std::ofstream script(dir / "session.txt");
        script << "set-menu loadAction=0 saveName=window difficulty=1 startingYear=1996\nopen-scene 1\n";
        for (const char* place : {"EnableDumpsterButton", "EnableShedButton", "EnablePcShopButton", "EnableRoomButton"})
            script << "tap " << place << "\nadvance 1\n";
        // Past the next-week wait, whose countdown would go on changing the picture.
        script << "advance 60\n";
        script << "screenshot " << shot.string() << "\n";
    }
    const pid_t pid = startProgram({"--size", "270x585", "--seed", "3", "--data-dir", (dir / "data").string(),
                                    "--script", (dir / "session.txt").string()});
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 200 && !fs::exists(shot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The frame after the screenshot's command is up well within this, even
    // on a machine busy with the other tests.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window = windowNamed(display, DefaultRootWindow(display), "Beigebox");
    const eng::Picture shown = window ? windowPixels(display, window) : eng::Picture();
    XCloseDisplay(display);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const eng::Picture drawn = testpng::readPngFile(shot);
    fs::remove_all(dir);

    ASSERT_NE(window, 0u) << "no window of the game on the display";
    ASSERT_EQ(drawn.width(), 270);
    ASSERT_EQ(drawn.height(), 585);
    ASSERT_EQ(shown.width(), drawn.width());
    ASSERT_EQ(shown.height(), drawn.height());
    size_t differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const eng::Rgba a = shown.at(x, y), b = drawn.at(x, y);
            differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0u);
}
#endif
