// The screens as a player holding a phone meets them, driven through the
// console: text and targets sized for a thumb in both scenes, windows that
// own the screen, the current place marked, the week's countdown, and a
// delete that asks first.

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/time_system.h"
#include "console_game_test.h"
#include "platform/local_games_service.h"
#include "platform/ui.h"
#include "scenes/scene_kit.h"

namespace bb {
namespace {

constexpr float kSmallestText = 36;
constexpr float kSmallestTarget = 120;
constexpr float kLeastContrast = 4.5f;

eng::Color colorOf(const eng::Json& node) {
    const eng::Json& c = node["color"];
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

bool isTapControl(const eng::Json& node) {
    if (node.contains("button")) return true;
    if (node.contains("slider")) return node["slider"]["interactable"].get<bool>();
    return node.contains("toggle") || node.contains("dropdown") || node.contains("field");
}

// Every label and control under `node`, shown or not, against the phone's
// minimums; `behind` is the face the node's text is drawn on, when known.
// A numbered entry (Drive5, Listing3) is shown only when the game has
// something for it, and the last of the swap page's six drive entries is
// one no case fills (five bays of a kind at most): where the entries stand
// is the game's to know, their size and text are still checked.
bool isEntry(const eng::Json& node) {
    const std::string name = node["name"];
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
}

void collectFaults(const eng::Json& node, const std::string& path, const eng::Color* behind,
                   std::vector<std::string>& faults, bool placed = true) {
    const std::string here = path + "/" + node["name"].get<std::string>();
    placed = placed && !isEntry(node);
    if (node.contains("fontSize") && node["fontSize"].get<float>() < kSmallestText)
        faults.push_back(here + ": text of " + std::to_string(node["fontSize"].get<float>()) + " px");
    if (node.contains("size") && isTapControl(node)) {
        const float w = node["size"][0], h = node["size"][1];
        if (w < kSmallestTarget || h < kSmallestTarget)
            faults.push_back(here + ": a target of " + std::to_string(int(w)) + " x " + std::to_string(int(h)));
    }
    const bool holdsEntries = !node["children"].empty() && isEntry(node["children"].back());
    if (placed && !holdsEntries && node.contains("size") && node["size"][1].get<float>() < eng::canvasHeight()) {
        const float top = node["position"][1], bottom = top + node["size"][1].get<float>();
        const float left = node["position"][0], right = left + node["size"][0].get<float>();
        if (top < -0.5f || left < -0.5f || right > eng::kCanvasWidth + 0.5f || bottom > eng::canvasHeight() + 0.5f)
            faults.push_back(here + ": off the canvas at " + std::to_string(int(top)) + " to " + std::to_string(int(bottom)));
    }
    if (node.contains("fontSize") && behind && !node["label"].get<std::string>().empty()) {
        const float ratio = kit::contrast(colorOf(node), *behind);
        if (ratio < kLeastContrast) faults.push_back(here + ": contrast " + std::to_string(ratio));
    }
    // A label on a greyed-out button is dimmed on purpose; an opaque card or
    // an interactable button is what the text is read against.
    eng::Color face;
    const eng::Color* next = behind;
    const bool greyed = node.contains("button") && !node["button"]["interactable"].get<bool>();
    if (greyed) next = nullptr;
    if (!greyed && node.contains("size") && node.contains("color") && !node.contains("fontSize") &&
        colorOf(node).a > 0.85f) {
        face = colorOf(node);
        next = &face;
    }
    for (const eng::Json& child : node["children"]) collectFaults(child, here, next, faults, placed);
}

class Screens_Console : public ConsoleGameTest {
protected:
    Screens_Console() : ConsoleGameTest(3, "bb-screens") {}

    void startGame(bool sandbox = false) {
        run(std::string("set-menu loadAction=0 saveName=phone difficulty=2 startingYear=1996 sbm=") +
            (sandbox ? "52 im=true" : "0"));
        run("open-scene 1");
        run("advance 0.1");
    }
    bool active(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    std::vector<std::string> faultsOfScene() {
        std::vector<std::string> faults;
        for (const eng::Json& top : run("tree")) collectFaults(top, "", nullptr, faults);
        return faults;
    }
    std::string refusal(const std::string& line) { return error(line); }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// ---- text and targets for a thumb, on every shape of phone ----

// The canvas is as tall as the phone's shape makes it: 16:9, the reference
// 19.5:9, a 20:9 phone's 1081 x 2402 and 21:9.
class Screens_Shapes : public Screens_Console, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        Screens_Console::SetUp();
        eng::setCanvasHeight(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Phones, Screens_Shapes, ::testing::Values(1920.0f, 2340.0f, 2400.0f, 2520.0f));

TEST(Screens_CanvasHeight, FollowsThePhonesShapeFrom16To21By9) {
    const std::vector<std::pair<std::pair<int, int>, float>> cases = {
        {{1080, 1920}, 1920}, {{1080, 2340}, 2340}, {{1081, 2402}, 2400}, {{1440, 3360}, 2520},
        {{720, 1280}, 1920},  {{1080, 1080}, 1920}, {{1080, 2800}, 2520}, {{0, 0}, 2340}};
    for (const auto& [size, height] : cases)
        EXPECT_EQ(eng::canvasHeightFor(size.first, size.second), height) << size.first << "x" << size.second;
}

TEST_P(Screens_Shapes, EveryTextAndControlOfTheGameIsPhoneSized) {
    startGame(true);
    // Items in every kind of place, the computer open on the shop's listing,
    // a parcel on its way: what the walk reaches was made, not only built.
    run("tap EnableShedButton");
    run("tap " + itemPath("World/ShedObj/ShedStorage/Slot0"));
    run("tap MovePc3Button");
    run("tap EnableRoomButton");
    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("tap Listing0");
    EXPECT_EQ(joined(faultsOfScene()), "");
}

// Where the pictures are drawn smaller, the words over them keep their
// size: the shop's two captions stay apart, and the hall's board and the
// player's table carry their words on plates of their own that hold them.
TEST_P(Screens_Shapes, WordsOverThePicturesKeepTheirOwnPlates) {
    startGame();
    struct Box {
        float left, top, right, bottom;
    };
    auto box = [this](const std::string& path) {
        const eng::Json j = get(path);
        const float x = j["position"][0], y = j["position"][1], w = j["size"][0], h = j["size"][1];
        return Box{x, y, x + w, y + h};
    };
    auto opaque = [this](const std::string& path) { return get(path)["color"][3].get<float>() == 1.0f; };
    EXPECT_LE(box("StockCaptionPlate").right, box("CounterCaptionPlate").left);

    const Box board = box("Scoreboard");
    EXPECT_TRUE(opaque("Scoreboard"));
    EXPECT_TRUE(opaque("BoardFace"));
    for (const std::string line : {"BoardTitle", "BoardPlace0", "BoardPlace1", "BoardPlace2"}) {
        const Box l = box(line);
        EXPECT_TRUE(l.left >= board.left && l.right <= board.right && l.top >= board.top && l.bottom <= board.bottom)
            << line;
    }
    EXPECT_LE(box("EventCard").bottom, box("StartEventButton").top);
    const Box apron = box("EntryApron"), entry = box("EntryCaption");
    EXPECT_TRUE(opaque("EntryApron"));
    EXPECT_TRUE(entry.left >= apron.left && entry.right <= apron.right && entry.top >= apron.top &&
                entry.bottom <= apron.bottom);
}

// On a 16:9 phone the pictures are 810 wide in the middle of the 1080: the
// world is framed at their edges, between the bars. Taller phones' pictures
// fill the width, and the screen's edge frames them.
TEST_P(Screens_Shapes, TheWorldIsFramedAtThePicturesEdges) {
    startGame();
    if (GetParam() > 1920) {
        EXPECT_TRUE(run("find ArtFrameLeft").empty());
        EXPECT_TRUE(run("find ArtFrameRight").empty());
        return;
    }
    const eng::Json left = get("ArtFrameLeft"), right = get("ArtFrameRight");
    EXPECT_EQ(left["position"], (eng::Json{0.0, 240.0}));
    EXPECT_EQ(right["position"], (eng::Json{945.0, 240.0}));
    for (const eng::Json& side : {left, right}) {
        EXPECT_EQ(side["size"], (eng::Json{135.0, 1400.0}));
        EXPECT_FALSE(side["tappable"].get<bool>());
    }
}

// Every control and plate of a place lies on the part of the place's picture
// that shows between the bars: on a 16:9 phone the pictures are narrower
// than the screen, on a 21:9 one shorter than the view. The computer's
// desktop, opened from the room, is the screen's and not the room's.
struct Box {
    float left, top, right, bottom;
    bool holds(const Box& b) const {
        return b.left >= left - 0.5f && b.top >= top - 0.5f && b.right <= right + 0.5f && b.bottom <= bottom + 0.5f;
    }
};

Box boxOf(const eng::Json& node) {
    const float x = node["position"][0], y = node["position"][1], w = node["size"][0], h = node["size"][1];
    return {x, y, x + w, y + h};
}

void collectOutside(const eng::Json& node, const std::string& path, const Box& picture,
                    std::vector<std::string>& faults) {
    if (node["name"] == "ComputerPanel") return;
    const std::string here = path + "/" + node["name"].get<std::string>();
    if (node.contains("size") && !picture.holds(boxOf(node))) {
        const Box b = boxOf(node);
        faults.push_back(here + " at " + std::to_string(int(b.left)) + ", " + std::to_string(int(b.top)) + " to " +
                         std::to_string(int(b.right)) + ", " + std::to_string(int(b.bottom)));
    }
    for (const eng::Json& child : node["children"]) collectOutside(child, here, picture, faults);
}

TEST_P(Screens_Shapes, EveryControlOfAPlaceStaysOnItsPicture) {
    const std::vector<std::pair<std::string, std::string>> places = {
        {"RoomPanel", "RoomObj"},     {"ShedPanel", "ShedObj"},       {"DumpsterPanel", "DumpsterObj"},
        {"PcShopPanel", "PcShopObj"}, {"OutsidePanel", "OutsideObj"}, {"BenchmarkPanel", "BenchmarkObj"}};
    // The shapes' pictures: 810 x 1400 in the middle of 16:9, the width
    // under the bars' rims on 19.5:9 and 20:9, and 1880 tall between bands
    // of the view on 21:9.
    const Box expected = GetParam() == 1920   ? Box{135, 240, 945, 1640}
                         : GetParam() == 2520 ? Box{0, 300, 1080, 2180}
                                              : Box{0, 240, 1080, GetParam() - 280};
    startGame(true);
    ASSERT_TRUE(active("HintCard")) << "a first game's hint card is checked too";
    run("tap EnableShedButton");
    run("tap " + itemPath("World/ShedObj/ShedStorage/Slot0"));
    run("tap MovePc3Button");
    // Both weeks' halls: the event open and past.
    for (int week = 0; week < 2; ++week) {
        SCOPED_TRACE("week " + std::to_string(week));
        std::vector<std::string> faults;
        for (const auto& [panel, world] : places) {
            const eng::Json drawn = get("World/" + world + "/Background")["drawn"];
            const Box view = boxOf(get(panel));
            const Box picture{std::max(view.left, drawn[0].get<float>()), std::max(view.top, drawn[1].get<float>()),
                              std::min(view.right, drawn[0].get<float>() + drawn[2].get<float>()),
                              std::min(view.bottom, drawn[1].get<float>() + drawn[3].get<float>())};
            EXPECT_TRUE(picture.left == expected.left && picture.top == expected.top &&
                        picture.right == expected.right && picture.bottom == expected.bottom)
                << world << ": " << picture.left << ", " << picture.top << " to " << picture.right << ", "
                << picture.bottom;
            const eng::Json controls = run("tree " + panel);
            for (const eng::Json& child : controls["children"]) collectOutside(child, panel, picture, faults);
            // What a place's world object carries on the canvas: the parcel's note.
            const eng::Json carried = run("tree World/" + world);
            for (const eng::Json& child : carried["children"]) collectOutside(child, world, picture, faults);
        }
        EXPECT_EQ(joined(faults), "");
        run("tap NextWeekButton");
        run("advance 0.1");
    }
}

TEST_P(Screens_Shapes, ThePaddleGamesButtonsStayOnItsPage) {
    startGame();
    run("tap OpenComputerPanelButton");
    run("tap OpenGameBrowserButton");
    run("tap OpenGame0Button");
    ASSERT_TRUE(active("PaddleBall"));
    auto bottom = [this](const std::string& path) {
        const eng::Json j = get(path);
        return j["position"][1].get<float>() + j["size"][1].get<float>();
    };
    for (const char* control : {"StartButton", "PlayerMoveUpButton", "PlayerMoveDownButton"})
        EXPECT_LE(bottom(control), bottom("PaddleBall")) << control;
}

TEST_P(Screens_Shapes, EveryTextAndControlOfTheMenuIsPhoneSized) {
    // The game's own service, which draws its achievements and leaderboard screens.
    eng::Engine::get().setGames(std::make_unique<eng::LocalGamesService>());
    std::ofstream(dir_ / "kept.kvts") << "{}";
    run("open-scene 0");
    run("advance 0.1");
    run("tap RefreshSavesButton");
    run("tap SaveEntry0");
    run("tap OpenDeleteSaveConfirmWindowButton");
    EXPECT_EQ(joined(faultsOfScene()), "");
    run("tap CloseDeleteSaveConfirmWindowButton");
    run("tap CloseSaveOptionsWindowButton");
    run("tap CloseLoadPanelButton");
    run("advance 0.5");
    ASSERT_TRUE(active("ShowAchievementsUIButton")) << "signed in to the games service";
    run("tap ShowAchievementsUIButton");
    run("advance 0.1");
    ASSERT_EQ(run("find GamesServiceScreen").size(), 1u);
    EXPECT_EQ(joined(faultsOfScene()), "") << "the achievements screen";
    run("tap CloseGamesServiceScreenButton");
    run("tap ShowLeaderboardUIButton");
    run("advance 0.1");
    EXPECT_EQ(joined(faultsOfScene()), "") << "the leaderboard screen";
}

// ---- windows own the screen ----

TEST_F(Screens_Console, AWindowsBackdropTakesEveryTapBesideItsCard) {
    startGame();
    run("advance 60");
    run("tap OpenMailPanelButton");
    // Beside the card the backdrop takes the tap, on it the card.
    for (const char* under : {"EnableShedButton", "NextWeekButton", "OpenGameMenuPanelButton",
                              "OpenComputerPanelButton", "World/RoomObj/InGameComputer"})
        EXPECT_EQ(refusal(std::string("tap ") + under).rfind(std::string("error: ") + under + " is covered by Canvas/MailPanel", 0),
                  0u)
            << under;
    EXPECT_EQ(run("state")["week"], 1) << "the week did not move under the mail";

    // A tap beside the card closes a window that loses nothing by closing.
    run("tap MailPanel");
    EXPECT_FALSE(active("MailPanel"));
    EXPECT_TRUE(active("RoomObj")) << "and reached nothing under it";

    // The options window too, with the item it was open on left where it is.
    run("tap EnableShedButton");
    const std::string gift = itemPath("World/ShedObj/ShedStorage/Slot0");
    run("tap " + gift);
    ASSERT_TRUE(active("PcOptionsWindow"));
    EXPECT_EQ(refusal("tap EnableRoomButton"), "error: EnableRoomButton is covered by Canvas/PcOptionsWindow");
    run("tap PcOptionsWindow");
    EXPECT_FALSE(active("PcOptionsWindow"));
    EXPECT_EQ(itemPath("World/ShedObj/ShedStorage/Slot0"), gift);
}

TEST_F(Screens_Console, AWindowInsideTheComputerCoversItsTaskbarToo) {
    startGame(true);
    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("advance 0.1");  // the shop's stock is drawn as its page first starts
    run("tap Listing0");
    ASSERT_TRUE(active("ListingWindow"));
    for (const char* under : {"CloseComputerPanelButton", "OpenMoneyGambleButton", "CloseInternetBrowserButton"})
        EXPECT_EQ(refusal(std::string("tap ") + under).rfind(std::string("error: ") + under + " is covered by ", 0), 0u)
            << under;
    run("tap ListingWindow");
    EXPECT_FALSE(active("ListingWindow"));
    EXPECT_TRUE(active("ComputerPanel"));
}

TEST_F(Screens_Console, AMessageWaitsForItsOkAndLiesOverEveryWindow) {
    startGame();
    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    ASSERT_TRUE(active("InfoPanel"));
    EXPECT_EQ(label(pathOf("InfoPanel") + "/Card/Title"), "Notice");
    EXPECT_EQ(label("InfoText"), "Game saved");
    EXPECT_EQ(refusal("tap SaveButton"), "error: SaveButton is covered by Canvas/InfoPanel/Card");
    EXPECT_EQ(refusal("tap CloseGameMenuPanelButton"), "error: CloseGameMenuPanelButton is covered by Canvas/InfoPanel");
    // A message is read, not brushed aside: a tap beside it does nothing.
    EXPECT_EQ(refusal("tap InfoPanel"), "error: InfoPanel is neither a control nor tappable");
    run("tap CloseInfoPanelButton");
    EXPECT_FALSE(active("InfoPanel"));
    EXPECT_TRUE(active("GameMenuPanel")) << "the window it answered is still there";
}

TEST_F(Screens_Console, EveryCloseControlSitsInOnePlaceInOneColour) {
    startGame();
    const std::vector<std::pair<std::string, std::string>> closes = {
        {"GameMenuPanel", "CloseGameMenuPanelButton"}, {"SettingsWindow", "CloseSettingsWindowButton"},
        {"MailPanel", "CloseMailPanelButton"},         {"PackagePanel", "ClosePackagePanelButton"},
        {"PcOptionsWindow", "CloseWindowButton"},      {"ListingWindow", "CloseListingWindowButton"}};
    for (const auto& [window, close] : closes) {
        SCOPED_TRACE(window);
        const eng::Json button = get(close);
        const eng::Json card = get(pathOf(close).substr(0, pathOf(close).rfind('/')));
        const float cardRight = card["position"][0].get<float>() + card["size"][0].get<float>();
        EXPECT_EQ(button["position"][0].get<float>() + button["size"][0].get<float>(), cardRight - kit::kCardInset);
        EXPECT_EQ(button["position"][1].get<float>() - card["position"][1].get<float>(), 24);
        EXPECT_EQ(button["size"], eng::Json::array({200, 130}));
        EXPECT_EQ(colorOf(button), kit::palette::close);
        EXPECT_EQ(label(pathOf(close) + "/Text"), "Close");
    }
}

// ---- where the player is ----

TEST_F(Screens_Console, TheCurrentPlaceIsMarkedInTheBarAndNamedOnScreen) {
    startGame();
    const std::vector<std::pair<std::string, std::string>> places = {
        {"EnableRoomButton", "Room"},    {"EnableShedButton", "Shed"},       {"EnableDumpsterButton", "Dumpster"},
        {"EnablePcShopButton", "Shop"},  {"EnableOutsideButton", "Outside"}, {"EnableBenchmarkButton", "Hall"}};
    for (const auto& [button, name] : places) {
        SCOPED_TRACE(name);
        run("tap " + button);
        run("advance 0.05");
        EXPECT_EQ(label("PlaceTitleText"), name);
        for (const auto& [other, otherName] : places) {
            const bool current = other == button;
            EXPECT_EQ(label(pathOf(other) + "/Text"), otherName);
            EXPECT_EQ(get(pathOf(other) + "/Text")["bold"], current) << other;
            EXPECT_EQ(active(pathOf(other) + "/CurrentMark"), current) << other;
            EXPECT_EQ(colorOf(get(other)) == kit::palette::button, !current) << other;
        }
    }
}

// ---- the week's action ----

TEST(Screens_CountdownText, ShowsTheSecondsLeftRoundedUpAsMinutesAndSeconds) {
    const std::vector<std::pair<double, std::string>> cases = {
        {60, "Next week in 1:00"}, {59.99, "Next week in 1:00"}, {42, "Next week in 0:42"},
        {41.2, "Next week in 0:42"}, {9, "Next week in 0:09"},    {0.3, "Next week in 0:01"},
        {0, "Next week in 0:00"},   {-2, "Next week in 0:00"},   {125, "Next week in 2:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(timeSystem::countdownText(seconds), text) << seconds;
}

TEST_F(Screens_Console, TheCountdownStandsInTheNextWeekButtonsPlaceUntilItIsBack) {
    startGame();
    EXPECT_FALSE(active("NextWeekButton"));
    EXPECT_TRUE(active("NextWeekCountdown"));
    EXPECT_EQ(get("NextWeekCountdown")["position"], get("NextWeekButton")["position"]);
    EXPECT_EQ(get("NextWeekCountdown")["size"], get("NextWeekButton")["size"]);
    EXPECT_EQ(label("NextWeekCountdownText"), "Next week in 1:00");
    run("advance 18");
    EXPECT_EQ(label("NextWeekCountdownText"), "Next week in 0:42");
    run("advance 41.5");
    EXPECT_EQ(label("NextWeekCountdownText"), "Next week in 0:01");
    run("advance 1");
    EXPECT_TRUE(active("NextWeekButton"));
    EXPECT_FALSE(active("NextWeekCountdown"));

    run("tap NextWeekButton");
    EXPECT_FALSE(active("NextWeekButton"));
    EXPECT_EQ(label("NextWeekCountdownText"), "Next week in 1:00");
}

TEST_F(Screens_Console, ASandboxWeekNeverWaitsSoItShowsNoCountdown) {
    startGame(true);
    EXPECT_TRUE(active("NextWeekButton"));
    EXPECT_FALSE(active("NextWeekCountdown"));
    run("tap NextWeekButton");
    run("advance 1");
    EXPECT_TRUE(active("NextWeekButton"));
    EXPECT_FALSE(active("NextWeekCountdown"));
}

// ---- deleting a save ----

TEST_F(Screens_Console, DeletingASaveAsksFirst) {
    std::ofstream(dir_ / "Road trip.kvts") << "{}";
    run("open-scene 0");
    run("tap RefreshSavesButton");
    run("tap SaveEntry0");
    EXPECT_EQ(refusal("tap DeleteSaveButton"), "error: DeleteSaveButton is hidden") << "no delete in one tap";

    run("tap OpenDeleteSaveConfirmWindowButton");
    EXPECT_EQ(label(pathOf("DeleteSaveConfirmWindow") + "/Card/Title"), "Delete save?");
    EXPECT_EQ(label("DeleteSaveConfirmText"),
              "Delete \"Road trip\" for good? Its game and picture cannot be brought back.");
    run("tap DeleteSaveConfirmWindow");
    EXPECT_FALSE(active("DeleteSaveConfirmWindow")) << "a tap beside the question keeps the save";
    run("tap OpenDeleteSaveConfirmWindowButton");
    run("tap KeepSaveButton");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Road trip.kvts"));
    EXPECT_TRUE(active("SaveOptionsWindow"));

    run("tap OpenDeleteSaveConfirmWindowButton");
    run("tap DeleteSaveButton");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Road trip.kvts"));
    EXPECT_FALSE(active("DeleteSaveConfirmWindow"));
    EXPECT_FALSE(active("SaveOptionsWindow"));
    EXPECT_EQ(run("find SaveEntry0"), eng::Json::array());
}

}  // namespace
}  // namespace bb
