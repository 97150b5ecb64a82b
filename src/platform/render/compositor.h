#pragma once
// Turns a frame's drawings into the fewest pixels an output must touch, in
// plain rectangle geometry: what a later opaque drawing covers is left out; a
// translucent drawing over a part known to hold one colour or one opaque
// texture copied 1:1 is blended once into a texture of its own that later
// frames copy (held to a budget of pixels); and on an output that keeps its
// pixels only the area where the frame differs from the last one is drawn
// again. The output (SDL's renderer in the game) only draws what comes out.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/picture.h"
#include "platform/render/picture_shape.h"

namespace eng {

// Mirrorings of a drawn texture, as bits of Drawing::flip.
inline constexpr int kFlipX = 1;
inline constexpr int kFlipY = 2;

// One drawing in output pixels: rectangles filled with a colour, or a texture
// copied (with its colour and alpha modulation in `color`), inside the clip
// of its time. A texture is the output's own, known here only by its address
// and size.
struct Drawing {
    std::vector<PixelRect> fills;
    void* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    PixelRect to;
    double degrees = 0;
    int flip = 0;
    bool blended = true;
    Rgba color;
    std::optional<PixelRect> clip;
    bool shown = true;
    // Set by composing: the only parts of the output a texture copied 1:1
    // still shows on when later drawings cover the rest.
    std::vector<PixelRect> parts;
    // The same drawing: the same texture, colour, place and clip.
    bool operator==(const Drawing& other) const;
    // Every output pixel the drawing can touch, within its clip.
    PixelRect reach() const;
    // Each texture pixel lands on one output pixel: unturned, unmirrored, not stretched.
    bool sampledOneToOne() const;
};

// What a part of the output is known to show: one opaque colour, or (when
// `picture` is set) an opaque texture copied 1:1 with its top-left at `at`.
struct Under {
    Rgba colour;
    void* picture = nullptr;
    PixelRect at;
};

// What a compositor asks of the output it works for.
class CompositorOutput {
public:
    virtual ~CompositorOutput() = default;
    // What the output's own blend of the translucent `fill` makes of the
    // opaque `under`; nothing when that is not known or not opaque.
    virtual std::optional<Rgba> blendedOnto(Rgba under, Rgba fill) = 0;
    // A new texture the size of `region` holding what the output would show
    // there after `d` is drawn over `under`; null when it cannot make one.
    virtual void* drawnOnto(const Drawing& d, const PixelRect& region, const Under& under) = 0;
    // A texture drawnOnto made, no longer used.
    virtual void destroyDrawn(void* texture) = 0;
};

// How an output behaves, as far as the compositor's choices go.
struct OutputKind {
    // Its pixels stay from one frame to the next (a software renderer's), so
    // a frame need only be drawn where it changed.
    bool keepsPixels = false;
    // Making a texture costs it no more than drawing into memory; a GPU's
    // renderer pays a flush and a shader compile, so it makes one only for a
    // drawing the frame before had as well.
    bool cheapTextures = false;
    // It writes an opaque row fastest when it starts on four pixels and is a
    // multiple of sixteen long (SDL's software fills and copies).
    bool alignedRows = false;
};

// What a composed frame asks of the output, in pixels: the measure of its cost.
struct FrameWork {
    int64_t filled = 0;   // opaque fills
    int64_t blended = 0;  // translucent fills and blended texture pixels
    int64_t copied = 0;   // opaque texture pixels
    int drawings = 0;
};

// A frame ready to draw: its drawings in order, and the area of the output
// they change (all of it when the frame is drawn whole).
struct ComposedFrame {
    const std::vector<Drawing>& drawings;
    PixelRect changed;
};

struct KnownPart;

class Compositor {
public:
    Compositor(CompositorOutput& output, OutputKind kind);
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // A frame begins: from an output cleared to `clear` (it can then be
    // drawn in part), or over whatever the output holds.
    void begin(std::optional<Rgba> clear, PixelRect output);
    bool composing() const { return composing_; }
    void add(Drawing d);
    // Where the frame composed so far differs from the last one (all of the
    // output when the last is not on it), before finish() draws it.
    PixelRect changeSoFar() const;
    // The frame's drawings as they are to be drawn; valid until the next begin().
    ComposedFrame finish();
    // Something drew on the output outside a frame: the next is drawn whole.
    void outputTouched() { lastShown_ = false; }
    // A texture of the output is gone: so is every texture drawn once from it.
    // A texture's address may be given to the next one made, which would then
    // look like the old drawing: when the last frame drew it, the next is
    // drawn whole.
    void textureGone(void* texture);
    // Ages the textures drawn once and keeps them within about one and a half
    // outputs of `outputArea` pixels. Call once per frame, after presenting.
    void endFrame(int64_t outputArea);
    // Destroys every texture drawn once (before the output goes).
    void forgetDrawn();
    // Pixels held by textures drawn once.
    int64_t blendedOnceArea() const { return drawnArea_; }
    // What the last finished frame asked of the output.
    const FrameWork& lastWork() const { return work_; }

    // `r` less whatever of it the covers overlap, as rectangles appended to `out`.
    static void uncoveredParts(PixelRect r, const std::vector<PixelRect>& covers, std::vector<PixelRect>& out);
    // Where the output of `now` can differ from that of `before`.
    static PixelRect changedArea(const std::vector<Drawing>& before, const std::vector<Drawing>& now);
    // From the last drawing back: what an opaque drawing hides is left out.
    // With `alignRows` (see OutputKind), an opaque drawing's pieces that
    // show are widened into what is hidden to rows its fastest loops write.
    static void leaveOutCovered(std::vector<Drawing>& frame, bool alignRows = false);

private:
    struct Known;
    void foldBlends(std::vector<Drawing>& frame);
    void foldTexture(Drawing& d, Known& known, std::vector<Drawing>& out);
    void foldFill(Drawing& d, Known& known, std::vector<Drawing>& out);
    void foldOpaqueFill(Drawing& d, Known& known, std::vector<Drawing>& out);
    std::optional<Under> groundUnder(PixelRect& region, const KnownPart* under, const std::optional<PixelRect>& clip,
                                     const Known& known);
    std::optional<Under> groundOf(const PixelRect& region, const Known& known);
    // A texture of `region` after `d` is drawn over `under`, made once and kept.
    void* drawnOnto(const Drawing& d, const PixelRect& region, const Under& under);
    using DrawnKey = std::vector<int64_t>;
    bool worthDrawingOnce(const DrawnKey& key);
    void forget(void* drawnTexture);
    void keepDrawnWithinBudget(int64_t outputArea);
    void measure();

    CompositorOutput& output_;
    OutputKind kind_;
    uint64_t frame_ = 0;
    bool composing_ = false;
    bool cleared_ = false;  // the frame being made began with a clear
    PixelRect outputRect_;
    std::vector<Drawing> frameDrawings_;
    std::vector<Drawing> composed_;
    // The last frame as it is on the output, while nothing else has touched it.
    std::vector<Drawing> last_;
    bool lastShown_ = false;
    FrameWork work_;
    // A drawing over a part of one colour or picture drawn once into a
    // texture of its own; it goes when a texture it was drawn from goes.
    struct DrawnTexture {
        void* texture = nullptr;
        void* from[2] = {nullptr, nullptr};
        uint64_t lastUsed = 0;
        int64_t area = 0;
    };
    // The drawing and what lies under it, relative to the texture's region.
    std::map<DrawnKey, DrawnTexture> drawn_;
    // Drawings an output with dear textures drew as they are, in the last
    // frame and in the one being composed.
    std::set<DrawnKey> drawnBefore_, drawnNow_;
    int64_t drawnArea_ = 0;
};

}  // namespace eng
