#include "platform/render/draw_batches.h"

#include <algorithm>

namespace eng {

namespace {

// `rects` cut to `clip`, the empty pieces left out.
std::vector<PixelRect> cutTo(const std::vector<PixelRect>& rects, const PixelRect& clip) {
    std::vector<PixelRect> cut;
    cut.reserve(rects.size());
    for (const PixelRect& r : rects)
        if (const PixelRect c = intersection(r, clip); !c.empty()) cut.push_back(c);
    return cut;
}

// Drawings of one state drawn one after another, and every pixel they reach.
struct Run {
    uint64_t state = 0;
    PixelRect bounds;
    std::vector<size_t> members;
};

bool touches(const Run& run, const PixelRect& reach, const std::vector<PixelRect>& reaches) {
    if (!overlap(run.bounds, reach)) return false;
    return std::any_of(run.members.begin(), run.members.end(),
                       [&](size_t m) { return overlap(reaches[m], reach); });
}

}  // namespace

void foldClip(Drawing& d) {
    if (!d.clip) return;
    const PixelRect clip = *d.clip;
    Drawing whole = d;
    whole.clip.reset();
    if (holds(clip, whole.reach())) {
        d.clip.reset();
        return;
    }
    if (!d.texture) {
        d.fills = cutTo(d.fills, clip);
    } else if (d.sampledOneToOne()) {
        d.parts = cutTo(d.parts.empty() ? std::vector<PixelRect>{d.to} : d.parts, clip);
        if (d.parts.empty()) d.shown = false;
    } else {
        return;
    }
    d.clip.reset();
    if (!d.texture && d.fills.empty()) d.shown = false;
}

std::vector<size_t> orderByState(const std::vector<Drawing>& frame, const std::vector<uint64_t>& states) {
    std::vector<PixelRect> reaches;
    reaches.reserve(frame.size());
    for (const Drawing& d : frame) reaches.push_back(d.reach());
    std::vector<Run> runs;
    for (size_t i = 0; i < frame.size(); ++i) {
        const PixelRect& reach = reaches[i];
        // From the last run back to the last one holding a drawing this one
        // overlaps: it may join any run of its state on the way.
        size_t joins = runs.size();
        for (size_t r = runs.size(); r-- > 0;) {
            if (joins == runs.size() && runs[r].state == states[i]) joins = r;
            if (touches(runs[r], reach, reaches)) break;
        }
        if (joins == runs.size()) runs.push_back({states[i], {}, {}});
        Run& run = runs[joins];
        run.bounds = unite(run.bounds, reach);
        run.members.push_back(i);
    }
    std::vector<size_t> order;
    order.reserve(frame.size());
    for (const Run& run : runs) order.insert(order.end(), run.members.begin(), run.members.end());
    return order;
}

}  // namespace eng
