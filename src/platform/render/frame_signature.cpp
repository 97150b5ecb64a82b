/*
 * Hashes a frame instead of painting it: signature() resets the hash, drawScene then drives this
 * painter, and the drawing and clip calls fold their arguments into hash_. The hash runs on from
 * call to call, so the order of drawing counts as well as its content. Text is laid out with
 * estimated metrics, without a font.
 */
#include "platform/render/frame_signature.h"

namespace eng {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
// Rough metrics are enough: the fingerprint only has to change when the text does.
constexpr float kAdvance = 0.55f;
constexpr float kLineHeight = 1.17f;

}  // namespace

void SignaturePainter::mix(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kFnvPrime;
}

uint64_t SignaturePainter::signature(const Scene& scene, const Camera& camera, const DrawOptions& options) {
    hash_ = kFnvOffset;
    drawScene(scene, camera, *this, options);
    return hash_;
}

void SignaturePainter::clear(Rgba color) {
    // Each kind of call starts with its own letter, so that calls with equal bytes but different
    // meaning do not hash alike.
    mixValue('c');
    mixValue(color);
}

void SignaturePainter::fillRect(Rect r, Rgba color) {
    mixValue('r');
    mixValue(r);
    mixValue(color);
}

void SignaturePainter::fillRoundedRect(Rect r, float radius, Rgba color) {
    mixValue('o');
    mixValue(r);
    mixValue(radius);
    mixValue(color);
}

void SignaturePainter::drawPicture(const PicturePtr& picture, Rect dest, Rgba tint, float degrees, bool flipX,
                                   bool flipY) {
    mixValue('p');
    // The picture counts by its address, not its pixels.
    mixValue(picture.get());
    mixValue(dest);
    mixValue(tint);
    mixValue(degrees);
    mixValue(flipX);
    mixValue(flipY);
}

void SignaturePainter::drawTextLine(const std::string& text, Vec2 origin, float size, bool bold, Rgba color) {
    mixValue('t');
    mix(text.data(), text.size());
    mixValue(origin);
    mixValue(size);
    mixValue(bold);
    mixValue(color);
}

float SignaturePainter::measureText(const std::string& text, float size, bool) {
    // Ten characters at size 40 measure 10 * 40 * 0.55 = 220, whatever the letters or weight.
    return size * kAdvance * float(utf8Characters(text).size());
}

float SignaturePainter::lineHeight(float size, bool) { return size * kLineHeight; }

void SignaturePainter::applyClip(const std::optional<Rect>& clip) {
    mixValue('k');
    if (clip) mixValue(*clip);
}

}  // namespace eng
