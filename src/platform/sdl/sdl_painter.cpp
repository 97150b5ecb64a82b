#include "platform/sdl/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/draw_batches.h"
#include "platform/ui.h"

namespace eng {

static_assert(kPixelFormat == SDL_PIXELFORMAT_ARGB8888);
static_assert(kFlipX == SDL_FLIP_HORIZONTAL && kFlipY == SDL_FLIP_VERTICAL);

namespace {

constexpr size_t kTextCacheSoftLimit = 600;
constexpr uint64_t kTextKeepFrames = 180;
constexpr size_t kWidthCacheLimit = 16384;
constexpr uint64_t kScaledKeepFrames = 120;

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

// Each texture pixel lands on one output pixel, untinted in alpha.
bool drawnOneToOne(const Drawing& d) { return d.sampledOneToOne() && d.color.a == 255; }

// Without a font the layout still needs widths: DejaVu's average advance.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.17f;

SDL_Texture* sdlTexture(const Drawing& d) { return static_cast<SDL_Texture*>(d.texture); }

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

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

namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A software renderer's output is plain memory that keeps its pixels, and so
// are its textures. A GPU's frames are drawn into a layer that keeps them,
// unless its output keeps them itself.
OutputKind kindOf(bool software, bool layered, bool keptOutput) {
    return {software || layered || keptOutput, software, software};
}

bool drawsThroughALayer(SDL_Renderer* renderer, bool software, bool keptOutput) {
    return !software && !keptOutput && SDL_RenderTargetSupported(renderer);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Fonts& fonts, bool keptOutput)
    : renderer_(renderer),
      fonts_(fonts),
      software_(isSoftware(renderer)),
      layered_(drawsThroughALayer(renderer, software_, keptOutput)),
      compositor_(*this, kindOf(software_, layered_, keptOutput)),
      atlas_(renderer),
      drawnPictures_(renderer, atlas_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
    compositor_.forgetDrawn();
    if (layer_) SDL_DestroyTexture(layer_);
    for (auto& [key, entry] : pictures_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts_) forgetText(entry);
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
    compositor_.outputTouched();
}

// A texture goes with every texture blended once from it.
void SdlPainter::destroyTexture(SDL_Texture* texture) {
    compositor_.textureGone(texture);
    SDL_DestroyTexture(texture);
}

// A fuller font that came in draws the texts the regular one could not, and
// measures them anew; a frame starts with none drawn by the older faces.
void SdlPainter::forgetTextsOfOlderFaces() {
    if (fonts_.generation() == fontsGeneration_) return;
    fontsGeneration_ = fonts_.generation();
    for (auto& [key, entry] : texts_) forgetText(entry);
    texts_.clear();
    widths_.clear();
    forgetLayouts();
}

void SdlPainter::forgetText(const TextTexture& text) {
    compositor_.textureGone(text.texture);
    if (atlas_.holds(text.texture))
        atlas_.remove(text.texture);
    else
        SDL_DestroyTexture(static_cast<SDL_Texture*>(text.texture));
}

void SdlPainter::destroyDrawn(void* texture) {
    if (drawnPictures_.holds(texture))
        drawnPictures_.forget(texture);
    else
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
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
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    compositor_.endFrame(int64_t(w) * h);
    if (texts_.size() > kTextCacheSoftLimit) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastUsed + kTextKeepFrames < frame_) {
                forgetText(it->second);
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
    forgetTextsOfOlderFaces();
    // Whatever a batch holds would be cleared away: it starts again from the clear.
    if (compositor_.composing() && color.a == 255) {
        compositor_.begin(color, outputRect());
        return;
    }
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
    compositor_.outputTouched();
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

PixelRect SdlPainter::toPixels(Rect r) const {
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
    if (!compositor_.composing()) setOutputClip(clip_);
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

PixelRect SdlPainter::outputRect() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, h};
}

void SdlPainter::beginBatch() {
    compositor_.begin(pendingClear_, outputRect());
    pendingClear_.reset();
}

void SdlPainter::endBatch() {
    if (layered_) chooseTarget();
    const ComposedFrame composed = compositor_.finish();
    drawnPictures_.readBack(outputTarget());
    if (software_)
        for (const Drawing& d : composed.drawings) draw(d);
    else
        drawInBatches(composed.drawings);
    if (drawingIntoLayer_) showLayer();
    setOutputClip(clip_);
}

// A GPU's renderer pays for every change of texture, blend or clip from one
// drawing to the next (see draw_batches.h): the frame is drawn in an order
// that keeps drawings of one state together, where that leaves every pixel as it was.
void SdlPainter::drawInBatches(const std::vector<Drawing>& drawings) {
    batched_.assign(drawings.begin(), drawings.end());
    for (Drawing& d : batched_) foldClip(d);
    std::erase_if(batched_, [](const Drawing& d) { return !d.shown; });
    batchedTextures_.clear();
    states_.clear();
    batchStates_.clear();
    // A fill joins the page of the drawing before it.
    SDL_Texture* last = nullptr;
    for (const Drawing& d : batched_) {
        SDL_Texture* texture = d.texture ? sourceOf(d.texture, 0, 0).texture : atlas_.white(last).texture;
        last = texture;
        batchedTextures_.push_back(texture);
        states_.push_back(stateOf(texture, d.texture ? d.blended : d.color.a != 255, d.clip));
    }
    for (size_t i : orderByState(batched_, states_))
        draw(batched_[i], batched_[i].texture ? nullptr : batchedTextures_[i]);
}

uint64_t SdlPainter::stateOf(SDL_Texture* texture, bool blended, const std::optional<PixelRect>& clip) {
    auto same = [&](const BatchState& s) {
        const bool sameClip = s.clip.has_value() == clip.has_value() &&
                              (!s.clip || (s.clip->x == clip->x && s.clip->y == clip->y && s.clip->w == clip->w &&
                                           s.clip->h == clip->h));
        return s.texture == texture && s.blended == blended && sameClip;
    };
    const auto it = std::find_if(batchStates_.begin(), batchStates_.end(), same);
    if (it != batchStates_.end()) return uint64_t(it - batchStates_.begin());
    batchStates_.push_back({texture, blended, clip});
    return batchStates_.size() - 1;
}

void SdlPainter::fillFromWhite(const Drawing& d, SDL_Texture* page) {
    const TextureAtlas::Source white = atlas_.white(page);
    const float size = float(atlas_.pageSize());
    // Every corner samples the middle of the white pixel.
    const SDL_FPoint at{(float(white.rect.x) + 0.5f) / size, (float(white.rect.y) + 0.5f) / size};
    const SDL_Color colour{d.color.r, d.color.g, d.color.b, d.color.a};
    vertices_.clear();
    indices_.clear();
    for (const PixelRect& r : d.fills) {
        const int first = int(vertices_.size());
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        for (const SDL_FPoint corner : {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}})
            vertices_.push_back({corner, colour, at});
        for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
    }
    if (vertices_.empty()) return;
    SDL_SetTextureColorMod(white.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(white.texture, 255);
    SDL_SetTextureBlendMode(white.texture, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, white.texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

// A GPU's output holds nothing after a present, so a frame that changed only
// its countdown's digits would be drawn whole. Such a frame is drawn into a
// layer of the output's size that keeps the frames before: only what changed
// is drawn there, then the layer is copied to the output. A frame that
// changes half of the output or more is drawn whole straight onto it: through
// the layer it would cost that copy of the whole output more, about half as
// much again as the busiest place in the page's software WebGL. The layer
// falls behind then, and the next small change draws it whole again.
void SdlPainter::chooseTarget() {
    const PixelRect output = outputRect();
    const PixelRect changed = compositor_.changeSoFar();
    const bool small = int64_t(changed.w) * changed.h * 2 < int64_t(output.w) * output.h;
    if (!small || !drawIntoLayer(output)) {
        compositor_.outputTouched();
        layerHolds_ = false;
        return;
    }
    if (!layerHolds_) compositor_.outputTouched();
    layerHolds_ = true;
}

bool SdlPainter::drawIntoLayer(const PixelRect& output) {
    if (layer_ && (layerSize_.w != output.w || layerSize_.h != output.h)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) {
        layer_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, output.w, output.h);
        if (!layer_) return false;
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        layerSize_ = output;
        // What the output showed before is not in the new layer.
        compositor_.outputTouched();
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    drawingIntoLayer_ = true;
    forgetOutputClip();
    return true;
}

void SdlPainter::showLayer() {
    SDL_SetRenderTarget(renderer_, nullptr);
    drawingIntoLayer_ = false;
    forgetOutputClip();
    setOutputClip(std::nullopt);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

// The renderer's clip belongs to the target it draws into: after a change of
// target it is set again.
void SdlPainter::forgetOutputClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    outputClip_.reset();
}

void SdlPainter::submit(Drawing d) {
    d.clip = clip_;
    if (compositor_.composing()) {
        compositor_.add(std::move(d));
        return;
    }
    drawPendingClear();
    compositor_.outputTouched();
    draw(d);
}

void SdlPainter::draw(const Drawing& d, SDL_Texture* fillsFrom) {
    setOutputClip(d.clip);
    if (!d.texture && fillsFrom) {
        fillFromWhite(d, fillsFrom);
        return;
    }
    if (!d.texture) {
        if (d.fills.empty()) return;
        std::vector<SDL_Rect> rects(d.fills.size());
        std::transform(d.fills.begin(), d.fills.end(), rects.begin(), toSdl);
        setDrawColor(d.color);
        SDL_RenderFillRects(renderer_, rects.data(), int(rects.size()));
        return;
    }
    const TextureSource source = sourceOf(d.texture, d.textureWidth, d.textureHeight);
    SDL_Texture* texture = source.texture;
    SDL_SetTextureColorMod(texture, d.color.r, d.color.g, d.color.b);
    SDL_SetTextureAlphaMod(texture, d.color.a);
    if (const PictureShape* shape = shapeOfTexture(texture);
        d.blended && shape && shape->split && software_ && drawnOneToOne(d)) {
        drawInParts(d, *shape);
        return;
    }
    SDL_SetTextureBlendMode(texture, d.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!d.parts.empty()) {
        copyShown(d, source, {0, 0, d.to.w, d.to.h});
        return;
    }
    const SDL_Rect to = toSdl(d.to), from = toSdl(source.rect);
    if (d.degrees == 0 && d.flip == 0)
        SDL_RenderCopy(renderer_, texture, &from, &to);
    else
        SDL_RenderCopyEx(renderer_, texture, &from, &to, d.degrees, nullptr, SDL_RendererFlip(d.flip));
}

// Only with the picture's own alpha: a see-through tint makes its solid pixels blend too.
void SdlPainter::drawInParts(const Drawing& d, const PictureShape& shape) {
    const TextureSource source{sdlTexture(d), {0, 0, d.textureWidth, d.textureHeight}};
    auto copyParts = [&](const std::vector<PixelRect>& parts, SDL_BlendMode mode) {
        SDL_SetTextureBlendMode(source.texture, mode);
        for (const PixelRect& part : parts) copyShown(d, source, part);
    };
    copyParts(shape.solid, SDL_BLENDMODE_NONE);
    copyParts(shape.seeThrough, SDL_BLENDMODE_BLEND);
}

// `part` of a texture drawn 1:1, where the drawing shows: in its clip, and
// only on its parts when later drawings cover the rest.
void SdlPainter::copyShown(const Drawing& d, const TextureSource& source, const PixelRect& part) {
    const PixelRect to{d.to.x + part.x, d.to.y + part.y, part.w, part.h};
    auto copy = [&](const PixelRect& onto) {
        if (onto.empty()) return;
        const SDL_Rect from{source.rect.x + onto.x - d.to.x, source.rect.y + onto.y - d.to.y, onto.w, onto.h},
            sdlOnto = toSdl(onto);
        SDL_RenderCopy(renderer_, source.texture, &from, &sdlOnto);
    };
    if (d.parts.empty()) {
        if (!clipped(to, d.clip).empty()) copy(to);
        return;
    }
    for (const PixelRect& shown : d.parts) copy(intersection(to, shown));
}

// Only the software renderer's blend is known to be the one worked out here.
std::optional<Rgba> SdlPainter::blendedOnto(Rgba under, Rgba fill) {
    if (!software_) return std::nullopt;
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

void* SdlPainter::drawnOnto(const Drawing& d, const PixelRect& region, const Under& under) {
    if (!software_) return drawnOntoScratch(d, region, under);
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, region.w, region.h);
    if (!made) return nullptr;
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    if (SDL_SetRenderTarget(renderer_, made) == 0) {
        drawInto({0, 0, region.w, region.h}, d, region, under);
    } else {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    backOnOutput();
    return made;
}

// A picture the scratch target must not draw from itself (what lies under,
// or a picture laid over part of it) is read back first.
void* SdlPainter::drawnOntoScratch(const Drawing& d, const PixelRect& region, const Under& under) {
    if (drawnPictures_.waiting(under.picture) || drawnPictures_.waiting(d.texture))
        drawnPictures_.readBack(outputTarget());
    void* made = drawnPictures_.place(region.w, region.h, outputTarget());
    if (!made) return nullptr;
    const DrawnPictures::Source at = drawnPictures_.scratchOf(made);
    if (SDL_SetRenderTarget(renderer_, at.texture) == 0) {
        const SDL_Rect clip = toSdl(at.rect);
        SDL_RenderSetClipRect(renderer_, &clip);
        drawInto(at.rect, d, region, under);
    } else {
        drawnPictures_.forget(made);
        made = nullptr;
    }
    backOnOutput();
    return made;
}

// The same drawings as on the output, so the same blend of the same pixels:
// what lies under `region` and then `d`, onto `place` of the renderer's target.
void SdlPainter::drawInto(const PixelRect& place, const Drawing& d, const PixelRect& region, const Under& under) {
    const int dx = place.x - region.x, dy = place.y - region.y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (under.picture) {
        const TextureSource picture = sourceOf(under.picture, under.at.w, under.at.h);
        SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture.texture, 255);
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect from = toSdl(picture.rect), at{under.at.x + dx, under.at.y + dy, under.at.w, under.at.h};
        SDL_RenderCopy(renderer_, picture.texture, &from, &at);
    } else {
        SDL_SetRenderDrawColor(renderer_, under.colour.r, under.colour.g, under.colour.b, under.colour.a);
        const SDL_Rect all = toSdl(place);
        SDL_RenderFillRect(renderer_, &all);
    }
    if (d.texture) {
        const TextureSource drawn = sourceOf(d.texture, d.textureWidth, d.textureHeight);
        SDL_SetTextureColorMod(drawn.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(drawn.texture, d.color.a);
        SDL_SetTextureBlendMode(drawn.texture, d.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect from = toSdl(drawn.rect), to{d.to.x + dx, d.to.y + dy, d.to.w, d.to.h};
        // Within its clip, as on the output: the region may reach past it.
        const SDL_Rect inPlace = toSdl(place);
        const SDL_Rect clip = d.clip ? toSdl(intersection(place, {d.clip->x + dx, d.clip->y + dy, d.clip->w, d.clip->h}))
                                     : inPlace;
        SDL_RenderSetClipRect(renderer_, &clip);
        if (d.parts.empty()) SDL_RenderCopy(renderer_, drawn.texture, &from, &to);
        // A picture laid over part of what lies under is copied only where it shows there.
        for (const PixelRect& p : d.parts) {
            const SDL_Rect partFrom{from.x + p.x - d.to.x, from.y + p.y - d.to.y, p.w, p.h},
                partTo{p.x + dx, p.y + dy, p.w, p.h};
            SDL_RenderCopy(renderer_, drawn.texture, &partFrom, &partTo);
        }
        SDL_RenderSetClipRect(renderer_, &inPlace);
    } else {
        std::vector<SDL_Rect> rects;
        for (const PixelRect& f : d.fills) rects.push_back({f.x + dx, f.y + dy, f.w, f.h});
        SDL_SetRenderDrawBlendMode(renderer_, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
        SDL_RenderFillRects(renderer_, rects.data(), int(rects.size()));
    }
}

SDL_Texture* SdlPainter::outputTarget() const { return drawingIntoLayer_ ? layer_ : nullptr; }

// Back on the output (or its layer): its clip and fill mode as this painter last set them.
void SdlPainter::backOnOutput() {
    SDL_SetRenderTarget(renderer_, outputTarget());
    SDL_SetRenderDrawBlendMode(renderer_, opaqueFills_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const std::optional<PixelRect> clip = outputClip_;
    forgetOutputClip();
    setOutputClip(clip);
}

SdlPainter::TextureSource SdlPainter::sourceOf(void* texture, int w, int h) const {
    TextureAtlas::Source source;
    if (drawnPictures_.holds(texture))
        source = drawnPictures_.sourceOf(texture);
    else if (atlas_.holds(texture))
        source = atlas_.sourceOf(texture);
    else
        source = {static_cast<SDL_Texture*>(texture), {0, 0, w, h}};
    return {source.texture, source.rect};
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
    SDL_QueryTexture(tex, nullptr, nullptr, &d.textureWidth, &d.textureHeight);
    d.to = out;
    d.degrees = degrees;
    d.flip = (flipX ? kFlipX : 0) | (flipY ? kFlipY : 0);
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
    entry.texture = textureOfText(surface);
    entry.w = surface->w;
    entry.h = surface->h;
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    return &texts_.emplace(std::move(key), entry).first->second;
}

// On a GPU into the atlas, so that the texts of a frame come from the
// texture its other drawings come from.
void* SdlPainter::textureOfText(SDL_Surface* surface) {
    if (!software_ && surface->format->format == kPixelFormat && surface->pitch % 4 == 0)
        if (void* placed = atlas_.add(static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                                      surface->h))
            return placed;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlPainter::drawTextLine(const std::string& text, Vec2 origin, float size, bool bold, Rgba color) {
    if (text.empty() || color.a == 0) return;
    const TextTexture* t = textTexture(text, pixelSize(size), bold);
    if (!t) return;
    Drawing d;
    d.texture = t->texture;
    d.textureWidth = t->w;
    d.textureHeight = t->h;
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
