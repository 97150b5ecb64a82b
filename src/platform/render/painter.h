#pragma once
// What the scene drawer needs from a drawing surface. Every coordinate is in
// pixels of the 1080 x 2340 reference canvas; a painter maps the canvas onto
// its output (window, offscreen image, or a recorder in tests).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/picture.h"
#include "platform/ui.h"

namespace eng {

struct TextStyle {
    float size = 40;  // canvas pixels from ascent to descent
    Rgba color{255, 255, 255, 255};
    Align align = Align::Left;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
    // Smallest size the text may shrink to so that it stays inside its rectangle.
    float minSize = 28;
};

// A text laid out in a rectangle: its lines, the size it was fitted at, and
// each line's top-left on the canvas.
struct TextLayout {
    struct Line {
        std::string text;
        Vec2 origin;
        float width = 0;
    };
    std::vector<Line> lines;
    float size = 0;
    float lineHeight = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    virtual void clear(Rgba color) = 0;
    virtual void fillRect(Rect r, Rgba color) = 0;
    // A rectangle with corners rounded by `radius` canvas pixels.
    virtual void fillRoundedRect(Rect r, float radius, Rgba color) = 0;
    // The picture stretched over `dest` with nearest-neighbour sampling,
    // multiplied by `tint`, turned by `degrees` (clockwise on the canvas)
    // about the centre of `dest`, mirrored when flipX / flipY.
    virtual void drawPicture(const PicturePtr& picture, Rect dest, Rgba tint, float degrees = 0,
                             bool flipX = false, bool flipY = false) = 0;
    // One line of text with its top-left at `origin`, no wrapping.
    virtual void drawTextLine(const std::string& text, Vec2 origin, float size, bool bold, Rgba color) = 0;
    // Width of one line of text in canvas pixels.
    virtual float measureText(const std::string& text, float size, bool bold) = 0;
    // Height of a line of text (ascent to descent plus gap) in canvas pixels.
    virtual float lineHeight(float size, bool bold) = 0;
    // Restricts drawing to `r` until popClip(); clips nest by intersection.
    void pushClip(Rect r);
    void popClip();
    // What is drawn between these two may be held back and drawn at
    // endBatch(), once it is known what later drawing covers; everything is
    // on the output when endBatch() returns. drawScene brackets a frame so.
    virtual void beginBatch() {}
    virtual void endBatch() {}

    // Text wrapped, shrunk and aligned inside `r`; drawn clipped to `r`.
    void drawText(const std::string& text, Rect r, const TextStyle& style);
    // The layout drawText uses (cached per text, rectangle and style).
    const TextLayout& layout(const std::string& text, Rect r, const TextStyle& style);

protected:
    // The clip now in force, or none; called whenever it changes.
    virtual void applyClip(const std::optional<Rect>& clip) = 0;
    // Cached layouts hold the font metrics of one output scale; a painter
    // whose scale changes forgets them.
    void forgetLayouts() { layouts_.clear(); }

private:
    std::vector<Rect> clips_;
    std::unordered_map<std::string, TextLayout> layouts_;
};

// Wraps, shrinks and aligns `text` inside `r` with the painter's font metrics.
// Lines break at spaces and at '\n'; a word longer than the width is broken
// between characters. When the lines are taller than `r` the size steps down,
// never below style.minSize (nor below the asked size when that is smaller).
TextLayout layoutText(Painter& painter, const std::string& text, Rect r, const TextStyle& style);

// Splits a UTF-8 string into its code points' byte sequences.
std::vector<std::string> utf8Characters(const std::string& text);
// Drops the last code point (for backspace in a text field).
void popUtf8Character(std::string& text);

Rgba toRgba(Color c);
Rect intersect(Rect a, Rect b);

}  // namespace eng
