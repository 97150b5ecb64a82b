#pragma once
// A fingerprint of what a frame would show, made by walking the scene with a
// painter that only hashes its calls. Two frames with the same fingerprint
// look the same, so the window can stop redrawing (and sleep) while nothing
// changes, at the cost of one cheap walk per frame.

#include <cstdint>

#include "platform/render/painter.h"
#include "platform/render/scene_drawer.h"

namespace eng {

class SignaturePainter : public Painter {
public:
    // Fingerprint of drawScene(scene, camera, *this, options); keeps its
    // layout cache between calls, so reuse one painter.
    uint64_t signature(const Scene& scene, const Camera& camera, const DrawOptions& options = {});

    void clear(Rgba color) override;
    void fillRect(Rect r, Rgba color) override;
    void fillRoundedRect(Rect r, float radius, Rgba color) override;
    void drawPicture(const PicturePtr& picture, Rect dest, Rgba tint, float degrees, bool flipX,
                     bool flipY) override;
    void drawTextLine(const std::string& text, Vec2 origin, float size, bool bold, Rgba color) override;
    float measureText(const std::string& text, float size, bool bold) override;
    float lineHeight(float size, bool bold) override;

protected:
    void applyClip(const std::optional<Rect>& clip) override;

private:
    void mix(const void* data, size_t size);
    template <class T>
    void mixValue(const T& v) {
        mix(&v, sizeof v);
    }
    uint64_t hash_ = 0;
};

}  // namespace eng
