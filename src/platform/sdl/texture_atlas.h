#pragma once
// Pictures a GPU's renderer draws from, packed into a few large textures: a
// frame that copies from one texture and then another pays for the change
// (in Mesa's software OpenGL about 18 µs a change, as much as copying a
// twentieth of a 540 x 1170 screen), and drawings that follow one another
// from the same texture go as one draw call. A picture goes where one that
// is gone left room for it, else on a page's shelves; a page whose pictures
// are all gone starts again from its top. A picture larger than a page, or
// one that finds no room in the pages there may be, gets a texture of its own.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/picture_shape.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextureAtlas {
public:
    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // A texture and the part of it that holds a picture.
    struct Source {
        SDL_Texture* texture = nullptr;
        PixelRect rect;
    };
    // Places a w x h picture of ARGB pixels (`pitch` pixels a row); its handle,
    // or null when no texture could be made for it.
    void* add(const uint32_t* argb, int pitch, int w, int h);
    Source sourceOf(const void* handle) const;
    bool holds(const void* handle) const { return entries_.count(handle) > 0; }
    void remove(const void* handle);
    // One white pixel with white around it, in the page `near` if it is one
    // (else the first), which a fill draws from tinted with its colour: the
    // same pixels as the fill, from the texture its neighbours come from.
    Source white(const SDL_Texture* near);
    // The size of every page, once one is made.
    int pageSize() const { return pageSize_; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        int live = 0;
        // Room left by pictures that are gone, none overlapping another.
        std::vector<PixelRect> freed;
    };
    struct Entry {
        Page* page = nullptr;  // null: the texture is the entry's own
        SDL_Texture* own = nullptr;
        PixelRect rect;
    };
    bool makePageSize();
    Page* newPage();
    Page* pageWithRoom(int w, int h, PixelRect& at);
    static bool room(Page& page, int size, int w, int h, PixelRect& at);
    static bool roomLeft(Page& page, int w, int h, PixelRect& at);
    static void empty(Page& page);

    SDL_Renderer* renderer_;
    int pageSize_ = 0;
    size_t mostPages_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<const void*, std::unique_ptr<Entry>> entries_;
};

}  // namespace eng
