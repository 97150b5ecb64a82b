/*
 * Draws a scene into a memory surface through SDL's software renderer and copies the result into a
 * Picture. create() builds surface, renderer and painter in that order, and resize() tears them
 * down and builds them again. When they cannot be made, render() still returns a picture of the
 * right size, filled with the backdrop colour.
 */
#include "platform/sdl/offscreen_screen.h"

#include <SDL.h>


#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"

namespace eng {

OffscreenScreen::OffscreenScreen(int width, int height, std::shared_ptr<Fonts> fonts)
    : width_(std::max(1, width)), height_(std::max(1, height)), fonts_(std::move(fonts)) {
    create();
}

OffscreenScreen::~OffscreenScreen() { destroy(); }

void OffscreenScreen::create() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kPixelFormat);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        debugLog(std::string("cannot draw offscreen: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, *fonts_);
    painter_->setFit(CanvasFit::letterbox(width_, height_));
}

// Runs in reverse order of create(), as the painter uses the renderer and the renderer draws into
// the surface. The pointers are nulled because create() and ready() judge success by renderer_.
void OffscreenScreen::destroy() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void OffscreenScreen::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    destroy();
    width_ = width;
    height_ = height;
    create();
}

Picture OffscreenScreen::readFrame() {
    Engine& engine = Engine::get();
    return render(engine.scene(), engine.camera());
}

Picture OffscreenScreen::render(const Scene* scene, const Camera& camera) {
    Picture out(width_, height_, look::palette::backdrop);
    if (!renderer_) return out;
    painter_->clear(look::palette::backdrop);
    if (scene)
        drawScene(*scene, camera, *painter_);
    else
        painter_->fillRect({0, 0, kCanvasWidth, canvasHeight()}, look::palette::canvas);
    // SDL may queue draw calls; presenting carries them out, so the surface holds the whole frame
    // before it is read.
    SDL_RenderPresent(renderer_);
    painter_->endFrame();
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        // The pitch is in bytes and may exceed four per pixel, so rows are found through it.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch);
        Rgba* dst = &out.pixels()[size_t(y) * size_t(width_)];
        for (int x = 0; x < width_; ++x) {
            uint32_t v = row[x];
            // Alpha sits in the top byte: 0xFF102030 becomes red 0x10, green 0x20, blue 0x30,
            // alpha 0xFF.
            dst[x] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
        }
    }
    SDL_UnlockSurface(surface_);
    return out;
}

}  // namespace eng
