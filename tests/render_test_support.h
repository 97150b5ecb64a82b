#pragma once
// A painter that writes down what it is asked to draw, with simple metrics
// (every character is half the size wide, a line is the size high), so tests
// can check the drawing walk and the text layout without pixels.

#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace rendertest {

struct Call {
    enum Kind { Fill, Rounded, Picture, Text, Clip } kind;
    eng::Rect rect{};
    eng::Rgba color{};
    std::string text;
    const eng::Picture* picture = nullptr;
};

class RecordingPainter : public eng::Painter {
public:
    std::vector<Call> calls;

    void clear(eng::Rgba c) override { calls.push_back({Call::Fill, {}, c, "clear"}); }
    void fillRect(eng::Rect r, eng::Rgba c) override { calls.push_back({Call::Fill, r, c, {}}); }
    void fillRoundedRect(eng::Rect r, float, eng::Rgba c) override { calls.push_back({Call::Rounded, r, c, {}}); }
    void drawPicture(const eng::PicturePtr& p, eng::Rect dest, eng::Rgba tint, float, bool, bool) override {
        calls.push_back({Call::Picture, dest, tint, {}, p.get()});
    }
    void drawTextLine(const std::string& text, eng::Vec2 origin, float size, bool, eng::Rgba c) override {
        calls.push_back({Call::Text, {origin.x, origin.y, measureText(text, size, false), size}, c, text});
    }
    float measureText(const std::string& text, float size, bool) override {
        return size * 0.5f * float(eng::utf8Characters(text).size());
    }
    float lineHeight(float size, bool) override { return size; }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == Call::Text) out.push_back(c.text);
        return out;
    }
    // Index of the first call of `kind` with this colour, or -1.
    int indexOf(Call::Kind kind, eng::Rgba color) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == kind && calls[i].color == color) return int(i);
        return -1;
    }

protected:
    void applyClip(const std::optional<eng::Rect>&) override {}
};

}  // namespace rendertest
