#pragma once
// A screen that draws the current scene into an image with SDL's software
// renderer, through the same drawing walk as the window: headless pictures and
// window frames agree, and the software renderer's pixels are the same on
// every machine.

#include <memory>

#include "platform/screen.h"
#include "platform/tap.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class Fonts;
class Scene;
class SdlPainter;

class OffscreenScreen : public Screen {
public:
    // `fonts` is shared with the window when there is one; it must outlive the screen.
    OffscreenScreen(int width, int height, std::shared_ptr<Fonts> fonts);
    ~OffscreenScreen() override;
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Draws the engine's current scene with its camera now (canvas colour alone
    // when no scene is open) and returns the picture.
    Picture readFrame() override;
    // Draws `scene` seen by `camera`; for tests and benchmarks.
    Picture render(const Scene* scene, const Camera& camera);
    // A new size for later frames (the window was resized).
    void resize(int width, int height);
    // Whether drawing is possible at all (the surface and renderer were made).
    bool ready() const { return renderer_ != nullptr; }

private:
    void create();
    void destroy();

    int width_, height_;
    std::shared_ptr<Fonts> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace eng
