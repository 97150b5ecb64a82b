#include "platform/render/compositor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr uint64_t kDrawnKeepFrames = 120;
// Only drawings this large hide what lies under them: looking for smaller
// ones (a rounded corner's rows) would cost more than the blending they save.
constexpr int kSmallestCover = 64 * 64;
constexpr int kThinnestCover = 8;
constexpr size_t kMostCovers = 32;
// A texture covered in part is copied only where it shows when each piece
// that takes (each costs a call) leaves out at least this many pixels.
constexpr int64_t kPixelsSavedPerPart = 64 * 64;
// What a folded label or button needs known under it is smaller, and what a
// bar's labels leave of it is many pieces.
constexpr int kSmallestKnownPart = 32 * 32;
constexpr int kThinnestKnownPart = 4;
constexpr size_t kMostKnownParts = 64;
// A texture drawn over one made before takes all of it only when that is at
// most this many times larger than what is drawn.
constexpr int64_t kLargestRegionOverDrawn = 2;
constexpr int64_t kSmallRegion = 256 * 256;
// In pixels of four bytes: where a software renderer's fastest rows start, and
// what they are a multiple of.
constexpr int kRowStart = 4;
constexpr int kRowLength = 16;
// A drawing over the seam of a few known parts (a label over a bar and its
// shadow) is folded over all of them; over more it is drawn as it is.
constexpr size_t kMostPartsUnder = 6;

uint32_t packed(Rgba c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

int64_t areaOf(const PixelRect& r) { return r.empty() ? 0 : int64_t(r.w) * r.h; }

// What is left of `r` around its overlap `i` with something: the bands above
// and below the overlap, then its two sides (some of them empty).
std::array<PixelRect, 4> piecesAround(const PixelRect& r, const PixelRect& i) {
    return {pixelRect(r.x, r.y, r.x + r.w, i.y), pixelRect(r.x, i.y + i.h, r.x + r.w, r.y + r.h),
            pixelRect(r.x, i.y, i.x, i.y + i.h), pixelRect(i.x + i.w, i.y, r.x + r.w, i.y + i.h)};
}

bool sameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    return a.has_value() == b.has_value() && (!a || sameRect(*a, *b));
}

PixelRect boundsOf(const std::vector<PixelRect>& rects) {
    PixelRect box;
    for (const PixelRect& r : rects) box = unite(box, r);
    return box;
}

bool worthKnowing(const PixelRect& r) {
    return r.w * r.h >= kSmallestCover && r.w >= kThinnestCover && r.h >= kThinnestCover;
}

// Whether a known part is large enough to hold a drawing worth folding (a label).
bool worthHolding(const PixelRect& r) {
    return r.w * r.h >= kSmallestKnownPart && r.w >= kThinnestKnownPart && r.h >= kThinnestKnownPart;
}

// Keeps the largest covers when there are too many.
void addCover(std::vector<PixelRect>& covers, const PixelRect& r) {
    if (!worthKnowing(r)) return;
    if (covers.size() < kMostCovers) {
        covers.push_back(r);
        return;
    }
    auto smallest = std::min_element(covers.begin(), covers.end(),
                                     [](const PixelRect& a, const PixelRect& b) { return a.w * a.h < b.w * b.h; });
    if (smallest->w * smallest->h < r.w * r.h) *smallest = r;
}

bool worthCopyingInParts(const PixelRect& seen, const std::vector<PixelRect>& shown) {
    int64_t shownArea = 0;
    for (const PixelRect& r : shown) shownArea += areaOf(r);
    return areaOf(seen) - shownArea >= kPixelsSavedPerPart * int64_t(shown.size());
}

// A software renderer fills and copies a row with stores that pass the cache
// only from a 16-byte boundary on (four pixels), 64 bytes (sixteen pixels) at
// a time, and writes what is left with plain stores that first read the
// lines they touch: a row that starts on four pixels and is a multiple of
// sixteen long is written about twice as fast as one a pixel shorter. An
// opaque part is widened to that where what its drawing shows (`seen`) has
// room: what it takes more lies under a later opaque drawing, or is a pixel
// the drawing shows anyway and comes out the same drawn twice.
void alignRow(PixelRect& part, const PixelRect& seen) {
    const int left = part.x & ~(kRowStart - 1);
    const int width = (part.x + part.w - left + kRowLength - 1) & ~(kRowLength - 1);
    const int seenRight = seen.x + seen.w;
    if (left >= seen.x && left + width <= seenRight) {
        part = {left, part.y, width, part.h};
        return;
    }
    // Against the right edge of what is seen, when that edge is on four pixels.
    const int fromRight = seenRight - ((seenRight - left + kRowLength - 1) & ~(kRowLength - 1));
    if (seenRight % kRowStart == 0 && fromRight >= seen.x && fromRight <= part.x)
        part = {fromRight, part.y, seenRight - fromRight, part.h};
}

// An opaque, untinted 1:1 copy of `texture` onto `to`.
Drawing copyOf(void* texture, const PixelRect& to, const std::optional<PixelRect>& clip) {
    Drawing copy;
    copy.texture = texture;
    copy.textureWidth = to.w;
    copy.textureHeight = to.h;
    copy.to = to;
    copy.color = {255, 255, 255, 255};
    copy.blended = false;
    copy.clip = clip;
    return copy;
}

}  // namespace

// Parts of the output whose pixels are known, none overlapping another: one
// opaque colour, or (when `texture` is set) an opaque texture copied 1:1 with
// its top-left at `at`. Only large ones are worth knowing.
struct KnownPart {
    PixelRect part;
    Rgba colour;
    void* texture = nullptr;
    PixelRect at;
    // The texture was made this frame from what lies under it: what is
    // folded over it next covers all of it, so its copy is left out.
    bool made = false;
    Under under() const { return {colour, texture, at}; }
};

namespace {

// Where drawing `drawn` over `part` into a texture of its own: all of the
// part when that was made this frame and is small (a button) or not much
// larger (a bar over its shadow), so that the part's own copy is hidden whole
// and left out; else just what is drawn, so that the textures stay small.
// Never past the drawing's clip: the texture is drawn without it and copied
// within it, and what it held past the clip would be taken for what the
// output shows there.
PixelRect regionOver(const KnownPart& part, const PixelRect& drawn, const std::optional<PixelRect>& clip) {
    const int64_t partArea = areaOf(part.part), drawnArea = areaOf(drawn);
    const bool takeAll = partArea <= kSmallRegion || partArea <= kLargestRegionOverDrawn * drawnArea;
    return part.made && takeAll ? clipped(part.part, clip) : drawn;
}

// Keeps the largest parts when there are too many: a frame's later drawings
// (a card's labels) lie over what was drawn last, and a full list that
// refused new parts left every label of a busy place blended each frame.
void addPart(std::vector<KnownPart>& parts, const KnownPart& part) {
    if (!worthHolding(part.part)) return;
    if (parts.size() < kMostKnownParts) {
        parts.push_back(part);
        return;
    }
    auto smallest = std::min_element(parts.begin(), parts.end(), [](const KnownPart& a, const KnownPart& b) {
        return areaOf(a.part) < areaOf(b.part);
    });
    if (areaOf(smallest->part) < areaOf(part.part)) *smallest = part;
}

}  // namespace

struct Compositor::Known {
    std::vector<KnownPart> parts;
    std::vector<KnownPart> scratch;

    // What is drawn over `r` makes it no longer known.
    void forget(const PixelRect& r) {
        const bool untouched = std::none_of(parts.begin(), parts.end(),
                                            [&](const KnownPart& k) { return overlap(k.part, r); });
        if (untouched) return;
        scratch.clear();
        for (const KnownPart& known : parts) {
            const PixelRect& part = known.part;
            if (!overlap(part, r)) {
                scratch.push_back(known);
                continue;
            }
            const PixelRect i = intersection(part, r);
            for (const PixelRect& piece : piecesAround(part, i))
                addPart(scratch, {piece, known.colour, known.texture, known.at, known.made});
        }
        parts.swap(scratch);
    }
    void paint(const PixelRect& r, Rgba colour) {
        forget(r);
        addPart(parts, {r, colour, nullptr, {}, false});
    }
    void show(const PixelRect& r, void* texture, const PixelRect& at, bool made = false) {
        forget(r);
        addPart(parts, {r, {}, texture, at, made});
    }
    // The part that holds all of `r`, if one does.
    const KnownPart* holding(const PixelRect& r) const {
        for (const KnownPart& k : parts)
            if (holds(k.part, r)) return &k;
        return nullptr;
    }
    // The few parts that hold all of `r` together, each cut to `r`, into
    // `out`; false when some of `r` is not known or it lies over too many.
    bool partsHolding(const PixelRect& r, std::vector<KnownPart>& out) const {
        out.clear();
        int64_t held = 0;
        for (const KnownPart& k : parts) {
            if (!overlap(k.part, r)) continue;
            if (out.size() == kMostPartsUnder) return false;
            KnownPart piece = k;
            piece.part = intersection(k.part, r);
            held += areaOf(piece.part);
            out.push_back(piece);
        }
        // The parts never overlap, so their areas add up.
        return !out.empty() && held == areaOf(r);
    }
};

bool Drawing::operator==(const Drawing& o) const {
    return texture == o.texture && sameRect(to, o.to) && degrees == o.degrees && flip == o.flip &&
           blended == o.blended && color == o.color && sameClip(clip, o.clip) &&
           std::equal(fills.begin(), fills.end(), o.fills.begin(), o.fills.end(), sameRect);
}

PixelRect Drawing::reach() const {
    PixelRect box = boundsOf(fills);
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

bool Drawing::sampledOneToOne() const {
    return texture && degrees == 0 && flip == 0 && textureWidth == to.w && textureHeight == to.h;
}

Compositor::Compositor(CompositorOutput& output, OutputKind kind) : output_(output), kind_(kind) {}

void Compositor::begin(std::optional<Rgba> clear, PixelRect output) {
    composing_ = true;
    frameDrawings_.clear();
    outputRect_ = output;
    // Only a frame that starts from a clear output can be drawn in part: in
    // the changed area it must build the pixels up from nothing.
    cleared_ = clear.has_value();
    if (!cleared_) {
        lastShown_ = false;
        return;
    }
    Drawing clearing;
    clearing.fills = {output};
    clearing.color = *clear;
    frameDrawings_.push_back(std::move(clearing));
}

void Compositor::add(Drawing d) { frameDrawings_.push_back(std::move(d)); }

PixelRect Compositor::changeSoFar() const {
    if (!kind_.keepsPixels || !lastShown_) return outputRect_;
    return intersection(changedArea(last_, frameDrawings_), outputRect_);
}

ComposedFrame Compositor::finish() {
    composing_ = false;
    composed_ = frameDrawings_;
    PixelRect changed = outputRect_;
    if (kind_.keepsPixels && lastShown_) {
        // Everything outside the changed area is on the output already.
        changed = changeSoFar();
        for (Drawing& d : composed_) {
            d.clip = clipped(changed, d.clip);
            d.shown = !d.clip->empty();
        }
    }
    foldBlends(composed_);
    drawnBefore_.swap(drawnNow_);
    drawnNow_.clear();
    leaveOutCovered(composed_, kind_.alignedRows);
    std::erase_if(composed_, [](const Drawing& d) { return !d.shown || (!d.texture && d.fills.empty()); });
    last_ = std::move(frameDrawings_);
    frameDrawings_.clear();
    lastShown_ = kind_.keepsPixels && cleared_;
    measure();
    return {composed_, changed};
}

void Compositor::measure() {
    work_ = {};
    work_.drawings = int(composed_.size());
    for (const Drawing& d : composed_) {
        if (!d.texture) {
            int64_t area = 0;
            for (const PixelRect& r : d.fills) area += areaOf(clipped(r, d.clip));
            (d.color.a == 255 ? work_.filled : work_.blended) += area;
            continue;
        }
        int64_t area = d.parts.empty() ? areaOf(d.reach()) : 0;
        for (const PixelRect& r : d.parts) area += areaOf(r);
        (d.blended ? work_.blended : work_.copied) += area;
    }
}

void Compositor::textureGone(void* texture) {
    std::vector<void*> gone{texture};
    bool first = true;
    while (!gone.empty()) {
        void* t = gone.back();
        gone.pop_back();
        if (std::any_of(last_.begin(), last_.end(), [t](const Drawing& d) { return d.texture == t; }))
            lastShown_ = false;
        // The first is the output's own; the rest were made here.
        if (!first) output_.destroyDrawn(t);
        first = false;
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

void Compositor::forget(void* drawnTexture) {
    auto it = std::find_if(drawn_.begin(), drawn_.end(),
                           [drawnTexture](const auto& e) { return e.second.texture == drawnTexture; });
    // Already gone with a texture it was made from.
    if (it == drawn_.end()) return;
    drawnArea_ -= it->second.area;
    drawn_.erase(it);
    textureGone(drawnTexture);
    output_.destroyDrawn(drawnTexture);
}

void Compositor::forgetDrawn() {
    for (auto& [key, entry] : drawn_) output_.destroyDrawn(entry.texture);
    drawn_.clear();
    drawnArea_ = 0;
}

void Compositor::endFrame(int64_t outputArea) {
    ++frame_;
    std::vector<void*> aged;
    for (auto& [key, entry] : drawn_)
        if (entry.lastUsed + kDrawnKeepFrames < frame_) aged.push_back(entry.texture);
    for (void* t : aged) forget(t);
    keepDrawnWithinBudget(outputArea);
}

// A window redraws only when its picture changes, so the frames that would
// age out the textures of a place the player left can be far apart: what is
// kept is held to about one and a half screens, the least recently used
// going first, and never what the frame just drawn used.
void Compositor::keepDrawnWithinBudget(int64_t outputArea) {
    const int64_t budget = outputArea * 3 / 2;
    if (drawnArea_ <= budget) return;
    std::vector<std::pair<uint64_t, void*>> unused;
    for (const auto& [key, entry] : drawn_)
        if (entry.lastUsed + 1 < frame_) unused.emplace_back(entry.lastUsed, entry.texture);
    std::sort(unused.begin(), unused.end());
    for (const auto& [lastUsed, texture] : unused) {
        if (drawnArea_ <= budget) break;
        forget(texture);
    }
}

// A GPU's renderer pays for each texture it draws into: its output switched
// there and back, each time a flush of what it was given, and for each new
// kind of drawing there a compile of it for the GPU (with software OpenGL,
// milliseconds each). For a drawing shown once (the first frame of a place, a
// label that changes every frame) that costs more than drawing it as it
// is, so such a texture is made only for a drawing the frame before had as
// well. A software renderer's textures are plain memory: made at once.
bool Compositor::worthDrawingOnce(const DrawnKey& key) {
    if (kind_.cheapTextures) return true;
    if (drawnBefore_.count(key)) return true;
    drawnNow_.insert(key);
    return false;
}

void* Compositor::drawnOnto(const Drawing& d, const PixelRect& region, const Under& under) {
    auto address = [](const void* p) { return int64_t(reinterpret_cast<uintptr_t>(p)); };
    DrawnKey key = {address(d.texture),     packed(d.color),
                    d.to.x - region.x,      d.to.y - region.y,
                    d.to.w,                 d.to.h,
                    region.w,               region.h,
                    address(under.picture), under.picture ? under.at.x - region.x : packed(under.colour),
                    under.at.y - region.y,  under.at.w,
                    under.at.h};
    for (const PixelRect& f : d.fills) key.insert(key.end(), {f.x - region.x, f.y - region.y, f.w, f.h});
    key.push_back(d.blended);
    if (d.clip) key.insert(key.end(), {d.clip->x - region.x, d.clip->y - region.y, d.clip->w, d.clip->h});
    for (const PixelRect& p : d.parts) key.insert(key.end(), {p.x - region.x, p.y - region.y, p.w, p.h});
    if (auto it = drawn_.find(key); it != drawn_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (!worthDrawingOnce(key)) return nullptr;
    void* made = output_.drawnOnto(d, region, under);
    if (!made) return nullptr;
    const int64_t area = areaOf(region);
    drawn_[key] = {made, {d.texture, under.picture}, frame_, area};
    drawnArea_ += area;
    return made;
}

// What lies under `region`: the one known part that holds it (`under`), or
// else the few that do together. On an output of aligned rows it is widened
// first to rows it writes fastest (see alignRow), where the same is known
// under all of it: its copy, like other opaque ones, writes whole lines of
// memory. It may reach past the drawing's clip, as the output draws the
// drawing into it within its clip.
std::optional<Under> Compositor::groundUnder(PixelRect& region, const KnownPart* under, const Known& known) {
    const int left = region.x & ~(kRowStart - 1);
    const PixelRect wide{left, region.y, (region.x + region.w - left + kRowLength - 1) & ~(kRowLength - 1), region.h};
    const bool widen = kind_.alignedRows && !sameRect(wide, region);
    if (under) {
        if (widen && holds(under->part, wide)) region = wide;
        return under->under();
    }
    if (widen)
        if (std::optional<Under> ground = groundOf(wide, known)) {
            region = wide;
            return ground;
        }
    return groundOf(region, known);
}

// What lies under `region` where it spans a few known parts, as one texture
// drawn once: what the first part shows under all of it, and each other
// colour filled and each other picture copied over it only where it shows.
// Nothing when some of the region is not known, or it is large (a card's
// face): copied in the pieces that show, a large texture costs more than
// its fills.
std::optional<Under> Compositor::groundOf(const PixelRect& region, const Known& known) {
    std::vector<KnownPart> pieces;
    if (areaOf(region) > kSmallRegion || !known.partsHolding(region, pieces)) return std::nullopt;
    auto sameShown = [](const KnownPart& a, const KnownPart& b) {
        return a.texture ? a.texture == b.texture && sameRect(a.at, b.at) : !b.texture && a.colour == b.colour;
    };
    Under ground = pieces.front().under();
    std::vector<bool> laid(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        laid[i] = laid[i] || sameShown(pieces[i], pieces.front());
        if (laid[i]) continue;
        std::vector<PixelRect> where;
        for (size_t j = i; j < pieces.size(); ++j) {
            if (laid[j] || !sameShown(pieces[j], pieces[i])) continue;
            where.push_back(pieces[j].part);
            laid[j] = true;
        }
        Drawing layer;
        if (pieces[i].texture) {
            layer = copyOf(pieces[i].texture, pieces[i].at, std::nullopt);
            layer.parts = where;
        } else {
            layer.fills = where;
            layer.color = pieces[i].colour;
        }
        void* made = drawnOnto(layer, region, ground);
        if (!made) return std::nullopt;
        ground = {{}, made, region};
    }
    return ground;
}

// From the first drawing on: a translucent drawing over a part of the output
// whose pixels are known gives known pixels there. A fill's large pieces over
// one colour become opaque fills of the colour the output's own blend gives;
// the rest over a known part, and a texture held by one, is drawn once into a
// texture that this and later frames copy, and that part is known in turn.
// Either may then hide what lies under it. A GPU's renderer gains as much:
// one copy instead of a draw call per drawing.
void Compositor::foldBlends(std::vector<Drawing>& frame) {
    Known known;
    std::vector<Drawing> out;
    out.reserve(frame.size());
    for (Drawing& d : frame) {
        if (!d.shown) continue;
        if (d.texture)
            foldTexture(d, known, out);
        else if (d.color.a == 255)
            foldOpaqueFill(d, known, out);
        else
            foldFill(d, known, out);
        if (d.shown) out.push_back(std::move(d));
    }
    frame.swap(out);
}

// Only a texture copied 1:1 is blended once or known to lie under what comes
// next: a GPU samples a stretched picture at pixel centres that can fall on
// the very edge between two of its pixels (every centre does when it is
// halved), and drawn at another place of another output it may take the
// other one.
void Compositor::foldTexture(Drawing& d, Known& known, std::vector<Drawing>& out) {
    const PixelRect reach = d.reach();
    if (!d.sampledOneToOne()) {
        known.forget(reach);
        return;
    }
    if (!d.blended && d.color == Rgba{255, 255, 255, 255}) {
        known.show(reach, d.texture, d.to);
        return;
    }
    const KnownPart* under = d.blended ? known.holding(reach) : nullptr;
    PixelRect region = under ? regionOver(*under, reach, d.clip) : reach;
    const std::optional<Under> ground = d.blended ? groundUnder(region, under, known) : std::nullopt;
    void* made = ground ? drawnOnto(d, region, *ground) : nullptr;
    if (!made) {
        known.forget(reach);
        return;
    }
    // Drawn within its clip, the texture shows what the output does all over the region.
    out.push_back(copyOf(made, region, std::nullopt));
    known.show(region, made, region, true);
    d.shown = false;
}

// A shape of many rows (a rounded button) over a known part is drawn into a
// texture like a translucent drawing is, so that what is folded over it next
// (its face, its label) covers it and one copy draws it all.
void Compositor::foldOpaqueFill(Drawing& d, Known& known, std::vector<Drawing>& out) {
    std::vector<PixelRect> seen;
    for (const PixelRect& r : d.fills)
        if (const PixelRect s = clipped(r, d.clip); !s.empty()) seen.push_back(s);
    const PixelRect box = boundsOf(seen);
    const KnownPart* under = seen.size() > 1 ? known.holding(box) : nullptr;
    PixelRect region = under ? regionOver(*under, box, d.clip) : box;
    const std::optional<Under> ground = seen.size() > 1 ? groundUnder(region, under, known) : std::nullopt;
    if (ground) {
        Drawing shape;
        shape.fills = seen;
        shape.color = d.color;
        if (void* made = drawnOnto(shape, region, *ground)) {
            // Its fills are cut to its clip already: the texture shows what the output does.
            out.push_back(copyOf(made, region, std::nullopt));
            known.show(region, made, region, true);
            d.shown = false;
            return;
        }
    }
    // Its rows are too thin to be worth knowing: the whole of it is no longer
    // known but for its body, split once rather than by every row.
    known.forget(box);
    for (const PixelRect& r : seen)
        if (worthHolding(r)) known.paint(r, d.color);
}

void Compositor::foldFill(Drawing& d, Known& known, std::vector<Drawing>& out) {
    // The pieces of the fill over each known part, by its index in `known`.
    std::map<size_t, std::vector<PixelRect>> over;
    std::vector<PixelRect> unknown;
    // Only the parts under the fill as a whole can be under one of its rows.
    const PixelRect box = clipped(boundsOf(d.fills), d.clip);
    std::vector<size_t> under;
    for (size_t k = 0; k < known.parts.size(); ++k)
        if (overlap(box, known.parts[k].part)) under.push_back(k);
    std::vector<PixelRect> seenParts;
    for (const PixelRect& r : d.fills) {
        const PixelRect seen = clipped(r, d.clip);
        seenParts.clear();
        for (size_t k : under) {
            if (!overlap(seen, known.parts[k].part)) continue;
            const PixelRect both = intersection(seen, known.parts[k].part);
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
        const std::optional<Rgba> made =
            !part.texture && large ? output_.blendedOnto(part.colour, d.color) : std::nullopt;
        if (made) {
            for (const PixelRect& p : pieces) folded.push_back({p, *made});
            continue;
        }
        const PixelRect region = regionOver(part, boundsOf(pieces), d.clip);
        Drawing overPart;
        overPart.fills = pieces;
        overPart.color = d.color;
        void* tex = drawnOnto(overPart, region, part.under());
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

// Earlier fills keep only the parts nothing later covers, and earlier copies
// hidden whole are left out; every pixel that shows still gets exactly the
// drawings it got before.
void Compositor::leaveOutCovered(std::vector<Drawing>& frame, bool alignRows) {
    std::vector<PixelRect> covers;
    std::vector<PixelRect> shown;
    for (size_t i = frame.size(); i-- > 0;) {
        Drawing& d = frame[i];
        if (d.texture) {
            const bool unturned = d.degrees == 0 && d.flip == 0;
            const PixelRect seen = clipped(d.to, d.clip);
            if (unturned) {
                shown.clear();
                uncoveredParts(seen, covers, shown);
                d.shown = !shown.empty();
                if (d.shown && d.sampledOneToOne() && worthCopyingInParts(seen, shown)) {
                    d.parts = shown;
                    if (alignRows && !d.blended)
                        for (PixelRect& part : d.parts) alignRow(part, seen);
                }
            }
            if (d.shown && unturned && !d.blended) addCover(covers, seen);
            continue;
        }
        shown.clear();
        for (const PixelRect& r : d.fills) {
            const PixelRect seen = clipped(r, d.clip);
            const size_t first = shown.size();
            uncoveredParts(seen, covers, shown);
            if (alignRows && d.color.a == 255)
                for (size_t k = first; k < shown.size(); ++k) alignRow(shown[k], seen);
        }
        if (d.color.a == 255)
            for (const PixelRect& r : d.fills) addCover(covers, clipped(r, d.clip));
        d.fills = shown;
    }
}

// Drawings the two frames share at their start and at their end give the
// same pixels wherever none of the others reaches: the rest is what changed.
PixelRect Compositor::changedArea(const std::vector<Drawing>& before, const std::vector<Drawing>& now) {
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

void Compositor::uncoveredParts(PixelRect r, const std::vector<PixelRect>& covers, std::vector<PixelRect>& out) {
    if (r.empty()) return;
    // Most drawings meet no cover at all.
    const bool alone = std::none_of(covers.begin(), covers.end(),
                                    [&](const PixelRect& c) { return overlap(r, c); });
    if (alone) {
        out.push_back(r);
        return;
    }
    std::vector<PixelRect> parts{r};
    std::vector<PixelRect> next;
    for (const PixelRect& c : covers) {
        next.clear();
        for (const PixelRect& p : parts) {
            if (!overlap(p, c)) {
                next.push_back(p);
                continue;
            }
            const PixelRect i = intersection(p, c);
            for (const PixelRect& piece : piecesAround(p, i))
                if (!piece.empty()) next.push_back(piece);
        }
        parts.swap(next);
        if (parts.empty()) return;
    }
    out.insert(out.end(), parts.begin(), parts.end());
}

}  // namespace eng
