#include "platform/sdl/texture_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_painter.h"

namespace eng {

namespace {

// Pages for about two and a half screens: what a frame keeps drawn once
// (about one and a half) and its texts, held to what a phone's memory
// allows; past them a picture gets a texture of its own.
constexpr double kScreensOfPages = 2.5;
constexpr size_t kFewestPages = 2;
constexpr int kSmallestPage = 1024;
// Each page starts with a block of white, whose middle pixel fills draw from.
constexpr int kWhite = 3;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureAtlas::~TextureAtlas() {
    for (auto& [handle, entry] : entries_)
        if (entry->own) SDL_DestroyTexture(entry->own);
    for (auto& page : pages_) SDL_DestroyTexture(page->texture);
}

// Square, as wide as the output (a bar across the screen fits), at most as
// large as the renderer allows.
bool TextureAtlas::makePageSize() {
    if (pageSize_ > 0) return true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int size = kSmallestPage;
    while (size < w) size *= 2;
    if (info.max_texture_width > 0) size = std::min(size, info.max_texture_width);
    if (info.max_texture_height > 0) size = std::min(size, info.max_texture_height);
    pageSize_ = size;
    const double pagesForScreens = kScreensOfPages * double(w) * double(h) / (double(size) * double(size));
    mostPages_ = std::max(kFewestPages, size_t(std::ceil(pagesForScreens)));
    return true;
}

// Shelves filled left to right, top to bottom.
bool TextureAtlas::room(Page& page, int size, int w, int h, PixelRect& at) {
    if (w > size || h > size) return false;
    int x = page.shelfX, y = page.shelfY, shelfH = page.shelfH;
    if (x + w > size) {
        y += shelfH;
        x = shelfH = 0;
    }
    if (y + h > size) return false;
    at = {x, y, w, h};
    page.shelfX = x + w;
    page.shelfY = y;
    page.shelfH = std::max(shelfH, h);
    return true;
}

// The white block keeps its place when the page empties.
void TextureAtlas::empty(Page& page) {
    page.shelfX = kWhite;
    page.shelfY = 0;
    page.shelfH = kWhite;
    page.freed.clear();
}

// The smallest room left that fits, and what is left of it beside and
// below the picture stays free. A text of the countdown, the same size each
// second, takes the place of the one before.
bool TextureAtlas::roomLeft(Page& page, int w, int h, PixelRect& at) {
    auto best = page.freed.end();
    auto area = [](const PixelRect& r) { return int64_t(r.w) * r.h; };
    for (auto it = page.freed.begin(); it != page.freed.end(); ++it)
        if (it->w >= w && it->h >= h && (best == page.freed.end() || area(*it) < area(*best))) best = it;
    if (best == page.freed.end()) return false;
    const PixelRect room = *best;
    page.freed.erase(best);
    at = {room.x, room.y, w, h};
    if (room.w > w) page.freed.push_back({room.x + w, room.y, room.w - w, h});
    if (room.h > h) page.freed.push_back({room.x, room.y + h, room.w, room.h - h});
    return true;
}

TextureAtlas::Page* TextureAtlas::newPage() {
    if (!makePageSize() || pages_.size() >= mostPages_) return nullptr;
    auto page = std::make_unique<Page>();
    page->texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
    if (!page->texture) return nullptr;
    SDL_SetTextureScaleMode(page->texture, SDL_ScaleModeNearest);
    const std::vector<uint32_t> white(kWhite * kWhite, 0xffffffffu);
    const SDL_Rect block{0, 0, kWhite, kWhite};
    SDL_UpdateTexture(page->texture, &block, white.data(), kWhite * 4);
    empty(*page);
    pages_.push_back(std::move(page));
    return pages_.back().get();
}

TextureAtlas::Page* TextureAtlas::pageWithRoom(int w, int h, PixelRect& at) {
    if (!makePageSize()) return nullptr;
    for (auto& page : pages_)
        if (roomLeft(*page, w, h, at) || room(*page, pageSize_, w, h, at)) return page.get();
    if (w > pageSize_ || h > pageSize_) return nullptr;
    Page* page = newPage();
    return page && room(*page, pageSize_, w, h, at) ? page : nullptr;
}

void* TextureAtlas::add(const uint32_t* argb, int pitch, int w, int h) {
    auto entry = std::make_unique<Entry>();
    PixelRect at;
    if (Page* page = pageWithRoom(w, h, at)) {
        const SDL_Rect to{at.x, at.y, at.w, at.h};
        SDL_UpdateTexture(page->texture, &to, argb, pitch * 4);
        ++page->live;
        entry->page = page;
        entry->rect = at;
    } else {
        entry->own = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry->own) return nullptr;
        SDL_SetTextureScaleMode(entry->own, SDL_ScaleModeNearest);
        SDL_UpdateTexture(entry->own, nullptr, argb, pitch * 4);
        entry->rect = {0, 0, w, h};
    }
    void* handle = entry.get();
    entries_.emplace(handle, std::move(entry));
    return handle;
}

TextureAtlas::Source TextureAtlas::sourceOf(const void* handle) const {
    const Entry& entry = *entries_.at(handle);
    return {entry.page ? entry.page->texture : entry.own, entry.rect};
}

// An empty page starts again from its top.
void TextureAtlas::remove(const void* handle) {
    auto it = entries_.find(handle);
    if (it == entries_.end()) return;
    Entry& entry = *it->second;
    if (entry.own) SDL_DestroyTexture(entry.own);
    if (entry.page && --entry.page->live == 0)
        empty(*entry.page);
    else if (entry.page)
        entry.page->freed.push_back(entry.rect);
    entries_.erase(it);
}

TextureAtlas::Source TextureAtlas::white(const SDL_Texture* near) {
    const Page* page = nullptr;
    for (const auto& p : pages_)
        if (p->texture == near) page = p.get();
    if (!page) page = pages_.empty() ? newPage() : pages_.front().get();
    if (!page) return {};
    return {page->texture, {1, 1, 1, 1}};
}

}  // namespace eng
