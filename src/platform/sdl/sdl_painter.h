#pragma once
// A painter over an SDL_Renderer: a window's, or the software renderer of an
// offscreen surface. The canvas is scaled uniformly and centred on the output
// (letterboxed); text is rendered at the output's own pixel size so it stays
// sharp, and pictures are scaled nearest-neighbour so pixel art stays crisp.
// A frame's drawings are composed by the compositor (render/compositor.h);
// this painter turns them into SDL's and makes the textures it asks for.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/compositor.h"
#include "platform/render/painter.h"
#include "platform/sdl/drawn_pictures.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/texture_atlas.h"
#include "platform/render/picture_shape.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

// The pixel format of textures and offscreen surfaces (SDL_PIXELFORMAT_ARGB8888).
inline constexpr uint32_t kPixelFormat = 0x16362004u;

// Where the canvas lands on an output of the given size, in output pixels.
struct CanvasFit {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    static CanvasFit letterbox(int outputWidth, int outputHeight);
    Vec2 toCanvas(Vec2 outputPoint) const;
};

class SdlPainter : public Painter, private CompositorOutput {
public:
    // `keptOutput`: the renderer's output keeps its pixels from one present
    // to the next (a browser canvas asked to preserve its drawing), so a GPU's
    // frame too is drawn only where it changed, in place, with no layer.
    SdlPainter(SDL_Renderer* renderer, Fonts& fonts, bool keptOutput = false);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void setFit(CanvasFit fit);
    const CanvasFit& fit() const { return fit_; }
    // Drops textures of pictures no longer alive and texts unused for a while.
    // Call once per frame, after presenting.
    void endFrame();
    // Pixels held by textures of translucent drawings blended once.
    int64_t blendedOnceArea() const { return compositor_.blendedOnceArea(); }

    // Held back until the next drawing, so that it can be part of a batch: a
    // clear followed by nothing before a present draws nothing.
    void clear(Rgba color) override;
    void fillRect(Rect r, Rgba color) override;
    void fillRoundedRect(Rect r, float radius, Rgba color) override;
    void drawPicture(const PicturePtr& picture, Rect dest, Rgba tint, float degrees, bool flipX,
                     bool flipY) override;
    void drawTextLine(const std::string& text, Vec2 origin, float size, bool bold, Rgba color) override;
    float measureText(const std::string& text, float size, bool bold) override;
    float lineHeight(float size, bool bold) override;
    // A batch is drawn in order at its end, as the compositor leaves it: a
    // frame blends and copies each pixel about once, and on an output that
    // keeps its pixels (a software renderer's) only the part where this batch
    // differs from the last one is drawn again.
    void beginBatch() override;
    void endBatch() override;
    // What the last batch asked of the output.
    const FrameWork& lastWork() const { return compositor_.lastWork(); }

protected:
    void applyClip(const std::optional<Rect>& clip) override;

private:
    std::optional<Rgba> blendedOnto(Rgba under, Rgba fill) override;
    void* drawnOnto(const Drawing& d, const PixelRect& region, const Under& under) override;
    void destroyDrawn(void* texture) override;

    void submit(Drawing d);
    void draw(const Drawing& d, SDL_Texture* fillsFrom = nullptr);
    // A fill drawn from the atlas page's white pixel, tinted with its colour.
    void fillFromWhite(const Drawing& d, SDL_Texture* page);
    void drawInBatches(const std::vector<Drawing>& drawings);
    // What ends a GPU's batch of drawings: a number the same for drawings
    // of the same texture, blend and clip within one frame.
    uint64_t stateOf(SDL_Texture* texture, bool blended, const std::optional<PixelRect>& clip);
    void drawInParts(const Drawing& d, const PictureShape& shape);
    // A texture and the part of it a drawing's texture is.
    struct TextureSource {
        SDL_Texture* texture = nullptr;
        PixelRect rect;
    };
    TextureSource sourceOf(void* texture, int w, int h) const;
    void copyShown(const Drawing& d, const TextureSource& source, const PixelRect& part);
    void* drawnOntoScratch(const Drawing& d, const PixelRect& region, const Under& under);
    void drawInto(const PixelRect& place, const Drawing& d, const PixelRect& region, const Under& under);
    SDL_Texture* outputTarget() const;
    void backOnOutput();
    void drawPendingClear();
    void destroyTexture(SDL_Texture* texture);
    void setOutputClip(const std::optional<PixelRect>& clip);
    PixelRect toPixels(Rect r) const;
    PixelRect outputRect() const;
    // The layer or the output, for the frame being finished.
    void chooseTarget();
    // Sets the layer (made or made anew at the output's size) as the target; false when it cannot.
    bool drawIntoLayer(const PixelRect& output);
    // Copies the layer to the output, the target again.
    void showLayer();
    void forgetOutputClip();

    struct PictureTexture {
        std::weak_ptr<const Picture> owner;
        SDL_Texture* texture = nullptr;
        std::unique_ptr<PictureShape> shape;  // the texture's user data
    };
    // A software renderer stretches a blended picture pixel by pixel in a slow
    // general loop; stretched once here, later frames copy it 1:1.
    struct ScaledTexture {
        std::weak_ptr<const Picture> owner;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        std::unique_ptr<PictureShape> shape;  // the texture's user data
    };
    struct TextTexture {
        void* texture = nullptr;  // an SDL_Texture, or on a GPU a place in the atlas
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    void forgetTextsOfOlderFaces();
    void forgetText(const TextTexture& text);
    void* textureOfText(SDL_Surface* surface);
    int pixelSize(float canvasSize) const;
    SDL_Texture* textureOf(const PicturePtr& picture);
    SDL_Texture* scaledTextureOf(const PicturePtr& picture, int w, int h);
    // A texture of the picture, with its shape as the texture's user data.
    SDL_Texture* makeTexture(const Picture& picture, std::unique_ptr<PictureShape>& shape);
    SDL_Texture* textureOfPixels(const std::vector<uint32_t>& argb, int w, int h,
                                 std::unique_ptr<PictureShape>& shape);
    const TextTexture* textTexture(const std::string& text, int pixels, bool bold);
    void setDrawColor(Rgba c);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    unsigned fontsGeneration_ = 0;
    CanvasFit fit_;
    uint64_t frame_ = 0;
    bool software_ = false;
    bool layered_ = false;  // a GPU's frames are drawn into layer_
    SDL_Texture* layer_ = nullptr;
    PixelRect layerSize_;
    bool drawingIntoLayer_ = false;
    bool layerHolds_ = false;  // layer_ shows the last frame drawn
    bool opaqueFills_ = false;  // the renderer's draw blend mode is none rather than blend
    Compositor compositor_;
    TextureAtlas atlas_;           // on a GPU, the texts and what the compositor draws once
    DrawnPictures drawnPictures_;
    // A GPU's frame in the order it is drawn, and the states of its drawings.
    struct BatchState {
        SDL_Texture* texture = nullptr;
        bool blended = false;
        std::optional<PixelRect> clip;
    };
    std::vector<Drawing> batched_;
    std::vector<SDL_Texture*> batchedTextures_;  // what each draws from; a fill, the page of its white
    std::vector<uint64_t> states_;
    std::vector<BatchState> batchStates_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<PixelRect> clip_;        // the clip in force, in output pixels
    std::optional<PixelRect> outputClip_;  // the clip the renderer has
    // clear() is drawn as the first drawing of the batch that follows it.
    std::optional<Rgba> pendingClear_;
    // One pixel on which blends are worked out, and what they gave.
    SDL_Surface* blendPixel_ = nullptr;
    SDL_Renderer* blendRenderer_ = nullptr;
    std::map<std::pair<uint32_t, uint32_t>, std::optional<Rgba>> blends_;
    std::unordered_map<const Picture*, PictureTexture> pictures_;
    std::map<std::tuple<const Picture*, int, int>, ScaledTexture> scaled_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<std::string, float> widths_;
};

}  // namespace eng
