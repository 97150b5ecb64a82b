#include "platform/sdl/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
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
// Only drawings this large hide what lies under them: looking for smaller
// ones (a rounded corner's rows) would cost more than the blending they save.
constexpr int kSmallestCover = 64 * 64;
constexpr int kThinnestCover = 8;
constexpr size_t kMostCovers = 32;
// What a folded label or button needs known under it is smaller, and what a
// bar's labels leave of it is many pieces.
constexpr int kSmallestKnownPart = 32 * 32;
constexpr int kThinnestKnownPart = 4;
constexpr size_t kMostKnownParts = 64;
// A texture drawn over one made before takes all of it only when that is at
// most this many times larger than what is drawn.
constexpr int64_t kLargestRegionOverDrawn = 2;
constexpr int64_t kSmallRegion = 256 * 256;

uint32_t packed(Rgba c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// `src` stretched nearest-neighbour to w x h, as texture pixels.
std::vector<uint32_t> stretchedPixels(const Picture& src, int w, int h) {
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) columns[size_t(x)] = int(int64_t(x) * src.width() / w);
    for (int y = 0; y < h; ++y) {
        int sy = int(int64_t(y) * src.height() / h);
        const Rgba* row = &src.pixels()[size_t(sy) * size_t(src.width())];
        uint32_t* dst = &out[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) dst[x] = packed(row[columns[size_t(x)]]);
    }
    return out;
}

const PictureShape* shapeOfTexture(SDL_Texture* texture) {
    return static_cast<const PictureShape*>(SDL_GetTextureUserData(texture));
}

// Unturned, unmirrored and not stretched: each texture pixel lands on one
// output pixel, wherever the output is.
template <class D>
bool sampledOneToOne(const D& d) {
    if (!d.texture || d.degrees != 0 || d.flip != 0) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(d.texture, nullptr, nullptr, &w, &h);
    return w == d.to.w && h == d.to.h;
}

// The same, and untinted in alpha.
template <class D>
bool drawnOneToOne(const D& d) {
    return sampledOneToOne(d) && d.color.a == 255;
}

// Without a font the layout still needs widths: DejaVu's average advance.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.17f;

using PixelRect = SdlPainter::PixelRect;

PixelRect pixelRect(int x0, int y0, int x1, int y1) { return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}; }

// What is left of `r` around its overlap `i` with something: the bands above
// and below the overlap, then its two sides (some of them empty).
std::array<PixelRect, 4> piecesAround(const PixelRect& r, const PixelRect& i) {
    return {pixelRect(r.x, r.y, r.x + r.w, i.y), pixelRect(r.x, i.y + i.h, r.x + r.w, r.y + r.h),
            pixelRect(r.x, i.y, i.x, i.y + i.h), pixelRect(i.x + i.w, i.y, r.x + r.w, i.y + i.h)};
}

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return pixelRect(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.x + a.w, b.x + b.w),
                     std::min(a.y + a.h, b.y + b.h));
}

PixelRect clipped(const PixelRect& r, const std::optional<PixelRect>& clip) {
    return clip ? intersection(r, *clip) : r;
}

// Keeps the largest covers when there are too many.
void addCover(std::vector<PixelRect>& covers, const PixelRect& r) {
    if (r.w * r.h < kSmallestCover || r.w < kThinnestCover || r.h < kThinnestCover) return;
    if (covers.size() < kMostCovers) {
        covers.push_back(r);
        return;
    }
    auto smallest = std::min_element(covers.begin(), covers.end(),
                                     [](const PixelRect& a, const PixelRect& b) { return a.w * a.h < b.w * b.h; });
    if (smallest->w * smallest->h < r.w * r.h) *smallest = r;
}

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
    f.scale = std::min(float(w) / kCanvasWidth, float(h) / canvasHeight());
    f.offsetX = std::floor((float(w) - kCanvasWidth * f.scale) / 2);
    f.offsetY = std::floor((float(h) - canvasHeight() * f.scale) / 2);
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
    for (auto& [key, entry] : drawn_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    if (blendRenderer_) SDL_DestroyRenderer(blendRenderer_);
    if (blendPixel_) SDL_FreeSurface(blendPixel_);
}

void SdlPainter::setFit(CanvasFit fit) {
    if (fit.scale != fit_.scale) {
        forgetLayouts();
        widths_.clear();
    }
    fit_ = fit;
    // A new layout comes with a new output (a resized window's surface).
    lastBatchShown_ = false;
}

// A texture goes with every texture blended once from it, and those made
// from them. A texture's address may be given to the next one made, which
// would then look like the old drawing: when the last batch drew one of
// them, the next batch is drawn whole.
void SdlPainter::destroyTexture(SDL_Texture* texture) {
    std::vector<SDL_Texture*> gone{texture};
    while (!gone.empty()) {
        SDL_Texture* t = gone.back();
        gone.pop_back();
        if (std::any_of(lastBatch_.begin(), lastBatch_.end(), [t](const Drawing& d) { return d.texture == t; }))
            lastBatchShown_ = false;
        SDL_DestroyTexture(t);
        for (auto it = drawn_.begin(); it != drawn_.end();) {
            if (it->second.from[0] == t || it->second.from[1] == t) {
                gone.push_back(it->second.texture);
                drawnArea_ -= it->second.area;
                it = drawn_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// A fuller font that came in draws the texts the regular one could not, and
// measures them anew; a frame starts with none drawn by the older faces.
void SdlPainter::forgetTextsOfOlderFaces() {
    if (fonts_.generation() == fontsGeneration_) return;
    fontsGeneration_ = fonts_.generation();
    for (auto& [key, entry] : texts_) destroyTexture(entry.texture);
    texts_.clear();
    widths_.clear();
    forgetLayouts();
}

void SdlPainter::endFrame() {
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.owner.expired()) {
            destroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + kScaledKeepFrames < frame_) {
            destroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<SDL_Texture*> aged;
    for (auto& [key, entry] : drawn_)
        if (entry.lastUsed + kScaledKeepFrames < frame_) aged.push_back(entry.texture);
    for (SDL_Texture* t : aged) forgetDrawn(t);
    keepDrawnWithinBudget();
    if (texts_.size() > kTextCacheSoftLimit) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastUsed + kTextKeepFrames < frame_) {
                destroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SdlPainter::forgetDrawn(SDL_Texture* texture) {
    auto it = std::find_if(drawn_.begin(), drawn_.end(), [texture](const auto& e) { return e.second.texture == texture; });
    // Already gone with a texture it was made from.
    if (it == drawn_.end()) return;
    drawnArea_ -= it->second.area;
    drawn_.erase(it);
    destroyTexture(texture);
}

// A window redraws only when its picture changes, so the frames that would
// age out the textures of a place the player left can be far apart: what is
// kept is held to about one and a half screens, the least recently used
// going first, and never what the frame just drawn used.
void SdlPainter::keepDrawnWithinBudget() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    const int64_t budget = int64_t(w) * h * 3 / 2;
    if (drawnArea_ <= budget) return;
    std::vector<std::pair<uint64_t, SDL_Texture*>> unused;
    for (const auto& [key, entry] : drawn_)
        if (entry.lastUsed + 1 < frame_) unused.emplace_back(entry.lastUsed, entry.texture);
    std::sort(unused.begin(), unused.end());
    for (const auto& [lastUsed, texture] : unused) {
        if (drawnArea_ <= budget) break;
        forgetDrawn(texture);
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
    forgetTextsOfOlderFaces();
    // Whatever a batch holds would be cleared away.
    batch_.clear();
    pendingClear_ = color;
    // Only an opaque clear can be drawn as a fill.
    if (color.a != 255) drawPendingClear();
}

void SdlPainter::drawPendingClear() {
    if (!pendingClear_) return;
    setOutputClip(std::nullopt);
    setDrawColor(*pendingClear_);
    SDL_RenderClear(renderer_);
    pendingClear_.reset();
    lastBatchShown_ = false;
}

void SdlPainter::setOutputClip(const std::optional<PixelRect>& clip) {
    const bool same = clip.has_value() == outputClip_.has_value() &&
                      (!clip || (clip->x == outputClip_->x && clip->y == outputClip_->y &&
                                 clip->w == outputClip_->w && clip->h == outputClip_->h));
    if (same) return;
    outputClip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = toSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &r);
}

SdlPainter::PixelRect SdlPainter::toPixels(Rect r) const {
    int x0 = int(std::lround(r.x * fit_.scale + fit_.offsetX));
    int y0 = int(std::lround(r.y * fit_.scale + fit_.offsetY));
    int x1 = int(std::lround((r.x + r.w) * fit_.scale + fit_.offsetX));
    int y1 = int(std::lround((r.y + r.h) * fit_.scale + fit_.offsetY));
    return pixelRect(x0, y0, x1, y1);
}

void SdlPainter::applyClip(const std::optional<Rect>& clip) {
    if (!clip) {
        clip_.reset();
    } else {
        PixelRect r = toPixels(*clip);
        // An empty SDL clip rectangle means "no clip"; one pixel off-screen hides all.
        if (r.empty()) r = {-2, -2, 1, 1};
        clip_ = r;
    }
    if (!batching_) setOutputClip(clip_);
}

void SdlPainter::fillRect(Rect r, Rgba color) {
    if (color.a == 0) return;
    PixelRect out = toPixels(r);
    if (out.empty()) return;
    Drawing d;
    d.fills = {out};
    d.color = color;
    submit(std::move(d));
}

void SdlPainter::fillRoundedRect(Rect r, float radius, Rgba color) {
    if (color.a == 0) return;
    const PixelRect box = toPixels(r);
    const int x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    int w = box.w, h = box.h;
    if (w <= 0 || h <= 0) return;
    float rad = std::min({radius * fit_.scale, w / 2.0f, h / 2.0f});
    int band = std::min(int(std::ceil(rad)), h / 2);
    // Rows never overlap, so a translucent fill blends evenly.
    Drawing d;
    d.fills.reserve(size_t(band) * 2 + 1);
    for (int i = 0; i < band; ++i) {
        float dy = rad - (float(i) + 0.5f);
        int insetPx = int(std::lround(rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy))));
        d.fills.push_back(pixelRect(x0 + insetPx, y0 + i, x1 - insetPx, y0 + i + 1));
        d.fills.push_back(pixelRect(x0 + insetPx, y1 - 1 - i, x1 - insetPx, y1 - i));
    }
    if (h - 2 * band > 0) d.fills.push_back(pixelRect(x0, y0 + band, x1, y1 - band));
    d.color = color;
    submit(std::move(d));
}

void SdlPainter::beginBatch() {
    batching_ = true;
    batch_.clear();
    // Only a batch that starts from a clear output can be drawn in part: in
    // the changed area it must build the pixels up from nothing.
    batchCleared_ = pendingClear_.has_value();
    if (!batchCleared_) {
        lastBatchShown_ = false;
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Drawing clearing;
    clearing.fills = {{0, 0, w, h}};
    clearing.color = *pendingClear_;
    batch_.push_back(std::move(clearing));
    pendingClear_.reset();
}

void SdlPainter::endBatch() {
    batching_ = false;
    std::vector<Drawing> drawn = batch_;
    if (software_ && lastBatchShown_) {
        // Everything outside the changed area is on the output already.
        const PixelRect changed = changedArea(lastBatch_, batch_);
        for (Drawing& d : drawn) {
            d.clip = clipped(changed, d.clip);
            d.shown = !d.clip->empty();
        }
    }
    foldBlendsOnPlainColours(drawn);
    drawnBefore_.swap(drawnNow_);
    drawnNow_.clear();
    leaveOutCovered(drawn);
    for (const Drawing& d : drawn) draw(d);
    lastBatch_ = std::move(batch_);
    batch_.clear();
    lastBatchShown_ = software_ && batchCleared_;
    setOutputClip(clip_);
}

void SdlPainter::submit(Drawing d) {
    d.clip = clip_;
    if (batching_) {
        batch_.push_back(std::move(d));
        return;
    }
    drawPendingClear();
    lastBatchShown_ = false;
    draw(d);
}

void SdlPainter::draw(const Drawing& d) {
    if (!d.shown) return;
    setOutputClip(d.clip);
    if (!d.texture) {
        if (d.fills.empty()) return;
        std::vector<SDL_Rect> rects(d.fills.size());
        std::transform(d.fills.begin(), d.fills.end(), rects.begin(), toSdl);
        setDrawColor(d.color);
        SDL_RenderFillRects(renderer_, rects.data(), int(rects.size()));
        return;
    }
    SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
    SDL_SetTextureAlphaMod(d.texture, d.color.a);
    if (const PictureShape* shape = shapeOfTexture(d.texture);
        d.blended && shape && shape->split && software_ && drawnOneToOne(d)) {
        drawInParts(d, *shape);
        return;
    }
    SDL_SetTextureBlendMode(d.texture, d.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect to = toSdl(d.to);
    if (d.degrees == 0 && d.flip == 0)
        SDL_RenderCopy(renderer_, d.texture, nullptr, &to);
    else
        SDL_RenderCopyEx(renderer_, d.texture, nullptr, &to, d.degrees, nullptr, SDL_RendererFlip(d.flip));
}

// Only with the picture's own alpha: a see-through tint makes its solid pixels blend too.
void SdlPainter::drawInParts(const Drawing& d, const PictureShape& shape) {
    auto copyParts = [&](const std::vector<PixelRect>& parts, SDL_BlendMode mode) {
        SDL_SetTextureBlendMode(d.texture, mode);
        for (const PixelRect& part : parts) {
            const PixelRect to{d.to.x + part.x, d.to.y + part.y, part.w, part.h};
            if (clipped(to, d.clip).empty()) continue;
            const SDL_Rect from = toSdl(part), onto = toSdl(to);
            SDL_RenderCopy(renderer_, d.texture, &from, &onto);
        }
    };
    copyParts(shape.solid, SDL_BLENDMODE_NONE);
    copyParts(shape.seeThrough, SDL_BLENDMODE_BLEND);
}

namespace {

bool sameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    return a.has_value() == b.has_value() && (!a || sameRect(*a, *b));
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return pixelRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x + a.w, b.x + b.w),
                     std::max(a.y + a.h, b.y + b.h));
}

}  // namespace

bool SdlPainter::Drawing::operator==(const Drawing& o) const {
    return texture == o.texture && sameRect(to, o.to) && degrees == o.degrees && flip == o.flip &&
           blended == o.blended && color == o.color && sameClip(clip, o.clip) &&
           std::equal(fills.begin(), fills.end(), o.fills.begin(), o.fills.end(), sameRect);
}

// Every output pixel the drawing can touch, within its clip.
SdlPainter::PixelRect SdlPainter::Drawing::reach() const {
    PixelRect box;
    for (const PixelRect& r : fills) box = unite(box, r);
    if (texture) {
        box = to;
        if (degrees != 0) {
            // A turned picture reaches its bounding box, and a pixel more for rounding.
            const double turn = degrees * 3.14159265358979323846 / 180;
            const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
            const double halfW = (to.w * c + to.h * s) / 2 + 1, halfH = (to.w * s + to.h * c) / 2 + 1;
            const double cx = to.x + to.w / 2.0, cy = to.y + to.h / 2.0;
            box = pixelRect(int(std::floor(cx - halfW)), int(std::floor(cy - halfH)), int(std::ceil(cx + halfW)),
                            int(std::ceil(cy + halfH)));
        }
    }
    return clipped(box, clip);
}

// Drawings the two batches share at their start and at their end give the
// same pixels wherever none of the others reaches: the rest is what changed.
SdlPainter::PixelRect SdlPainter::changedArea(const std::vector<Drawing>& before, const std::vector<Drawing>& now) {
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    PixelRect changed;
    for (size_t i = head; i < before.size() - tail; ++i) changed = unite(changed, before[i].reach());
    for (size_t i = head; i < now.size() - tail; ++i) changed = unite(changed, now[i].reach());
    return changed;
}

void SdlPainter::uncoveredParts(PixelRect r, const std::vector<PixelRect>& covers, std::vector<PixelRect>& out) {
    if (r.empty()) return;
    // Most drawings meet no cover at all.
    const bool alone = std::none_of(covers.begin(), covers.end(),
                                    [&](const PixelRect& c) { return !intersection(r, c).empty(); });
    if (alone) {
        out.push_back(r);
        return;
    }
    std::vector<PixelRect> parts{r};
    std::vector<PixelRect> next;
    for (const PixelRect& c : covers) {
        next.clear();
        for (const PixelRect& p : parts) {
            const PixelRect i = intersection(p, c);
            if (i.empty()) {
                next.push_back(p);
                continue;
            }
            for (const PixelRect& piece : piecesAround(p, i))
                if (!piece.empty()) next.push_back(piece);
        }
        parts.swap(next);
        if (parts.empty()) return;
    }
    out.insert(out.end(), parts.begin(), parts.end());
}

namespace {

bool worthKnowing(const PixelRect& r) {
    return r.w * r.h >= kSmallestCover && r.w >= kThinnestCover && r.h >= kThinnestCover;
}

// Whether a known part is large enough to hold a drawing worth folding (a label).
bool worthHolding(const PixelRect& r) {
    return r.w * r.h >= kSmallestKnownPart && r.w >= kThinnestKnownPart && r.h >= kThinnestKnownPart;
}

}  // namespace

// Parts of the output whose pixels are known, none overlapping another: one
// opaque colour, or (when `texture` is set) an opaque texture copied 1:1 with
// its top-left at `at`. Only large ones are worth knowing.
struct KnownPart {
    PixelRect part;
    Rgba colour;
    SDL_Texture* texture = nullptr;
    PixelRect at;
    // The texture was made this frame from what lies under it: what is
    // folded over it next covers all of it, so its copy is left out.
    bool made = false;
};

struct KnownParts {
    std::vector<KnownPart> parts;
    std::vector<KnownPart> scratch;

    // What is drawn over `r` makes it no longer known.
    void forget(const PixelRect& r) {
        const bool untouched = std::none_of(parts.begin(), parts.end(),
                                            [&](const KnownPart& k) { return !intersection(k.part, r).empty(); });
        if (untouched) return;
        scratch.clear();
        for (const KnownPart& known : parts) {
            const PixelRect& part = known.part;
            const PixelRect i = intersection(part, r);
            if (i.empty()) {
                scratch.push_back(known);
                continue;
            }
            for (const PixelRect& piece : piecesAround(part, i))
                if (worthHolding(piece) && scratch.size() < kMostKnownParts)
                    scratch.push_back({piece, known.colour, known.texture, known.at, known.made});
        }
        parts.swap(scratch);
    }
    void paint(const PixelRect& r, Rgba colour) {
        forget(r);
        if (worthHolding(r) && parts.size() < kMostKnownParts) parts.push_back({r, colour, nullptr, {}, false});
    }
    void show(const PixelRect& r, SDL_Texture* texture, const PixelRect& at, bool made = false) {
        forget(r);
        if (worthHolding(r) && parts.size() < kMostKnownParts) parts.push_back({r, {}, texture, at, made});
    }
    // The part that holds all of `r`, if one does.
    const KnownPart* holding(const PixelRect& r) const {
        for (const KnownPart& k : parts) {
            const PixelRect i = intersection(k.part, r);
            if (i.x == r.x && i.y == r.y && i.w == r.w && i.h == r.h) return &k;
        }
        return nullptr;
    }
};

namespace {

// Where drawing `drawn` over `part` into a texture of its own: all of the
// part when that was made this frame and is small (a button) or not much
// larger (a bar over its shadow), so that the part's own copy is hidden whole
// and left out; else just what is drawn, so that the textures stay small.
PixelRect regionOver(const KnownPart& part, const PixelRect& drawn) {
    const int64_t partArea = int64_t(part.part.w) * part.part.h, drawnArea = int64_t(drawn.w) * drawn.h;
    const bool takeAll = partArea <= kSmallRegion || partArea <= kLargestRegionOverDrawn * drawnArea;
    return part.made && takeAll ? part.part : drawn;
}

PixelRect boundsOf(const std::vector<PixelRect>& rects) {
    PixelRect box;
    for (const PixelRect& r : rects) box = unite(box, r);
    return box;
}

}  // namespace

SdlPainter::Drawing SdlPainter::copyOf(SDL_Texture* texture, const PixelRect& to, const std::optional<PixelRect>& clip) {
    Drawing copy;
    copy.texture = texture;
    copy.to = to;
    copy.color = {255, 255, 255, 255};
    copy.blended = false;
    copy.clip = clip;
    return copy;
}

std::optional<Rgba> SdlPainter::blendedOnto(Rgba under, Rgba fill) {
    const auto key = std::make_pair(packed(under), packed(fill));
    if (auto it = blends_.find(key); it != blends_.end()) return it->second;
    if (!blendRenderer_) {
        blendPixel_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kPixelFormat);
        if (blendPixel_) blendRenderer_ = SDL_CreateSoftwareRenderer(blendPixel_);
        if (!blendRenderer_) return std::nullopt;
    }
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_SetRenderDrawBlendMode(blendRenderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(blendRenderer_, under.r, under.g, under.b, under.a);
    SDL_RenderFillRect(blendRenderer_, &pixel);
    SDL_SetRenderDrawBlendMode(blendRenderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(blendRenderer_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(blendRenderer_, &pixel);
    SDL_RenderFlush(blendRenderer_);
    const uint32_t v = *static_cast<const uint32_t*>(blendPixel_->pixels);
    const Rgba made{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
    std::optional<Rgba> result;
    if (made.a == 255) result = made;
    blends_[key] = result;
    return result;
}

SDL_Texture* SdlPainter::drawnOnto(const Drawing& d, PixelRect region, const Under& under) {
    auto address = [](const void* p) { return int64_t(reinterpret_cast<uintptr_t>(p)); };
    DrawnKey key = {address(d.texture),     packed(d.color),
                    d.to.x - region.x,      d.to.y - region.y,
                    d.to.w,                 d.to.h,
                    region.w,               region.h,
                    address(under.picture), under.picture ? under.at.x - region.x : packed(under.colour),
                    under.at.y - region.y,  under.at.w,
                    under.at.h};
    for (const PixelRect& f : d.fills) key.insert(key.end(), {f.x - region.x, f.y - region.y, f.w, f.h});
    if (auto it = drawn_.find(key); it != drawn_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (!worthDrawingOnce(key)) return nullptr;
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, region.w, region.h);
    if (!made) return nullptr;
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    // The same drawings as on the output, so the same blend of the same pixels.
    if (SDL_SetRenderTarget(renderer_, made) == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (under.picture) {
            SDL_SetTextureColorMod(under.picture, 255, 255, 255);
            SDL_SetTextureAlphaMod(under.picture, 255);
            SDL_SetTextureBlendMode(under.picture, SDL_BLENDMODE_NONE);
            const SDL_Rect at{under.at.x - region.x, under.at.y - region.y, under.at.w, under.at.h};
            SDL_RenderCopy(renderer_, under.picture, nullptr, &at);
        } else {
            SDL_SetRenderDrawColor(renderer_, under.colour.r, under.colour.g, under.colour.b, under.colour.a);
            SDL_RenderFillRect(renderer_, nullptr);
        }
        if (d.texture) {
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
            const SDL_Rect to{d.to.x - region.x, d.to.y - region.y, d.to.w, d.to.h};
            SDL_RenderCopy(renderer_, d.texture, nullptr, &to);
        } else {
            std::vector<SDL_Rect> rects;
            for (const PixelRect& f : d.fills) rects.push_back({f.x - region.x, f.y - region.y, f.w, f.h});
            SDL_SetRenderDrawBlendMode(renderer_, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRects(renderer_, rects.data(), int(rects.size()));
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    } else {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    // Back on the output: its clip and fill mode as this painter last set them.
    SDL_SetRenderDrawBlendMode(renderer_, opaqueFills_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const std::optional<PixelRect> clip = outputClip_;
    outputClip_ = PixelRect{-1, -1, 0, 0};
    setOutputClip(clip);
    if (!made) return nullptr;
    const int64_t area = int64_t(region.w) * region.h;
    drawn_[key] = {made, {d.texture, under.picture}, frame_, area};
    drawnArea_ += area;
    return made;
}

// A GPU's renderer pays for each texture it draws into: its output switched
// there and back, each time a flush of what it was given, and for each new
// kind of drawing there a compile of it for the GPU (with software OpenGL,
// milliseconds each). For a drawing shown once (the first frame of a place, a
// label that changes every frame) that costs more than drawing it as it
// is, so such a texture is made only for a drawing the batch before had as
// well. A software renderer's textures are plain memory: made at once.
bool SdlPainter::worthDrawingOnce(const DrawnKey& key) {
    if (software_) return true;
    if (drawnBefore_.count(key)) return true;
    drawnNow_.insert(key);
    return false;
}

// From the first drawing on: a translucent drawing over a part of the output
// whose pixels are known gives known pixels there. A fill's large pieces over
// one colour become opaque fills of the colour the renderer's own blend gives;
// the rest over a known part, and a texture held by one, is drawn once into a
// texture, by this renderer itself, that this and later frames copy, and that
// part is known in turn. Either may then hide what lies under it. A GPU's
// renderer gains as much: one copy instead of a draw call per drawing.
void SdlPainter::foldBlendsOnPlainColours(std::vector<Drawing>& batch) {
    KnownParts known;
    std::vector<Drawing> out;
    out.reserve(batch.size());
    for (Drawing& d : batch) {
        if (!d.shown) continue;
        if (d.texture)
            foldTexture(d, known, out);
        else if (d.color.a == 255)
            foldOpaqueFill(d, known, out);
        else
            foldFill(d, known, out);
        if (d.shown) out.push_back(std::move(d));
    }
    batch.swap(out);
}

// Only a texture copied 1:1 is blended once or known to lie under what comes
// next: a GPU samples a stretched picture at pixel centres that can fall on
// the very edge between two of its pixels (every centre does when it is
// halved), and drawn at another place of another output it may take the
// other one.
void SdlPainter::foldTexture(Drawing& d, KnownParts& known, std::vector<Drawing>& out) {
    const PixelRect reach = d.reach();
    if (!sampledOneToOne(d)) {
        known.forget(reach);
        return;
    }
    if (!d.blended && d.color == Rgba{255, 255, 255, 255}) {
        known.show(reach, d.texture, d.to);
        return;
    }
    const KnownPart* under = d.blended ? known.holding(reach) : nullptr;
    const PixelRect region = under ? regionOver(*under, reach) : reach;
    SDL_Texture* made = under ? drawnOnto(d, region, {under->colour, under->texture, under->at}) : nullptr;
    if (!made) {
        known.forget(reach);
        return;
    }
    out.push_back(copyOf(made, region, d.clip));
    known.show(region, made, region, true);
    d.shown = false;
}

// A shape of many rows (a rounded button) over a known part is drawn into a
// texture like a translucent drawing is, so that what is folded over it next
// (its face, its label) covers it and one copy draws it all.
void SdlPainter::foldOpaqueFill(Drawing& d, KnownParts& known, std::vector<Drawing>& out) {
    std::vector<PixelRect> seen;
    for (const PixelRect& r : d.fills)
        if (const PixelRect s = clipped(r, d.clip); !s.empty()) seen.push_back(s);
    const PixelRect box = boundsOf(seen);
    const KnownPart* under = seen.size() > 1 ? known.holding(box) : nullptr;
    if (under) {
        const PixelRect region = regionOver(*under, box);
        Drawing shape;
        shape.fills = seen;
        shape.color = d.color;
        if (SDL_Texture* made = drawnOnto(shape, region, {under->colour, under->texture, under->at})) {
            out.push_back(copyOf(made, region, d.clip));
            known.show(region, made, region, true);
            d.shown = false;
            return;
        }
    }
    for (const PixelRect& r : seen) known.paint(r, d.color);
}

void SdlPainter::foldFill(Drawing& d, KnownParts& known, std::vector<Drawing>& out) {
    // The pieces of the fill over each known part, by its index in `known`.
    std::map<size_t, std::vector<PixelRect>> over;
    std::vector<PixelRect> unknown;
    for (const PixelRect& r : d.fills) {
        const PixelRect seen = clipped(r, d.clip);
        std::vector<PixelRect> seenParts;
        for (size_t k = 0; k < known.parts.size(); ++k) {
            const PixelRect both = intersection(seen, known.parts[k].part);
            if (both.empty()) continue;
            over[k].push_back(both);
            seenParts.push_back(both);
        }
        uncoveredParts(seen, seenParts, unknown);
    }
    std::vector<std::pair<PixelRect, Rgba>> folded;
    std::vector<Drawing> copies;
    for (auto& [k, pieces] : over) {
        const KnownPart& part = known.parts[k];
        const bool large = std::all_of(pieces.begin(), pieces.end(), worthKnowing);
        // Only the software renderer's blend is known to be the one worked out here.
        const bool plain = software_ && !part.texture && large;
        const std::optional<Rgba> made = plain ? blendedOnto(part.colour, d.color) : std::nullopt;
        if (made) {
            for (const PixelRect& p : pieces) folded.push_back({p, *made});
            continue;
        }
        const PixelRect region = regionOver(part, boundsOf(pieces));
        Drawing overPart;
        overPart.fills = pieces;
        overPart.color = d.color;
        SDL_Texture* tex = drawnOnto(overPart, region, {part.colour, part.texture, part.at});
        if (!tex) {
            unknown.insert(unknown.end(), pieces.begin(), pieces.end());
            continue;
        }
        copies.push_back(copyOf(tex, region, d.clip));
    }
    for (const PixelRect& r : unknown) known.forget(r);
    for (const Drawing& copy : copies) known.show(copy.to, copy.texture, copy.to, true);
    for (const auto& [r, colour] : folded) known.paint(r, colour);
    const std::optional<PixelRect> clip = d.clip;
    d.fills = std::move(unknown);
    out.push_back(std::move(d));
    d.shown = false;
    for (const auto& [r, colour] : folded) {
        Drawing opaque;
        opaque.fills = {r};
        opaque.color = colour;
        opaque.clip = clip;
        out.push_back(std::move(opaque));
    }
    for (Drawing& copy : copies) out.push_back(std::move(copy));
}

// From the last drawing back: an opaque fill, or an opaque picture copied
// unturned, hides what was drawn under it before. Earlier fills keep only the
// parts nothing later covers, and earlier copies hidden whole are left out;
// every pixel that shows still gets exactly the drawings it got before.
void SdlPainter::leaveOutCovered(std::vector<Drawing>& batch) {
    std::vector<PixelRect> covers;
    std::vector<PixelRect> shown;
    for (size_t i = batch.size(); i-- > 0;) {
        Drawing& d = batch[i];
        if (d.texture) {
            const bool unturned = d.degrees == 0 && d.flip == 0;
            const PixelRect seen = clipped(d.to, d.clip);
            if (unturned) {
                shown.clear();
                uncoveredParts(seen, covers, shown);
                d.shown = !shown.empty();
            }
            if (d.shown && unturned && !d.blended) addCover(covers, seen);
            continue;
        }
        shown.clear();
        for (const PixelRect& r : d.fills) uncoveredParts(clipped(r, d.clip), covers, shown);
        if (d.color.a == 255)
            for (const PixelRect& r : d.fills) addCover(covers, clipped(r, d.clip));
        d.fills = shown;
    }
}

SDL_Texture* SdlPainter::textureOf(const PicturePtr& picture) {
    auto it = pictures_.find(picture.get());
    if (it != pictures_.end()) {
        // A freed picture's address may have been reused by a new one.
        if (!it->second.owner.expired() && it->second.owner.lock() == picture) return it->second.texture;
        destroyTexture(it->second.texture);
        pictures_.erase(it);
    }
    std::unique_ptr<PictureShape> shape;
    SDL_Texture* tex = makeTexture(*picture, shape);
    if (tex) pictures_[picture.get()] = {picture, tex, std::move(shape)};
    return tex;
}

SDL_Texture* SdlPainter::makeTexture(const Picture& picture, std::unique_ptr<PictureShape>& shape) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return nullptr;
    return textureOfPixels(stretchedPixels(picture, w, h), w, h, shape);
}

SDL_Texture* SdlPainter::textureOfPixels(const std::vector<uint32_t>& argb, int w, int h,
                                         std::unique_ptr<PictureShape>& shape) {
    // ARGB8888 is the format SDL's own blitters are fastest at.
    SDL_Texture* tex = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
    // Only a software renderer draws a picture in parts (see draw()).
    shape = std::make_unique<PictureShape>(software_ ? shapeOf(argb.data(), w, h) : opacityOf(argb.data(), w, h));
    SDL_SetTextureUserData(tex, shape.get());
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
        destroyTexture(it->second.texture);
        scaled_.erase(it);
    }
    std::unique_ptr<PictureShape> shape;
    SDL_Texture* tex = textureOfPixels(stretchedPixels(*picture, w, h), w, h, shape);
    if (tex) scaled_[key] = {picture, tex, frame_, std::move(shape)};
    return tex;
}

void SdlPainter::drawPicture(const PicturePtr& picture, Rect dest, Rgba tint, float degrees, bool flipX,
                             bool flipY) {
    if (!picture || tint.a == 0) return;
    int x0 = int(std::lround(dest.x * fit_.scale + fit_.offsetX));
    int y0 = int(std::lround(dest.y * fit_.scale + fit_.offsetY));
    int x1 = int(std::lround((dest.x + dest.w) * fit_.scale + fit_.offsetX));
    int y1 = int(std::lround((dest.y + dest.h) * fit_.scale + fit_.offsetY));
    PixelRect out = pixelRect(x0, y0, x1, y1);
    if (out.empty()) return;
    bool stretched = out.w != picture->width() || out.h != picture->height();
    SDL_Texture* tex = software_ && stretched && degrees == 0 ? scaledTextureOf(picture, out.w, out.h) : textureOf(picture);
    if (!tex) return;
    Drawing d;
    d.texture = tex;
    d.to = out;
    d.degrees = degrees;
    d.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    d.color = tint;
    // An opaque picture is copied, not blended (the same pixels, far cheaper),
    // unless its tint makes it see-through.
    const PictureShape* shape = shapeOfTexture(tex);
    d.blended = !(shape && shape->opaque && tint.a == 255);
    submit(std::move(d));
}

int SdlPainter::pixelSize(float canvasSize) const { return std::max(1, int(std::lround(canvasSize * fit_.scale))); }

const SdlPainter::TextTexture* SdlPainter::textTexture(const std::string& text, int pixels, bool bold) {
    std::string key = textKey(text, pixels, bold);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.forText(text, pixels, bold);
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
    Drawing d;
    d.texture = t->texture;
    d.to = {int(std::lround(origin.x * fit_.scale + fit_.offsetX)), int(std::lround(origin.y * fit_.scale + fit_.offsetY)),
            t->w, t->h};
    d.color = color;
    submit(std::move(d));
}

float SdlPainter::measureText(const std::string& text, float size, bool bold) {
    if (text.empty()) return 0;
    int pixels = pixelSize(size);
    std::string key = textKey(text, pixels, bold);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    float width = 0;
    int w = 0, h = 0;
    if (TTF_Font* font = fonts_.forText(text, pixels, bold); font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0)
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
