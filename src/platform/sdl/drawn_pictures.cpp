/*
 * Hands out rectangles of one scratch texture for pictures drawn once, then moves their pixels
 * into the atlas in batches. place() packs a picture on a shelf and lists it as waiting, the
 * caller draws it at scratchOf(), and readBack() copies out the waiting ones and drops the
 * scratch. sourceOf() follows a picture through that move, so a source taken before a readBack()
 * must not be used after it.
 */
#include "platform/sdl/drawn_pictures.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_painter.h"

namespace eng {

DrawnPictures::DrawnPictures(SDL_Renderer* renderer, TextureAtlas& atlas) : renderer_(renderer), atlas_(atlas) {}

DrawnPictures::~DrawnPictures() {
    for (auto& [handle, picture] : pictures_) atlas_.remove(picture->stored);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

// As large as the output: every picture drawn once fits in it. Made anew
// for each round of pictures read back.
bool DrawnPictures::makeScratch() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (scratch_ && (scratchW_ < w || scratchH_ < h)) {
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
    }
    if (scratch_) return true;
    scratch_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch_) return false;
    SDL_SetTextureScaleMode(scratch_, SDL_ScaleModeNearest);
    scratchW_ = w;
    scratchH_ = h;
    // readBack() leaves the old shelf position behind; a new texture is packed from its top left
    // corner.
    shelfX_ = shelfY_ = shelfH_ = 0;
    return true;
}

// Moves on to the next shelf when the row is full, and place() then uses the position left here.
// With scratchW_ 800, shelfX_ 700 and shelfH_ 40, a width of 150 goes to x 0, 40 rows lower.
bool DrawnPictures::room(int w, int h) {
    if (w > scratchW_ || h > scratchH_) return false;
    if (shelfX_ + w > scratchW_) {
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    return shelfY_ + h <= scratchH_;
}

void* DrawnPictures::place(int w, int h, SDL_Texture* after) {
    if (!SDL_RenderTargetSupported(renderer_) || !makeScratch()) return nullptr;
    if (!room(w, h)) {
        readBack(after);
        // Reading back drops the scratch, so it is made again; a picture larger than the scratch
        // still gets null.
        if (!makeScratch() || !room(w, h)) return nullptr;
    }
    auto picture = std::make_unique<Picture>();
    picture->inScratch = {shelfX_, shelfY_, w, h};
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    waiting_.push_back(picture.get());
    void* handle = picture.get();
    pictures_.emplace(handle, std::move(picture));
    return handle;
}

DrawnPictures::Source DrawnPictures::scratchOf(void* handle) const {
    return {scratch_, pictures_.at(handle)->inScratch};
}

DrawnPictures::Source DrawnPictures::sourceOf(void* handle) const {
    const Picture& picture = *pictures_.at(handle);
    if (picture.waiting) return {scratch_, picture.inScratch};
    return picture.stored ? atlas_.sourceOf(picture.stored) : Source{};
}

bool DrawnPictures::waiting(const void* handle) const {
    auto it = pictures_.find(handle);
    return it != pictures_.end() && it->second->waiting;
}

void DrawnPictures::readBack(SDL_Texture* after) {
    if (waiting_.empty()) return;
    const int rows = std::min(scratchH_, shelfY_ + shelfH_);
    std::vector<uint32_t> pixels(size_t(scratchW_) * size_t(rows));
    const SDL_Rect used{0, 0, scratchW_, rows};
    // SDL reads pixels from the current target, hence the switch to the scratch and back.
    SDL_SetRenderTarget(renderer_, scratch_);
    const bool read = SDL_RenderReadPixels(renderer_, &used, kPixelFormat, pixels.data(), scratchW_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, after);
    for (Picture* picture : waiting_) {
        const PixelRect& r = picture->inScratch;
        picture->waiting = false;
        // After a failed read `stored` stays null, and sourceOf() gives an empty source.
        if (read)
            picture->stored =
                atlas_.add(&pixels[size_t(r.y) * size_t(scratchW_) + size_t(r.x)], scratchW_, r.w, r.h);
    }
    waiting_.clear();
    // Pictures are drawn once in the second frame of a place and seldom
    // after: the scratch, the output's size, is not kept between.
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchW_ = scratchH_ = 0;
}

void DrawnPictures::forget(void* handle) {
    auto it = pictures_.find(handle);
    if (it == pictures_.end()) return;
    // waiting_ holds bare pointers: this one must go before the erase frees its picture, or
    // readBack() would write through it.
    std::erase(waiting_, it->second.get());
    atlas_.remove(it->second->stored);
    pictures_.erase(it);
}

}  // namespace eng
