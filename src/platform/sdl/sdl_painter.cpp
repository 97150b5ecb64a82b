#include "platform/sdl/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui.h"

namespace eng {

static_assert(kPixelFormat == SDL_PIXELFORMAT_ARGB8888);

namespace {

constexpr size_t kTextCacheSoftLimit = 600;
constexpr uint64_t kTextKeepFrames = 180;
constexpr size_t kWidthCacheLimit = 16384;
constexpr uint64_t kScaledKeepFrames = 120;

bool isOpaque(const Picture& p) {
    for (const Rgba& c : p.pixels())
        if (c.a != 255) return false;
    return true;
}

Picture stretchNearest(const Picture& src, int w, int h) {
    Picture out(w, h);
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) columns[size_t(x)] = int(int64_t(x) * src.width() / w);
    for (int y = 0; y < h; ++y) {
        int sy = int(int64_t(y) * src.height() / h);
        const Rgba* row = &src.pixels()[size_t(sy) * size_t(src.width())];
        Rgba* dst = &out.pixels()[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) dst[x] = row[columns[size_t(x)]];
    }
    return out;
}
// Without a font the layout still needs widths: DejaVu's average advance.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.17f;

SDL_Rect toSdl(int x0, int y0, int x1, int y1) { return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}; }

std::string textKey(const std::string& text, int pixels, bool bold) {
    std::string key = std::to_string(pixels);
    key += bold ? 'b' : 'r';
    key += '\x1f';
    key += text;
    return key;
}

}  // namespace

CanvasFit CanvasFit::letterbox(int w, int h) {
    CanvasFit f;
    f.scale = std::min(float(w) / kCanvasWidth, float(h) / kCanvasHeight);
    f.offsetX = std::floor((float(w) - kCanvasWidth * f.scale) / 2);
    f.offsetY = std::floor((float(h) - kCanvasHeight * f.scale) / 2);
    return f;
}

Vec2 CanvasFit::toCanvas(Vec2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }

SdlPainter::SdlPainter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlPainter::~SdlPainter() {
    for (auto& [key, entry] : pictures_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
}

void SdlPainter::setFit(CanvasFit fit) {
    if (fit.scale != fit_.scale) {
        forgetLayouts();
        widths_.clear();
    }
    fit_ = fit;
}

void SdlPainter::endFrame() {
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + kScaledKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    if (texts_.size() > kTextCacheSoftLimit) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastUsed + kTextKeepFrames < frame_) {
                SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SdlPainter::setDrawColor(Rgba c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque fill is a copy, not a blend: the same pixels, and the
    // software renderer fills whole rows instead of blending every pixel.
    const bool opaque = c.a == 255;
    if (opaque == opaqueFills_) return;
    opaqueFills_ = opaque;
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlPainter::clear(Rgba color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    setDrawColor(color);
    SDL_RenderClear(renderer_);
}

void SdlPainter::applyClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = int(std::lround(clip->x * fit_.scale + fit_.offsetX));
    int y0 = int(std::lround(clip->y * fit_.scale + fit_.offsetY));
    int x1 = int(std::lround((clip->x + clip->w) * fit_.scale + fit_.offsetX));
    int y1 = int(std::lround((clip->y + clip->h) * fit_.scale + fit_.offsetY));
    SDL_Rect r = toSdl(x0, y0, x1, y1);
    // An empty SDL clip rectangle means "no clip"; one pixel off-screen hides all.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::fillRect(Rect r, Rgba color) {
    if (color.a == 0) return;
    int x0 = int(std::lround(r.x * fit_.scale + fit_.offsetX));
    int y0 = int(std::lround(r.y * fit_.scale + fit_.offsetY));
    int x1 = int(std::lround((r.x + r.w) * fit_.scale + fit_.offsetX));
    int y1 = int(std::lround((r.y + r.h) * fit_.scale + fit_.offsetY));
    SDL_Rect out = toSdl(x0, y0, x1, y1);
    if (out.w == 0 || out.h == 0) return;
    setDrawColor(color);
    SDL_RenderFillRect(renderer_, &out);
}

void SdlPainter::fillRoundedRect(Rect r, float radius, Rgba color) {
    if (color.a == 0) return;
    int x0 = int(std::lround(r.x * fit_.scale + fit_.offsetX));
    int y0 = int(std::lround(r.y * fit_.scale + fit_.offsetY));
    int x1 = int(std::lround((r.x + r.w) * fit_.scale + fit_.offsetX));
    int y1 = int(std::lround((r.y + r.h) * fit_.scale + fit_.offsetY));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    float rad = std::min({radius * fit_.scale, w / 2.0f, h / 2.0f});
    int band = std::min(int(std::ceil(rad)), h / 2);
    // Rows never overlap, so a translucent fill blends evenly.
    std::vector<SDL_Rect> rows;
    rows.reserve(size_t(band) * 2 + 1);
    for (int i = 0; i < band; ++i) {
        float dy = rad - (float(i) + 0.5f);
        int insetPx = int(std::lround(rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy))));
        rows.push_back(toSdl(x0 + insetPx, y0 + i, x1 - insetPx, y0 + i + 1));
        rows.push_back(toSdl(x0 + insetPx, y1 - 1 - i, x1 - insetPx, y1 - i));
    }
    if (h - 2 * band > 0) rows.push_back(toSdl(x0, y0 + band, x1, y1 - band));
    setDrawColor(color);
    SDL_RenderFillRects(renderer_, rows.data(), int(rows.size()));
}

SDL_Texture* SdlPainter::textureOf(const PicturePtr& picture) {
    auto it = pictures_.find(picture.get());
    if (it != pictures_.end()) {
        // A freed picture's address may have been reused by a new one.
        if (!it->second.owner.expired() && it->second.owner.lock() == picture) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
    }
    SDL_Texture* tex = makeTexture(*picture);
    if (tex) pictures_[picture.get()] = {picture, tex};
    return tex;
}

SDL_Texture* SdlPainter::makeTexture(const Picture& picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return nullptr;
    // ARGB8888 is the format SDL's own blitters are fastest at.
    SDL_Texture* tex = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, picture.width(),
                                         picture.height());
    if (!tex) return nullptr;
    std::vector<uint32_t> argb(picture.pixels().size());
    for (size_t i = 0; i < argb.size(); ++i) {
        const Rgba c = picture.pixels()[i];
        argb[i] = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    SDL_UpdateTexture(tex, nullptr, argb.data(), picture.width() * 4);
    static char opaqueMark;
    SDL_SetTextureUserData(tex, isOpaque(picture) ? &opaqueMark : nullptr);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    return tex;
}

SDL_Texture* SdlPainter::scaledTextureOf(const PicturePtr& picture, int w, int h) {
    auto key = std::make_tuple(picture.get(), w, h);
    auto it = scaled_.find(key);
    if (it != scaled_.end() && !it->second.owner.expired()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != scaled_.end()) {
        SDL_DestroyTexture(it->second.texture);
        scaled_.erase(it);
    }
    SDL_Texture* tex = makeTexture(stretchNearest(*picture, w, h));
    if (tex) scaled_[key] = {picture, tex, frame_};
    return tex;
}

void SdlPainter::drawPicture(const PicturePtr& picture, Rect dest, Rgba tint, float degrees, bool flipX,
                             bool flipY) {
    if (!picture || tint.a == 0) return;
    int x0 = int(std::lround(dest.x * fit_.scale + fit_.offsetX));
    int y0 = int(std::lround(dest.y * fit_.scale + fit_.offsetY));
    int x1 = int(std::lround((dest.x + dest.w) * fit_.scale + fit_.offsetX));
    int y1 = int(std::lround((dest.y + dest.h) * fit_.scale + fit_.offsetY));
    SDL_Rect out = toSdl(x0, y0, x1, y1);
    if (out.w == 0 || out.h == 0) return;
    bool stretched = out.w != picture->width() || out.h != picture->height();
    SDL_Texture* tex = software_ && stretched && degrees == 0 ? scaledTextureOf(picture, out.w, out.h) : textureOf(picture);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    // An opaque picture is copied, not blended (the same pixels, far cheaper),
    // unless its tint makes it see-through.
    bool opaque = SDL_GetTextureUserData(tex) != nullptr && tint.a == 255;
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && flip == 0)
        SDL_RenderCopy(renderer_, tex, nullptr, &out);
    else
        SDL_RenderCopyEx(renderer_, tex, nullptr, &out, degrees, nullptr, SDL_RendererFlip(flip));
}

int SdlPainter::pixelSize(float canvasSize) const { return std::max(1, int(std::lround(canvasSize * fit_.scale))); }

const SdlPainter::TextTexture* SdlPainter::textTexture(const std::string& text, int pixels, bool bold) {
    std::string key = textKey(text, pixels, bold);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.get(pixels, bold);
    if (!font) return nullptr;
    // Rendered white once; each draw tints it with the label's colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), entry).first->second;
}

void SdlPainter::drawTextLine(const std::string& text, Vec2 origin, float size, bool bold, Rgba color) {
    if (text.empty() || color.a == 0) return;
    const TextTexture* t = textTexture(text, pixelSize(size), bold);
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t->texture, color.a);
    SDL_Rect out{int(std::lround(origin.x * fit_.scale + fit_.offsetX)),
                 int(std::lround(origin.y * fit_.scale + fit_.offsetY)), t->w, t->h};
    SDL_RenderCopy(renderer_, t->texture, nullptr, &out);
}

float SdlPainter::measureText(const std::string& text, float size, bool bold) {
    if (text.empty()) return 0;
    int pixels = pixelSize(size);
    std::string key = textKey(text, pixels, bold);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    float width = 0;
    int w = 0, h = 0;
    if (TTF_Font* font = fonts_.get(pixels, bold); font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0)
        width = float(w) / fit_.scale;
    else
        width = size * kFallbackAdvance * float(utf8Characters(text).size());
    if (widths_.size() >= kWidthCacheLimit) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

float SdlPainter::lineHeight(float size, bool bold) {
    TTF_Font* font = fonts_.get(pixelSize(size), bold);
    return font ? float(TTF_FontLineSkip(font)) / fit_.scale : size * kFallbackLineHeight;
}

}  // namespace eng
