#include "platform/render/picture_shape.h"

#include <algorithm>

namespace eng {

namespace {

// Narrower solid runs are blended with their neighbours: a part of their own
// would cost more than their blending.
constexpr int kNarrowestSolidRun = 16;
// Narrower clear gaps inside a row are blended over rather than split around.
constexpr int kNarrowestClearGap = 16;
// A part in a split drawing costs about as much as blending this many pixels.
constexpr int64_t kPixelsPerPart = 512;

enum class Kind : uint8_t { Clear, Solid, SeeThrough };

struct Run {
    int x0, x1;
    Kind kind;
};

Kind kindOf(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? Kind::Clear : alpha == 255 ? Kind::Solid : Kind::SeeThrough;
}

void appendRun(std::vector<Run>& runs, int x0, int x1, Kind kind) {
    if (!runs.empty() && runs.back().kind == kind && runs.back().x1 == x0)
        runs.back().x1 = x1;
    else
        runs.push_back({x0, x1, kind});
}

// The row's runs of one kind, with narrow solid runs and narrow inner clear
// gaps turned into see-through ones.
std::vector<Run> runsOfRow(const uint32_t* row, int w) {
    std::vector<Run> exact;
    for (int x = 0; x < w; ++x) appendRun(exact, x, x + 1, kindOf(row[x]));
    std::vector<Run> runs;
    for (size_t i = 0; i < exact.size(); ++i) {
        Run r = exact[i];
        const int width = r.x1 - r.x0;
        const bool inner = i > 0 && i + 1 < exact.size();
        if (r.kind == Kind::Solid && width < kNarrowestSolidRun) r.kind = Kind::SeeThrough;
        if (r.kind == Kind::Clear && inner && width < kNarrowestClearGap) r.kind = Kind::SeeThrough;
        appendRun(runs, r.x0, r.x1, r.kind);
    }
    return runs;
}

struct OpenRect {
    Run run;
    int y0;
};

void close(const OpenRect& o, int y1, PictureShape& shape) {
    const PixelRect r{o.run.x0, o.y0, o.run.x1 - o.run.x0, y1 - o.y0};
    (o.run.kind == Kind::Solid ? shape.solid : shape.seeThrough).push_back(r);
}

int64_t area(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const PixelRect& r : rects) a += int64_t(r.w) * r.h;
    return a;
}

}  // namespace

PictureShape opacityOf(const uint32_t* argb, int w, int h) {
    PictureShape shape;
    if (w <= 0 || h <= 0) return shape;
    shape.opaque = std::all_of(argb, argb + size_t(w) * size_t(h), [](uint32_t p) { return p >> 24 == 255; });
    if (shape.opaque) shape.solid.push_back({0, 0, w, h});
    return shape;
}

PictureShape shapeOf(const uint32_t* argb, int w, int h) {
    PictureShape shape = opacityOf(argb, w, h);
    if (w <= 0 || h <= 0 || shape.opaque) return shape;
    // Runs that continue the same columns and kind on the next row grow one
    // rectangle downwards.
    std::vector<OpenRect> open, next;
    for (int y = 0; y <= h; ++y) {
        std::vector<Run> runs;
        if (y < h)
            for (const Run& r : runsOfRow(argb + size_t(y) * size_t(w), w))
                if (r.kind != Kind::Clear) runs.push_back(r);
        next.clear();
        size_t o = 0;
        for (const Run& r : runs) {
            while (o < open.size() && open[o].run.x0 < r.x0) close(open[o++], y, shape);
            if (o < open.size() && open[o].run.x0 == r.x0 && open[o].run.x1 == r.x1 && open[o].run.kind == r.kind) {
                next.push_back(open[o++]);
                continue;
            }
            next.push_back({r, y});
        }
        while (o < open.size()) close(open[o++], y, shape);
        open.swap(next);
    }
    const int64_t drawnWhole = int64_t(w) * h;
    const int64_t leftOutOfTheBlend = drawnWhole - area(shape.seeThrough);
    const int64_t parts = int64_t(shape.solid.size() + shape.seeThrough.size());
    shape.split = leftOutOfTheBlend >= kPixelsPerPart * parts;
    return shape;
}

}  // namespace eng
