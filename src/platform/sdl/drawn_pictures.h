#pragma once
// The pictures a GPU's renderer draws once for the compositor (a label
// blended over its button's face), kept in textures made from their pixels.
// A texture a GPU has drawn into is slow to draw from for ever after: in
// Mesa's software OpenGL each draw call that turns to it costs about 150 µs,
// against 18 µs for one made from pixels, and a busy place copies twenty
// such pictures a frame. So each is drawn into a shared scratch target, the
// frame's new ones are read back at once before the frame is drawn (one wait
// for the GPU, not one each), and each goes into the atlas of textures made
// from pixels (texture_atlas.h).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/picture_shape.h"
#include "platform/sdl/texture_atlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class DrawnPictures {
public:
    DrawnPictures(SDL_Renderer* renderer, TextureAtlas& atlas);
    ~DrawnPictures();
    DrawnPictures(const DrawnPictures&) = delete;
    DrawnPictures& operator=(const DrawnPictures&) = delete;

    using Source = TextureAtlas::Source;
    // A place of w x h for a new picture in the scratch target, which the
    // caller draws into (the renderer's target is left to it); null when the
    // renderer cannot draw into textures. The handle names the picture until
    // forget(); `after` is the target to go back to when the new ones must be
    // read back first to make room.
    void* place(int w, int h, SDL_Texture* after);
    // The scratch target and where a placed picture lies in it.
    Source scratchOf(void* handle) const;
    // Where to draw a picture from: its place in the atlas once read back.
    Source sourceOf(void* handle) const;
    bool holds(const void* handle) const { return pictures_.count(handle) > 0; }
    // Whether the picture still waits in the scratch target to be read back.
    bool waiting(const void* handle) const;
    // Reads back every picture placed since the last time into the atlas,
    // then sets `after` as the renderer's target again.
    void readBack(SDL_Texture* after);
    void forget(void* handle);

private:
    struct Picture {
        void* stored = nullptr;  // its handle in the atlas
        PixelRect inScratch;
        bool waiting = true;
    };
    bool makeScratch();
    bool room(int w, int h);

    SDL_Renderer* renderer_;
    TextureAtlas& atlas_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    // Shelves filled left to right, top to bottom.
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::unordered_map<const void*, std::unique_ptr<Picture>> pictures_;
    std::vector<Picture*> waiting_;
};

}  // namespace eng
