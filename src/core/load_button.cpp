#include "core/load_button.h"

#include <algorithm>
#include <optional>

#include "core/mm.h"
#include "persistence/save_names.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/png.h"
#include "records/menu_params.h"

namespace bb {

namespace {

// Screenshots are shown small: a thumbnail keeps the list light on a phone.
constexpr int kThumbnailWidth = 270;
// The game's own screenshots are half its screen. A picture beside a save
// beyond half of a very large screen is no screenshot of this game: it is
// refused from its size on the disk or in its header, never decoded, so a
// folder of huge pictures lists as quickly and lightly as one of the game's.
constexpr size_t kMaxScreenshotBytes = 16 * 1024 * 1024;
constexpr eng::PictureBound kScreenshotBound{4096, 4LL * 1024 * 1024};

// Averages whole blocks of pixels, so the picture shrinks by a whole factor.
// A strip thinner than the factor would shrink to nothing: it has no thumbnail.
std::optional<eng::Picture> thumbnailOf(const eng::Picture& p) {
    const int factor = std::max(1, (p.width() + kThumbnailWidth - 1) / kThumbnailWidth);
    if (factor == 1) return p;
    if (p.height() < factor) return std::nullopt;
    eng::Picture out(p.width() / factor, p.height() / factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    eng::Rgba c = p.at(x * factor + dx, y * factor + dy);
                    r += c.r, g += c.g, b += c.b, a += c.a;
                }
            const unsigned n = unsigned(factor * factor);
            out.set(x, y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), uint8_t(a / n)});
        }
    return out;
}

// The save's screenshot as a thumbnail; nothing when it has none the list can show.
eng::PicturePtr screenshotOf(const std::string& saveName) {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string file = screenshotFileName(saveName);
    if (!folder.exists(file)) return nullptr;
    auto bytes = folder.readBytes(file, kMaxScreenshotBytes);
    std::optional<eng::Picture> picture = bytes ? eng::decodePng(*bytes, kScreenshotBound) : std::nullopt;
    std::optional<eng::Picture> thumbnail = picture ? thumbnailOf(*picture) : std::nullopt;
    if (!thumbnail) return nullptr;
    return std::make_shared<const eng::Picture>(std::move(*thumbnail));
}

}  // namespace

void LoadButton::awake() {
    // The handler belongs to this copy, never to the template it came from.
    if (auto* button = gameObject().getComponent<eng::Button>()) button->addOnClick([this] { LoadWorld(); });
}

void LoadButton::start() {
    if (saveNameText) saveNameText->text = saveName;
}

// A list of a thousand saves decoded every screenshot and held them all (1.5
// GB): an entry decodes its own only while it is on the page on screen, and
// lets it go when the page turns.
void LoadButton::showPicture(bool onPage) {
    eng::RawImage* image = gameObject().childCount() > 0 ? gameObject().child(0)->getComponent<eng::RawImage>() : nullptr;
    if (!image || onPage == pictureShown_) return;
    pictureShown_ = onPage;
    if (!onPage) {
        image->texture = placeholder_;
        placeholder_.reset();
        return;
    }
    placeholder_ = image->texture;
    if (eng::PicturePtr shot = screenshotOf(saveName)) image->texture = std::move(shot);
}

void LoadButton::LoadWorld() {
    MenuParams& p = menuParams();
    p.saveName = saveNameText ? saveNameText->text : saveName;
    p.loadAction = 1;
    mm* menu = mm::mmm;
    if (!menu) return;
    menu->selectedSaveID = saveID;
    menu->updateSaveInfo();
    if (menu->saveOptionsWindow) menu->saveOptionsWindow->setActive(true);
    menu->playSound(0);
}

}  // namespace bb
