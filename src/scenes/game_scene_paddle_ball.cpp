// The in-game computer's game launcher and its paddle-ball game: the field's
// world objects that carry the physics, the page that draws them, the ball's
// sounds and the held paddle buttons.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "computer/mini_game01_ball.h"
#include "computer/mini_game01_script.h"
#include "core/gm.h"
#include "platform/physics.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene_computer.h"

namespace bb::computer {

namespace {

using kit::palette::dimText;

// ---- the paddle-ball field, in its own units ----
//
// The paddles' heights (-1.7 to 1.7) and the player's speed (2.5 a second)
// are the game's rules; the rest is chosen for a person with a phone. A serve
// of 2 a second on each axis is slower than the player's paddle, so a player
// who reads the ball always gets there, and a crossing takes about three
// seconds. A paddle at its limit reaches the wall, so no ball is out of
// reach. The computer's paddle, closing 6% of the gap each step, trails a
// ball at this speed by about its half height: it returns many balls and
// misses some. Played out on the game's own physics, a player who reads the
// ball wins to 10 in well under two minutes, and one who does not move loses.
constexpr float kFieldScale = 1.4f;  // world units per field unit
constexpr float kFieldPixelsPerUnit = kFieldScale * 100;
constexpr float kServeSpeed = 2.0f;
constexpr float kWallInnerX = 3.3f;
constexpr float kWallInnerY = 2.2f;
constexpr float kWallThickness = 0.2f;
constexpr float kPaddleX = 3.0f;
constexpr eng::Vec2 kPaddleSize{0.2f, 1.0f};
constexpr float kBallSize = 0.2f;
constexpr float kFieldWidth = 2 * (kWallInnerX + kWallThickness);
constexpr float kFieldHeight = 2 * (kWallInnerY + kWallThickness);

constexpr eng::Color kFieldColor = eng::Color::rgb(10, 26, 18);
constexpr eng::Color kFieldInk = eng::Color::rgb(150, 250, 170);
constexpr eng::Color kWallColor = eng::Color::rgb(90, 130, 100);

// ---- the paddle-ball game ----

// Draws the game's world objects on its page: the field's own objects carry
// the physics, their pictures follow them here, one field unit to
// kFieldPixelsPerUnit pixels with the field's centre in the middle.
class FieldView : public eng::Cloneable<FieldView> {
public:
    eng::ObjectRef field;
    struct Piece {
        eng::ObjectRef world;
        eng::ObjectRef picture;
        eng::Vec2 size;  // pixels
    };
    std::vector<Piece> pieces;

    void update(float) override { place(); }
    void place() const {
        const auto* box = gameObject().getComponent<eng::RectTransform>();
        if (!field || !box) return;
        const eng::Vec3 centre = field->worldPosition();
        for (const Piece& p : pieces) {
            if (!p.world || !p.picture) continue;
            const eng::Vec3 at = p.world->worldPosition();
            const float x = (at.x - centre.x) * 100, y = (at.y - centre.y) * 100;
            p.picture->getComponent<eng::RectTransform>()->rect = {
                box->rect.w / 2 + x - p.size.x / 2, box->rect.h / 2 - y - p.size.y / 2, p.size.x, p.size.y};
        }
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(field);
        for (Piece& p : pieces) {
            r.remap(p.world);
            r.remap(p.picture);
        }
    }
};

// The ball's sounds: a bounce off a wall or a paddle, a point, and the win
// of a match. It stands before the ball's own rules on the ball, so that it
// hears each touch as the rules are about to judge it.
class BallSounds : public eng::Cloneable<BallSounds>, public eng::ContactReceiver {
public:
    eng::Ref<gm> game;
    eng::Ref<MiniGame01Ball> ball;
    eng::Ref<MiniGame01Script> match;

    void onContactBegin(eng::Object& other) override {
        if (!game || !ball || !match) return;
        const std::string& name = other.name();
        const bool wall = name == "WallTop" || name == "WallBottom";
        const bool paddle = name == "Player" || name == "AI";
        if ((wall || paddle) && ball->canBounceOff) sounds::play(*game.get(), sounds::kBounce);
        if (name == "WallLeft")
            sounds::play(*game.get(), match->scorePlayer + 1 >= MiniGame01Script::kPointsToWin ? sounds::kWin : sounds::kScore);
        else if (name == "WallRight")
            sounds::play(*game.get(), sounds::kScore);
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(game);
        r.remap(ball);
        r.remap(match);
    }
};

eng::Object* fieldBox(eng::Object* field, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                      eng::BodyType type) {
    eng::Object* o = kit::worldObject(field, name, {centre.x, centre.y, 0});
    o->addComponent<eng::RigidBody>()->bodyType = type;
    auto* box = o->addComponent<eng::BoxCollider>();
    box->size = size;
    // Walls and paddles only report the touch: the ball's velocity changes by the game's rules alone.
    box->isTrigger = type != eng::BodyType::Dynamic;
    return o;
}

struct Field {
    eng::Object* root = nullptr;
    eng::Object* ball = nullptr;
    eng::Object* ai = nullptr;
    eng::Object* player = nullptr;
    std::vector<std::pair<eng::Object*, eng::Vec2>> walls;
};

Field buildFieldObjects(eng::Object* gamesObjs) {
    Field f;
    f.root = kit::worldObject(gamesObjs, "PaddleBallField");
    f.root->setLocalScale({kFieldScale, kFieldScale});
    f.ai = fieldBox(f.root, "AI", {-kPaddleX, 0}, kPaddleSize, eng::BodyType::Kinematic);
    f.player = fieldBox(f.root, "Player", {kPaddleX, 0}, kPaddleSize, eng::BodyType::Kinematic);
    f.ball = fieldBox(f.root, "Ball", {0, 0}, {kBallSize, kBallSize}, eng::BodyType::Dynamic);
    const float wallY = kWallInnerY + kWallThickness / 2, wallX = kWallInnerX + kWallThickness / 2;
    const eng::Vec2 across{kFieldWidth, kWallThickness}, upright{kWallThickness, kFieldHeight};
    f.walls = {{fieldBox(f.root, "WallTop", {0, wallY}, across, eng::BodyType::Static), across},
               {fieldBox(f.root, "WallBottom", {0, -wallY}, across, eng::BodyType::Static), across},
               {fieldBox(f.root, "WallLeft", {-wallX, 0}, upright, eng::BodyType::Static), upright},
               {fieldBox(f.root, "WallRight", {wallX, 0}, upright, eng::BodyType::Static), upright}};
    return f;
}

eng::Object* fieldPicture(eng::Object* view, const std::string& name, eng::Vec2 sizeInUnits, eng::Color color) {
    eng::Image* image =
        kit::image(view, name, {0, 0, sizeInUnits.x * kFieldPixelsPerUnit, sizeInUnits.y * kFieldPixelsPerUnit});
    image->color = color;
    return image->gameObjectPtr();
}

// The page's view of the field: the centre line, the paddles and the ball,
// and the walls last, so that a paddle at its limit slides under a wall.
void buildFieldView(eng::Object* gamePage, const Field& f) {
    const eng::Rect rect{(pageRect().w - kFieldWidth * kFieldPixelsPerUnit) / 2, 140, kFieldWidth * kFieldPixelsPerUnit,
                         kFieldHeight * kFieldPixelsPerUnit};
    eng::Panel* panel = kit::panel(gamePage, "FieldView", rect, kFieldColor);
    panel->rounded = false;
    eng::Object* view = panel->gameObjectPtr();
    auto* mirror = view->addComponent<FieldView>();
    mirror->field = f.root;
    constexpr int kDashes = 11;
    const float dash = kFieldHeight * kFieldPixelsPerUnit / (2 * kDashes);
    for (int i = 0; i < kDashes; ++i)
        kit::image(view, "CentreLine" + std::to_string(i), {rect.w / 2 - 4, dash / 2 + i * 2 * dash, 8, dash})->color =
            kWallColor;
    auto add = [&](eng::Object* world, const std::string& name, eng::Vec2 size, eng::Color color) {
        eng::Object* picture = fieldPicture(view, name, size, color);
        mirror->pieces.push_back({world, picture, {size.x * kFieldPixelsPerUnit, size.y * kFieldPixelsPerUnit}});
    };
    add(f.ai, "AiPicture", kPaddleSize, kFieldInk);
    add(f.player, "PlayerPicture", kPaddleSize, kFieldInk);
    add(f.ball, "BallPicture", {kBallSize, kBallSize}, eng::colors::white);
    for (const auto& [wall, size] : f.walls) add(wall, wall->name() + "Picture", size, kWallColor);
    mirror->place();
}

void buildPaddleBallPage(gm* manager, eng::Object* games, eng::Object* gamesObjs) {
    eng::Object* gamePage = page(games, "PaddleBall", eng::Color::rgb(28, 30, 36));
    const Field f = buildFieldObjects(gamesObjs);
    auto* game = f.root->addComponent<MiniGame01Script>();
    game->ball = f.ball;
    game->ai = f.ai;
    game->player = f.player;
    game->ballSpeed = kServeSpeed * kFieldScale;
    auto* sounds = f.ball->addComponent<BallSounds>();
    auto* ball = f.ball->addComponent<MiniGame01Ball>();
    ball->mg01 = game;
    sounds->game = manager;
    sounds->ball = ball;
    sounds->match = game;

    kit::label(gamePage, "ComputerCaption", {kInset, 30, 300, 80}, "Computer", 36)->color = dimText;
    kit::label(gamePage, "PlayerCaption", {pageRect().w - kInset - 300, 30, 300, 80}, "You", 36, eng::Align::Right)
        ->color = dimText;
    game->scoreText = kit::label(gamePage, "ScoreText", {340, 10, 360, 120}, "0 - 0", 80, eng::Align::Center);
    game->scoreText->bold = true;
    buildFieldView(gamePage, f);

    // The paddle's buttons on the right, where the thumb stays; the match's
    // start and reset far to the left, so that a thumb on Up or Down never
    // resets the match.
    const float top = 140 + kFieldHeight * kFieldPixelsPerUnit + 40;
    constexpr float kLeftWidth = 360, kColumnGap = 100, kRowGap = 20;
    // Two rows down to the page's foot on a short screen, never taller than a thumb needs.
    const float rowHeight = std::min(250.0f, (pageRect().h - kInset - top - kRowGap) / 2);
    const float rightWidth = pageRect().w - 2 * kInset - kLeftWidth - kColumnGap;
    const float rightX = kInset + kLeftWidth + kColumnGap;
    kit::label(gamePage, "Rules", {kInset, top, kLeftWidth, rowHeight},
               "Hold Up or Down to move your paddle. First to 10 points wins 10.", 36)
        ->color = dimText;
    const eng::Rect startRect{kInset, top + rowHeight + kRowGap + 60, kLeftWidth, rowHeight - 60};
    game->startButton = kit::button(
        gamePage, "StartButton", startRect, "Start", [game] { game->startGame(); }, kit::palette::good);
    game->resetButton = kit::button(
        gamePage, "ResetButton", startRect, "Reset", [game] { game->stopGame(); }, kit::palette::danger);
    game->resetButton->gameObject().setActive(false);
    auto held = [&](const std::string& name, float y, const std::string& caption, void (MiniGame01Script::*move)()) {
        eng::Button* b = kit::button(gamePage, name, {rightX, y, rightWidth, rowHeight}, caption);
        b->addOnPress([game, move] { (game->*move)(); });
        b->addOnRelease([game] { game->playerMoveRelease(); });
    };
    held("PlayerMoveUpButton", top, "Up", &MiniGame01Script::playerMoveUp);
    held("PlayerMoveDownButton", top + rowHeight + kRowGap, "Down", &MiniGame01Script::playerMoveDown);
}

void buildLauncherHome(GameBrowser* launcher, eng::Object* pages) {
    eng::Object* home = page(pages, "HomePage", eng::Color::rgb(40, 44, 56));
    launcher->homePage = home;
    kit::label(home, "Heading", {kInset, 40, pageRect().w - 2 * kInset, 100}, "Games", 60)->bold = true;
    kit::button(
        home, "OpenGame0Button", {kInset, 180, pageRect().w - 2 * kInset, 200}, "Paddle-ball",
        [launcher] { launcher->openGame(0); }, kit::palette::good);
    kit::label(home, "GameNote0", {kInset, 400, pageRect().w - 2 * kInset, 120},
               "Two paddles, one ball. Beat the computer to 10 and win 10.", 36)
        ->color = dimText;
}


}  // namespace

void buildLauncher(Computer& c) {
    eng::Object* window = appWindow(c, "GameBrowser", "Games");
    GameBrowser* launcher = window->addComponent<GameBrowser>();
    c.desktop.launcher = launcher;
    addHomeButton(window, [launcher] { launcher->openHomePage(); });
    addCloseButton(window, "CloseGameBrowserButton");

    eng::Object* pages = kit::group(window, "Pages", pageRect());
    buildLauncherHome(launcher, pages);
    eng::Object* games = kit::group(pages, "Games", {0, 0, pageRect().w, pageRect().h});
    eng::Object* gamesObjs = kit::worldObject(c.desktop.world, "GamesObjs");
    launcher->games = games;
    launcher->gamesObjs = gamesObjs;
    buildPaddleBallPage(c.g.game, games, gamesObjs);
    launcher->closeEverything();
    launcher->homePage->setActive(true);
}

}  // namespace bb::computer
