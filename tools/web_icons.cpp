// Draws the icons of the game's web page: a case and a monitor from the
// catalogue's own pixel art, at a whole-pixel scale so they stay crisp, on
// the game's canvas colour. The web build runs it in node:
//
//   node beigebox_icons.js FOLDER
//
// writes icon-192.png, icon-512.png and icon-maskable-512.png into FOLDER
// (a maskable icon keeps its drawing inside the middle 80%, which every
// launcher's mask leaves whole).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "pcmodel/catalogue_art.h"
#include "pcmodel/database.h"
#include "platform/picture.h"
#include "platform/png.h"
#include "platform/render/control_look.h"

namespace {

struct Drawing {
    eng::PicturePtr picture;
    int width, height;  // art pixels
};

Drawing drawingOf(const bb::Art& art) { return {bb::paintArt(art), art.width, art.height}; }

// One art pixel of `from` as a square of `scale` pixels at (x, y) of `onto`.
void drawScaled(const Drawing& from, int scale, int left, int top, eng::Picture& onto) {
    for (int y = 0; y < from.height; ++y) {
        for (int x = 0; x < from.width; ++x) {
            const eng::Rgba c = from.picture->at(x * bb::kArtPixel, y * bb::kArtPixel);
            if (c.a > 0) onto.fillRect(left + x * scale, top + y * scale, scale, scale, c);
        }
    }
}

// The monitor standing on the case, as on a desk of the time, as large as
// whole pixels allow within `share` of the icon's side.
eng::Picture icon(int side, float share, const Drawing& pcCase, const Drawing& monitor) {
    eng::Picture picture(side, side, eng::look::palette::canvas);
    const int width = std::max(pcCase.width, monitor.width);
    const int height = pcCase.height + monitor.height;
    const int scale = std::max(1, int(side * share) / std::max(width, height));
    const int top = (side - height * scale) / 2;
    drawScaled(monitor, scale, (side - monitor.width * scale) / 2, top, picture);
    drawScaled(pcCase, scale, (side - pcCase.width * scale) / 2, top + monitor.height * scale, picture);
    return picture;
}

bool writePng(const std::string& path, const eng::Picture& picture) {
    const std::vector<uint8_t> bytes = eng::encodePng(picture);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return !bytes.empty() && bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: beigebox_icons FOLDER\n";
        return 2;
    }
    std::string error;
    const std::unique_ptr<bb::Database> db = bb::loadCatalogue(bb::embeddedCatalogueJson(), "catalogue.json", error);
    if (!db || db->PcCases.empty() || db->PcMonitors.empty()) {
        std::cerr << "beigebox_icons: no case and monitor to draw: " << error << "\n";
        return 1;
    }
    const Drawing pcCase = drawingOf(db->PcCases.front().art);
    const Drawing monitor = drawingOf(db->PcMonitors.front().art);
    const std::string folder = argv[1];
    const bool written = writePng(folder + "/icon-192.png", icon(192, 0.86f, pcCase, monitor)) &&
                         writePng(folder + "/icon-512.png", icon(512, 0.86f, pcCase, monitor)) &&
                         writePng(folder + "/icon-maskable-512.png", icon(512, 0.6f, pcCase, monitor));
    if (!written) {
        std::cerr << "beigebox_icons: cannot write the icons into " << folder << "\n";
        return 1;
    }
    return 0;
}
