/*
 * Paints small pixel-art pictures in code, with no image files. Each public function draws its
 * picture on the first call and keeps it in a static, so later calls cost only a pointer copy and
 * callers share the same unchanging pixels. Within a drawing the order matters, since later shapes
 * paint over earlier ones.
 */
#include "scenes/art/computer_art.h"

#include <memory>

#include "scenes/art/pixel_brush.h"

namespace bb::art {

namespace {

eng::PicturePtr share(Picture p) { return std::make_shared<const Picture>(std::move(p)); }

// A teal desktop of the time, with the system's name in the middle.
Picture drawDesktopWallpaper() {
    Picture p(270, 470);
    bandedGradient(p, 0, 0, 270, 470, {0, 120, 124, 255}, {0, 84, 96, 255}, 8);
    // Alternate rows of dots shift by half a step: the row at y 12 starts at x 6, the one at y 36
    // at x 18.
    for (int y = 12; y < 470; y += 24)
        for (int x = (y / 24 % 2) * 12 + 6; x < 270; x += 24) p.fillRect(x, y, 2, 2, {20, 140, 142, 255});
    const std::string name = "BEIGE OS";
    const int w = pixelTextWidth(name, 4);
    // The dark copy goes first, one pixel right and down, so it shows only as a shadow behind the
    // light text.
    pixelText(p, (270 - w) / 2 + 1, 221, name, {0, 60, 70, 255}, 4);
    pixelText(p, (270 - w) / 2, 220, name, {190, 236, 226, 255}, 4);
    return p;
}

Picture drawParcel() {
    Picture p(30, 24);
    const Rgba card{196, 150, 96, 255}, edge{150, 108, 64, 255}, tape{226, 206, 150, 255};
    p.fillRect(0, 4, 30, 20, card);
    p.fillRect(2, 0, 26, 5, shade(card, 1.1f));  // the lid, seen from above
    outline(p, 0, 4, 30, 20, edge);
    p.fillRect(13, 0, 4, 24, tape);
    // The tape has just covered the box's top edge at y 4; this puts that line back across it.
    p.fillRect(13, 4, 4, 1, edge);
    // An address label.
    p.fillRect(19, 12, 8, 6, {244, 240, 228, 255});
    // Lines of writing at y 13, 15 and 17, within the label's rows 12 to 17.
    for (int y = 13; y < 18; y += 2) p.fillRect(20, y, 6, 1, {120, 120, 130, 255});
    return p;
}

Picture drawDoormat() {
    Picture p(46, 10);
    const Rgba mat{120, 92, 60, 255};
    p.fillRect(0, 0, 46, 10, mat);
    outline(p, 0, 0, 46, 10, shade(mat, 0.7f));
    // Inset by one pixel so that the specks stay off the darker border.
    speckle(p, 1, 1, 44, 8, shade(mat, 1.25f), 0.25f, 71);
    return p;
}

}  // namespace

eng::PicturePtr desktopWallpaperPicture() {
    static const eng::PicturePtr p = share(drawDesktopWallpaper());
    return p;
}
eng::PicturePtr parcelPicture() {
    static const eng::PicturePtr p = share(drawParcel());
    return p;
}
eng::PicturePtr doormatPicture() {
    static const eng::PicturePtr p = share(drawDoormat());
    return p;
}

}  // namespace bb::art
