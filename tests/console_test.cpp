/*
 * Drives the game's text console at two levels and checks its answers word for word. One group
 * calls the console directly on an engine holding a small hand-built scene, whose handlers write
 * into a shared record, so a test can compare the answer with what reached the handler. The other
 * group starts the built program through the shell, each test in a temporary folder of its own,
 * and reads back its exit status, output and files. Both rest on one answer per command: either
 * JSON or a line starting with "error: ". The engine and the menu parameters are process-wide, so
 * the first group resets them before each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/console.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "platform/engine.h"
#include "platform/png.h"
#include "platform/scene.h"
#include "platform/tap.h"
#include "platform/ui.h"
#include "records/menu_params.h"

namespace {

// The console's scene command prints this index, so the tests expect the answer 7 at the start and
// 8 after a change. No scene 99 is registered, which the refusal test relies on.
constexpr int kTestScene = 7;
constexpr int kOtherScene = 8;

// Counts what the scene's handlers saw, so a test can tell a tap that acted
// from one that was refused.
struct Seen {
    // A refused tap must leave its counter at 0, which the answer text alone could not prove.
    int okClicks = 0, innerClicks = 0, pcTaps = 0, hiddenPcTaps = 0, presses = 0, releases = 0;
    // Values are kept in the order the handlers fired, so a test sees repeats and clamped values
    // as well as the last one.
    std::vector<bool> toggles;
    std::vector<float> slides;
    std::vector<int> choices;
    std::vector<std::string> edits;
};

// The rectangle is relative to the parent, while the console prints positions on the screen: Title
// at y 20 inside Bar at y 100 is reported at 120. A null parent makes a root object.
eng::Object* uiObject(eng::Scene& s, const char* name, eng::Object* parent, eng::Rect rect) {
    eng::Object* o = s.create(name, parent);
    o->addComponent<eng::RectTransform>()->rect = rect;
    return o;
}

// The counter may be null for a button whose clicks no test counts. Otherwise the handler keeps
// the pointer, so the counter must outlive the scene.
eng::Button* button(eng::Scene& s, const char* name, eng::Object* parent, eng::Rect rect, int* clicks) {
    auto* b = uiObject(s, name, parent, rect)->addComponent<eng::Button>();
    if (clicks) b->addOnClick([clicks] { ++*clicks; });
    return b;
}

// A small scene with one of every control, hidden and greyed-out ones, world
// objects with and without a tap handler, and two slots of the same name.
void buildTestScene(eng::Scene& s, Seen& seen) {
    // Creation order matters below: the tests expect children in this order and index into them by
    // number.
    eng::Object* canvas = uiObject(s, "Canvas", nullptr, {0, 0, 1080, 2340});
    eng::Object* bar = uiObject(s, "Bar", canvas, {0, 100, 1080, 200});
    button(s, "OkButton", bar, {40, 10, 200, 120}, &seen.okClicks);
    button(s, "GreyButton", bar, {300, 10, 200, 120}, nullptr)->setInteractable(false);
    // The panel alone is switched off. InnerButton stays active in itself but not in the
    // hierarchy, the case in which tap has to look at the ancestors and not just at the button.
    eng::Object* hidden = uiObject(s, "HiddenPanel", canvas, {0, 400, 1080, 800});
    hidden->addComponent<eng::Panel>();
    hidden->setActive(false);
    button(s, "InnerButton", hidden, {0, 0, 100, 100}, &seen.innerClicks);

    // Press and release are counted apart from clicks, since hold and release are separate
    // commands.
    auto* hold = button(s, "HoldButton", canvas, {0, 1300, 200, 120}, nullptr);
    hold->addOnPress([&seen] { ++seen.presses; });
    hold->addOnRelease([&seen] { ++seen.releases; });

    auto* toggle = uiObject(s, "SoundToggle", canvas, {0, 1500, 120, 120})->addComponent<eng::Toggle>();
    toggle->onValueChanged.push_back([&seen](bool on) { seen.toggles.push_back(on); });
    auto* slider = uiObject(s, "Volume", canvas, {0, 1700, 600, 60})->addComponent<eng::Slider>();
    // The upper end is set to 10 so that a test can slide to 20 and see 10 arrive at the handler.
    slider->maxValue = 10;
    slider->onValueChanged.push_back([&seen](float v) { seen.slides.push_back(v); });
    auto* dropdown = uiObject(s, "Difficulty", canvas, {0, 1800, 600, 120})->addComponent<eng::Dropdown>();
    dropdown->options = {"Easy", "Normal", "Hard"};
    dropdown->onValueChanged.push_back([&seen](int i) { seen.choices.push_back(i); });
    eng::Object* fieldObject = uiObject(s, "NameField", canvas, {0, 1950, 600, 120});
    auto* field = fieldObject->addComponent<eng::TextField>();
    // Twelve characters cut "a much longer name than fits" to "a much longe", spaces counted.
    field->characterLimit = 12;
    field->textLabel = uiObject(s, "NameText", fieldObject, {10, 10, 580, 100})->addComponent<eng::Label>();
    field->onEndEdit.push_back([&seen](const std::string& t) { seen.edits.push_back(t); });
    // The label lies across both buttons of the bar and is created after them, yet a tap on
    // OkButton must still act, because tap goes by the object's name and a label is no control.
    auto* title = uiObject(s, "Title", bar, {10, 20, 500, 60})->addComponent<eng::Label>();
    title->text = "Hello";
    title->color = eng::colors::red;

    // With no parent given this is a second root beside Canvas, which is why tree without a path
    // answers with two nodes.
    eng::Object* world = s.create("World");
    eng::Object* pc = s.create("Pc", world);
    pc->setLocalPosition({2, 3, 0});
    pc->addComponent<eng::Tappable>()->onTap = [&seen](eng::Object&) { ++seen.pcTaps; };
    pc->addComponent<eng::SpriteRenderer>()->color = eng::Color{0.5f, 0.25f, 1, 1};
    eng::Object* hiddenPc = s.create("HiddenPc", world);
    hiddenPc->addComponent<eng::Tappable>()->onTap = [&seen](eng::Object&) { ++seen.hiddenPcTaps; };
    // Unlike InnerButton, this object is itself inactive; its tap handler is in place, so a count
    // of 0 shows that the refusal came first.
    hiddenPc->setActive(false);
    // A bare object with neither a control nor a tap handler, for the refusal that names both.
    s.create("Crate", world);
    // Both shelves hold a child named Slot0, which makes the bare name ambiguous and a path
    // necessary. The local positions add up along the way: -1 + 0.5 gives x -0.5 and 0 + 1 gives y
    // 1.
    for (const char* shelf : {"ShelfA", "ShelfB"}) {
        eng::Object* storage = s.create(shelf, world);
        storage->setLocalPosition({-1, 0, 0});
        s.create("Slot0", storage)->setLocalPosition({0.5f, 1, 0});
    }
}

// The scene's handlers hold references into the fixture's record, so the engine is reset in
// TearDown, while the record still exists.
class ConsoleTest : public ::testing::Test {
protected:
    // The engine is emptied first, and the scenes are registered before one is loaded, since
    // loading looks an index up among those registered. The menu parameters are global and would
    // otherwise carry a save name from one test into the next.
    void SetUp() override {
        eng::Engine& engine = eng::Engine::get();
        engine.reset();
        // The odd size of 30 by 20 is what the screenshot test expects to find in the picture.
        engine.setScreen(std::make_unique<eng::BlankScreen>(30, 20));
        engine.registerScene(kTestScene, [this](eng::Scene& s) { buildTestScene(s, seen); });
        engine.registerScene(kOtherScene, [](eng::Scene& s) { s.create("Alone"); });
        engine.loadScene(kTestScene);
        bb::menuParams() = bb::MenuParams{};
    }
    void TearDown() override { eng::Engine::get().reset(); }

    std::string run(const std::string& line) { return console.execute(line); }
    // For commands that must succeed. The expectation comes before the parse so that a refusal is
    // reported with its command, not just as text that is no JSON. Searching backwards from
    // position 0 matches at the very start alone, so an "error: " further inside an answer does
    // not count.
    eng::Json json(const std::string& line) {
        std::string answer = run(line);
        EXPECT_NE(answer.rfind("error: ", 0), 0u) << line << " -> " << answer;
        return eng::Json::parse(answer);
    }

    Seen seen;
    // Built before SetUp runs and thus before any scene is loaded, so the console has to ask the
    // engine for its current scene at each command.
    bb::Console console{eng::Engine::get()};
};

TEST_F(ConsoleTest, SceneAndOpenScene) {
    EXPECT_EQ(run("scene"), "7");
    // The acknowledgement is a JSON string, quotes included, so a reader can parse it like any
    // other successful answer.
    EXPECT_EQ(run("open-scene 8"), "\"ok\"");
    EXPECT_EQ(run("scene"), "8");
    // An object without a rectangle has no size in its answer, and its position has two numbers, x
    // and y.
    EXPECT_EQ(run("get Alone"), R"({"name":"Alone","active":true,"activeInHierarchy":true,"position":[0.0,0.0],)"
                                R"("children":[],"tappable":false})");
    // Neither a number without a scene nor a word that is no number may disturb the open scene,
    // which the last line confirms to be still 8.
    EXPECT_EQ(run("open-scene 99"), "error: there is no scene 99");
    EXPECT_EQ(run("open-scene one"), "error: the scene index must be a whole number, not 'one'");
    EXPECT_EQ(run("scene"), "8");
}

TEST_F(ConsoleTest, GetPrintsTheFieldsOfEachControl) {
    // The whole text is compared, so the order of the keys and the form of the numbers are part of
    // what is fixed here.
    EXPECT_EQ(run("get Title"), R"({"name":"Title","active":true,"activeInHierarchy":true,"position":[10.0,120.0],)"
                                R"("children":[],"tappable":false,"size":[500.0,60.0],"label":"Hello","fontSize":40.0,"bold":false,)"
                                R"("color":[1.0,0.0,0.0,1.0]})");
    EXPECT_EQ(run("get Pc"), R"({"name":"Pc","active":true,"activeInHierarchy":true,"position":[2.0,3.0],)"
                             R"("children":[],"tappable":true,"color":[0.5,0.25,1.0,1.0]})");
    // The tappable key speaks of the tap component of world objects, so a button reports false
    // there although the tap command works on buttons. The position 400 comes from the hidden
    // panel.
    EXPECT_EQ(run("get InnerButton"),
              R"({"name":"InnerButton","active":true,"activeInHierarchy":false,"position":[0.0,400.0],)"
              R"("children":[],"tappable":false,"size":[100.0,100.0],"button":{"interactable":true},)"
              R"("color":[0.27450982,0.43137255,0.6666667,1.0]})");
    EXPECT_EQ(json("get GreyButton")["button"], eng::Json({{"interactable", false}}));
    EXPECT_EQ(json("get Volume")["slider"],
              eng::Json({{"value", 0.0f}, {"min", 0.0f}, {"max", 10.0f}, {"interactable", true}}));
    EXPECT_EQ(json("get SoundToggle")["toggle"], false);
    EXPECT_EQ(json("get Difficulty")["dropdown"],
              eng::Json({{"value", 0}, {"options", {"Easy", "Normal", "Hard"}}}));
    EXPECT_EQ(json("get NameField")["field"], "");
    // Children are given by name alone, without their own fields; tree is the command that nests
    // whole nodes.
    EXPECT_EQ(json("get Bar")["children"], eng::Json({"OkButton", "GreyButton", "Title"}));
    EXPECT_EQ(json("get HiddenPanel")["active"], false);
}

TEST_F(ConsoleTest, PathsAndAmbiguousNames) {
    // find answers with a list of full paths and treats no match as an empty list, whereas get
    // needs exactly one object and refuses both none and several.
    EXPECT_EQ(run("find Slot0"), R"(["World/ShelfA/Slot0","World/ShelfB/Slot0"])");
    EXPECT_EQ(run("find Nothing"), "[]");
    EXPECT_EQ(run("get Slot0"), "error: 'Slot0' is ambiguous: 2 objects have that name; give a path");
    EXPECT_EQ(json("get World/ShelfB/Slot0")["position"], eng::Json({-0.5f, 1.0f}));
    EXPECT_EQ(run("get World/ShelfC/Slot0"), "error: no object at 'World/ShelfC/Slot0'");
    EXPECT_EQ(run("get Nobody"), "error: no object named 'Nobody'");
    // The literal is split after \x7f because a hexadecimal escape takes in as many hex digits as
    // follow, and the d of "dy" is one. The line break must come back escaped, or the answer would
    // spread over two lines.
    EXPECT_EQ(run(std::string("get No\nbo\x7f""dy")), "error: no object named 'No\\x0abo\\x7fdy'");
    // The empty name between the two slashes matches no child; it is not skipped as a file system
    // would do.
    EXPECT_EQ(run("tap World//Pc"), "error: no object at 'World//Pc'");
}

TEST_F(ConsoleTest, TreeNestsWholeNodes) {
    eng::Json world = json("tree World");
    // Pc, HiddenPc, Crate, ShelfA and ShelfB: the inactive object is listed too, so ShelfA has
    // index 3.
    ASSERT_EQ(world["children"].size(), 5u);
    EXPECT_EQ(world["children"][0]["name"], "Pc");
    EXPECT_EQ(world["children"][0]["tappable"], true);
    EXPECT_EQ(world["children"][3]["children"][0]["name"], "Slot0");
    EXPECT_EQ(world["children"][3]["children"][0]["children"], eng::Json::array());
    eng::Json all = json("tree");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["name"], "Canvas");
    // A node looks the same whether it is asked for by name or reached from the roots.
    EXPECT_EQ(all[1], world);
}

// The cases share one scene and one record. Each target with a handler is tapped successfully at
// most once in the table, so the counts after it tell which handlers really ran.
TEST_F(ConsoleTest, TapActsOnlyWhereAPlayerCould) {
    struct Case {
        const char* command;
        const char* answer;
    };
    const Case cases[] = {
        {"tap OkButton", "\"ok\""},
        {"tap GreyButton", "error: GreyButton is not interactable"},
        {"tap InnerButton", "error: InnerButton is hidden"},
        {"tap Pc", "\"ok\""},
        {"tap HiddenPc", "error: HiddenPc is hidden"},
        {"tap Crate", "error: Crate is neither a control nor tappable"},
        {"tap Title", "error: Title is neither a control nor tappable"},
        {"tap Volume", "error: Volume is a slider: set it with slide"},
        {"tap", "error: usage: tap PATH"},
        {"tap OkButton twice", "error: usage: tap PATH"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.command), c.answer) << c.command;
    EXPECT_EQ(seen.okClicks, 1);
    EXPECT_EQ(seen.innerClicks, 0);
    EXPECT_EQ(seen.pcTaps, 1);
    EXPECT_EQ(seen.hiddenPcTaps, 0);

    // The toggle starts off, so two taps record true and then false.
    EXPECT_EQ(run("tap SoundToggle"), "\"ok\"");
    EXPECT_EQ(run("tap SoundToggle"), "\"ok\"");
    EXPECT_EQ(seen.toggles, (std::vector<bool>{true, false}));
    EXPECT_EQ(run("tap Difficulty"), "\"ok\"");
    // A tap merely opens the list; picking an option is left to the choose command.
    EXPECT_TRUE(eng::Engine::get().scene()->find("Difficulty")->getComponent<eng::Dropdown>()->expanded);
}

// Each setter is given good and bad values, and the recorded values are compared afterwards, so a
// refused value that still reached a handler would show up as an extra entry.
TEST_F(ConsoleTest, SettersFireTheHandlers) {
    EXPECT_EQ(run("toggle SoundToggle on"), "\"ok\"");
    EXPECT_EQ(run("toggle SoundToggle maybe"), "error: expected on or off, not 'maybe'");
    EXPECT_EQ(json("get SoundToggle")["toggle"], true);
    // 20 lies beyond the slider's end and is clamped, not refused: the handler gets 10.
    EXPECT_EQ(run("slide Volume 20"), "\"ok\"");
    EXPECT_EQ(run("slide Volume 2.5"), "\"ok\"");
    EXPECT_EQ(run("slide Volume loud"), "error: the value must be a number, not 'loud'");
    // Number parsers commonly accept "nan", and it would slip through comparisons with the
    // slider's ends, so it has to be refused as text.
    EXPECT_EQ(run("slide Volume nan"), "error: the value must be a number, not 'nan'");
    EXPECT_EQ(seen.slides, (std::vector<float>{10, 2.5f}));
    EXPECT_EQ(run("choose Difficulty 2"), "\"ok\"");
    // The options are numbered from 0, so with three of them 2 is the last valid choice.
    EXPECT_EQ(run("choose Difficulty 3"), "error: Difficulty has 3 options; there is no option 3");
    EXPECT_EQ(run("choose Difficulty -1"), "error: Difficulty has 3 options; there is no option -1");
    EXPECT_EQ(run("choose OkButton 0"), "error: OkButton has no drop-down");
    EXPECT_EQ(seen.choices, (std::vector<int>{2}));
    // The rest of the line is the text: spaces before it are dropped, while those inside it and at
    // its end are kept.
    EXPECT_EQ(run("type NameField  two  words "), "\"ok\"");
    EXPECT_EQ(run("type NameField a much longer name than fits"), "\"ok\"");
    EXPECT_EQ(seen.edits, (std::vector<std::string>{"two  words ", "a much longe"}));
    // The field passes its text on to the label that displays it, already cut to the limit.
    EXPECT_EQ(json("get NameText")["label"], "a much longe");
    // No text at all is a valid value and empties the field, not a usage error.
    EXPECT_EQ(run("type NameField"), "\"ok\"");
    EXPECT_EQ(json("get NameField")["field"], "");
    EXPECT_EQ(run("type Volume 3"), "error: Volume has no text field");
}

// A release needs a hold before it. The first and refused release must not reach the handler, so
// one press and one release are left at the end.
TEST_F(ConsoleTest, HoldAndRelease) {
    EXPECT_EQ(run("release HoldButton"), "error: HoldButton is not held");
    EXPECT_EQ(run("hold HoldButton"), "\"ok\"");
    EXPECT_EQ(run("release HoldButton"), "\"ok\"");
    EXPECT_EQ(run("hold GreyButton"), "error: GreyButton is not interactable");
    // Pc can be tapped, but holding asks for a button.
    EXPECT_EQ(run("hold Pc"), "error: Pc has no button");
    EXPECT_EQ(seen.presses, 1);
    EXPECT_EQ(seen.releases, 1);
}

// Game time runs at 60 frames a second: 1 second gives 60 frames and half a second 30 more. The
// refused times must add none, so the count is still 90 at the end.
TEST_F(ConsoleTest, AdvanceRunsGameTime) {
    EXPECT_EQ(run("advance 1"), "\"ok\"");
    EXPECT_EQ(eng::Engine::get().frameCount(), 60u);
    EXPECT_EQ(run("advance 0.5"), "\"ok\"");
    EXPECT_EQ(eng::Engine::get().frameCount(), 90u);
    for (const char* bad : {"advance -1", "advance 100001", "advance 1e300"})
        EXPECT_EQ(run(bad), "error: the time must be from 0 to 100000 seconds") << bad;
    // An infinite time is refused as no number, whereas 1e300 is read as a number and fails on the
    // range.
    EXPECT_EQ(run("advance inf"), "error: the time must be a number, not 'inf'");
    EXPECT_EQ(eng::Engine::get().frameCount(), 90u);
}

TEST_F(ConsoleTest, ScreenshotWritesThePngOfTheScreen) {
    // The name contains spaces, so the command has to take the rest of the line as the path. The
    // process number keeps test programs running side by side from sharing the file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("bb console shot " + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(run("screenshot " + file.string()), "\"ok\"");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = eng::decodePng(bytes);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 30);
    EXPECT_EQ(picture->height(), 20);
    // A blank screen comes out as opaque black, with the alpha channel at 255.
    EXPECT_EQ(picture->at(3, 4), (eng::Rgba{0, 0, 0, 255}));
    std::filesystem::remove(file);
    EXPECT_EQ(run("screenshot /nonexistent-folder/x.png"), "error: cannot write '/nonexistent-folder/x.png'");
}

TEST_F(ConsoleTest, SetMenuChangesAllOrNothing) {
    EXPECT_EQ(run("set-menu loadAction=0 saveName=a difficulty=3 startingYear=1995 sbm=52 im=true"), "\"ok\"");
    // A reference to the global parameters, so the checks below see what later commands change.
    const bb::MenuParams& p = bb::menuParams();
    EXPECT_EQ(p.loadAction, 0);
    EXPECT_EQ(p.saveName, "a");
    EXPECT_EQ(p.difficulty, 3);
    EXPECT_EQ(p.startingYear, 1995);
    EXPECT_EQ(p.sbm, 52);
    EXPECT_TRUE(p.im);
    // The valid difficulty=1 stands before the bad key. A command that applied pairs as it read
    // them would leave 1 behind, but the value is still 3 further down.
    EXPECT_EQ(run("set-menu difficulty=1 colour=blue"), "error: unknown menu parameter 'colour'");
    EXPECT_EQ(run("set-menu difficulty=x"), "error: difficulty must be a whole number, not 'x'");
    EXPECT_EQ(run("set-menu difficulty"), "error: expected KEY=VALUE, not 'difficulty'");
    // The calendar could not count on from a year near the end of the integers.
    EXPECT_EQ(run("set-menu difficulty=1 startingYear=2147483647"),
              "error: startingYear must be at most 1000000, not 2147483647");
    EXPECT_EQ(p.difficulty, 3);
    EXPECT_EQ(p.startingYear, 1995);
    // An empty value clears the save name instead of storing an empty string. The flag takes off
    // here as it took true above.
    EXPECT_EQ(run("set-menu saveName= im=off"), "\"ok\"");
    EXPECT_FALSE(p.saveName.has_value());
    EXPECT_FALSE(p.im);
}

TEST_F(ConsoleTest, StateOfTheMenuIsTheMenuParameters) {
    // Index 0 is the menu's, and the fixture does not register it. In the test scene, state has
    // nothing to tell and answers with an empty object.
    eng::Engine::get().registerScene(0, [](eng::Scene& s) { s.create("Menu"); });
    EXPECT_EQ(run("state"), "{}");
    run("set-menu loadAction=1 saveName=old");
    run("open-scene 0");
    EXPECT_EQ(run("state"),
              R"({"loadAction":1,"saveName":"old","startingYear":2000,"difficulty":2,"sbm":0,"im":false})");
}

TEST_F(ConsoleTest, RunAnswersEveryCommandOnOneLineUntilQuit) {
    // A blank line and a comment get no answer, a carriage return before the line break does no
    // harm, and the scene after quit is not read any more: four answers for the whole input.
    std::istringstream in("scene\n\n# a comment\r\nbogus command\r\ntap OkButton\nquit\nscene\n");
    std::ostringstream out;
    console.run(in, out);
    EXPECT_EQ(out.str(), "7\nerror: unknown command 'bogus'\n\"ok\"\n\"ok\"\n");
    EXPECT_TRUE(console.finished());
    EXPECT_EQ(seen.okClicks, 1);
}

// Three properties must hold for whatever is typed: no crash, no line break in an answer, and
// valid JSON unless the answer is empty or an error. A program reading answers line by line
// depends on the last two.
TEST_F(ConsoleTest, GarbageNeverStopsTheConsole) {
    // The words mix commands, arguments and stray punctuation. The list has neither quit, which
    // ends the console, nor screenshot, which writes files.
    const std::vector<std::string> words = {
        "scene", "open-scene", "find", "get", "tree", "tap", "hold", "release", "type", "slide", "toggle",
        "choose", "advance", "state", "set-menu", "7", "8", "-3", "0.01", "1e5", "on", "off", "Slot0",
        "World/ShelfA/Slot0", "OkButton", "Volume", "Difficulty", "NameField", "SoundToggle", "HoldButton",
        "Pc", "HiddenPc", "/", "//", "World/", "=", "im=", "difficulty=2", "\xff\xfe", "\"", "{", "}", "\\"};
    // With a fixed seed this generator yields the same sequence on each platform, so a failing
    // line comes up again in the next run.
    std::mt19937 rng(20240601);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        // One round in three is up to 39 raw bytes, NUL and line breaks included. The others join
        // one to four known words, which get past the command name and into the handling of
        // arguments.
        if (i % 3 == 0) {
            int length = int(rng() % 40);
            for (int k = 0; k < length; ++k) line += char(rng() % 256);
        } else {
            int count = 1 + int(rng() % 4);
            for (int k = 0; k < count; ++k) line += (k ? " " : "") + words[rng() % words.size()];
        }
        std::string answer = console.execute(line);
        ASSERT_EQ(answer.find('\n'), std::string::npos) << line;
        if (answer.empty() || answer.rfind("error: ", 0) == 0) continue;
        ASSERT_TRUE(eng::Json::accept(answer)) << line << " -> " << answer;
    }
    // Whatever happened, the console still answers.
    EXPECT_FALSE(run("scene").empty());
}

// ---- the built program, end to end ----

struct ProgramRun {
    // Stays -1 unless the run ended by exiting, so it cannot be taken for a real exit status.
    int status = -1;
    std::string out, err;
};

// Wraps a text for the shell in single quotes, inside which nothing but the quote itself is
// special. Such a quote closes the string, adds an escaped one and opens it again: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened reads as empty, which the wait in gameLeftRunning relies on while
// the program's output file may not exist yet.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The input, the output files and the data folder lie below one temporary folder. Several runs
// inside a test share that data folder, which is how the tests of two games and of later starts
// work.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bb-console-XXXXXX";
        // The call replaces the X's in the array by a unique ending, so the folder name is taken
        // from it afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `environment`: variables to set for the run, as the shell writes them.
    ProgramRun runProgram(const std::string& args, const std::string& input, const std::string& environment = "") {
        // The temporary stream is closed at the end of the statement, so the input is complete on
        // disk before the shell opens it. Input always comes from a file, so a script without quit
        // ends where the file does.
        std::ofstream(dir / "in.txt") << input;
        // The environment and the arguments go into the command unquoted, which lets them hold
        // several words; a caller has to quote the paths in them.
        std::string command = environment + " " + quoted(BEIGEBOX_BINARY) + " " + args + " < " + quoted((dir / "in.txt").string()) +
                              " > " + quoted((dir / "out.txt").string()) + " 2> " +
                              quoted((dir / "err.txt").string());
        int raw = std::system(command.c_str());
        ProgramRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(dir / "out.txt");
        r.err = readFile(dir / "err.txt");
        return r;
    }
    std::string dataDirArg() const { return "--data-dir " + quoted((dir / "data").string()); }

    std::filesystem::path dir;
};

// A line break at the end adds no empty line, so the size of the result equals the number of
// answers.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A game left running beside the test's, typed into through a pipe, its
// answers gathered in `out`: returned once `input` has `answers` lines of
// answer there (or ten seconds have gone), nullptr when it cannot start.
FILE* gameLeftRunning(const std::string& args, const std::filesystem::path& out, const std::string& input,
                      size_t answers) {
    const std::string command =
        quoted(BEIGEBOX_BINARY) + " --headless " + args + " > " + quoted(out.string()) + " 2> /dev/null";
    // The write end of the pipe is the game's input. As long as it stays open the game meets no
    // end of input and keeps running; the caller has to close it with pclose.
    FILE* game = ::popen(command.c_str(), "w");
    if (!game) return nullptr;
    std::fputs(input.c_str(), game);
    // Without the flush the commands could stay in this process's buffer, and the wait below would
    // run out with no answer.
    std::fflush(game);
    // 400 rounds of 25 milliseconds make the ten seconds. Running out of time is not reported, so
    // callers check the number of lines themselves.
    for (int wait = 0; wait < 400 && lines(readFile(out)).size() < answers; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return game;
}

// The player's locale writes the numbers on the screen, and the save file
// stays in JSON's own form.
TEST_F(ProgramTest, NumbersFollowThePlayersCultureAndFilesDoNot) {
    const std::string script =
        "set-menu loadAction=0 saveName=Komma difficulty=1 startingYear=2000\n"
        "open-scene 1\n"
        "get MoneyText\n"
        "tap OpenGameMenuPanelButton\n"
        "tap SaveButton\n"
        "advance 0.1\n"
        "quit\n";
    // The locale is set for this one run and leaves the test program's own as it is.
    ProgramRun r = runProgram("--headless --seed 3 " + dataDirArg(), script, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 7u) << r.out;
    // A whole amount from 200 to 399 at difficulty 1.
    const std::string money = eng::Json::parse(out[2])["label"];
    // Three digits, the decimal comma and one decimal, as in 249,0. The same digits must stand in
    // the save as 249.0, with a point.
    ASSERT_EQ(money.size(), 5u) << money;
    EXPECT_EQ(money.substr(3), ",0") << "the locale de_DE.UTF-8 must be installed: see scripts/setup.sh";
    const std::string save = readFile(dir / "data" / "Komma.kvts");
    EXPECT_NE(save.find("\"money\":" + money.substr(0, 3) + ".0,"), std::string::npos) << save;
}

TEST_F(ProgramTest, HeadlessStartsInTheMenuAndSurvivesABadCommand) {
    // Three answers for four commands, because nothing after quit is answered. A bad command
    // before it neither ends the program nor changes its exit status.
    ProgramRun r = runProgram("--headless " + dataDirArg(), "scene\nbogus command\nquit\nscene\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_EQ(out[0], "0");
    EXPECT_EQ(out[1], "error: unknown command 'bogus'");
    EXPECT_EQ(out[2], "\"ok\"");
}

TEST_F(ProgramTest, NewHardGameStartsInDebtWithARedLabel) {
    std::ofstream(dir / "script.txt") << "set-menu loadAction=0 saveName=a difficulty=3\nopen-scene 1\n"
                                         "get MoneyText\nstate\nquit\n";
    // The commands come from the script file while the standard input is empty.
    ProgramRun r = runProgram("--headless --seed 1 " + dataDirArg() + " --script " +
                                  quoted((dir / "script.txt").string()),
                              "");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 5u) << r.out;
    EXPECT_EQ(out[0], "\"ok\"");
    EXPECT_EQ(out[1], "\"ok\"");
    eng::Json label = eng::Json::parse(out[2]);
    const eng::Color red = bb::gm::kNoMoneyColor;
    // The expected colour is taken from the game's own constant, so the test follows if the shade
    // is changed.
    EXPECT_EQ(label["color"], eng::Json({red.r, red.g, red.b, red.a}));
    eng::Json state = eng::Json::parse(out[3]);
    float money = state["money"].get<float>();
    EXPECT_GE(money, -100);
    EXPECT_LE(money, -1);
    // The starting amount is drawn at random but is whole, so cutting off the decimals must not
    // change it.
    EXPECT_EQ(money, float(int(money)));
    // The label shows the amount with one decimal, so a debt of 37 has to read -37.0.
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << money;
    EXPECT_EQ(label["label"], text.str());
    EXPECT_EQ(state["saveName"], "a");
    EXPECT_EQ(state["difficulty"], 3);
    EXPECT_EQ(state["sbm"], 0);
    for (const char* place : {"desk", "shed", "dumpster", "counter", "stock", "hall"})
        EXPECT_TRUE(state[place].is_array()) << place;
    EXPECT_EQ(out[4], "\"ok\"");
}

TEST_F(ProgramTest, APlayerStartsANewGameThroughTheMenu) {
    // No set-menu and no open-scene here: the name, the difficulty and the change to scene 1 all
    // have to come through the menu's own controls.
    ProgramRun r = runProgram("--headless --seed 5 " + dataDirArg(),
                              "tap OpenNewGamePanelButton\ntype NameInputField First shop\n"
                              "choose DifficultyDropdown 0\ntap NewButton\nscene\nstate\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 6u) << r.out;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[size_t(i)], "\"ok\"") << i;
    EXPECT_EQ(out[4], "1");
    eng::Json state = eng::Json::parse(out[5]);
    EXPECT_EQ(state["saveName"], "First shop");
    // The drop-down counts from 0 and the difficulties from 1, so option 0 gives difficulty 1.
    EXPECT_EQ(state["difficulty"], 1);
    float money = state["money"].get<float>();
    EXPECT_GE(money, 200);
    EXPECT_LE(money, 399);
}

TEST_F(ProgramTest, TheMenusQuitButtonEndsTheConsole) {
    // The tap itself is still answered, but the scene command behind it is not.
    ProgramRun r = runProgram("--headless " + dataDirArg(), "tap QuitGameButton\nscene\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\"ok\"\n");
}

// Neither run saves the game, so the second finds no save from the first. The complete state is
// compared, and a random draw that did not come from the seed would make the two outputs differ.
TEST_F(ProgramTest, SameSeedSameGame) {
    const std::string input = "set-menu loadAction=0 saveName=s difficulty=2\nopen-scene 1\nstate\n";
    ProgramRun a = runProgram("--headless --seed 99 " + dataDirArg(), input);
    ProgramRun b = runProgram("--headless --seed 99 " + dataDirArg(), input);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

TEST_F(ProgramTest, CommandLineAnswers) {
    ProgramRun version = runProgram("--version", "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("beigebox ") + BEIGEBOX_VERSION + "\n");
    ProgramRun help = runProgram("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: beigebox", 0), 0u);
    ProgramRun bad = runProgram("--headless --colour blue", "");
    // A mistake on the command line exits with 2, while a start that fails over a file exits with
    // 1. The usage goes to the error output here and to the standard output for --help.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("beigebox: unknown option --colour\n\nUsage: beigebox", 0), 0u) << bad.err;
}

// In the window too, where the game boots while the video system starts: no
// command of the script is answered and only the reason is printed.
TEST_F(ProgramTest, AFaultyCatalogueStopsTheStart) {
    std::ofstream(dir / "parts.json") << "{ not json";
    std::ofstream(dir / "script.txt") << "scene\n";
    // Both the script and the standard input hold a scene command, so a front end that answered
    // before the catalogue was checked would leave something in the output.
    for (const std::string frontEnd : {"--headless", "--size 540x1170"}) {
        const std::string args = frontEnd + " " + dataDirArg() + " --script " + quoted((dir / "script.txt").string());
        ProgramRun broken = runProgram(args + " --catalogue " + quoted((dir / "parts.json").string()), "scene\n");
        EXPECT_EQ(broken.status, 1) << frontEnd;
        EXPECT_EQ(broken.out, "") << frontEnd;
        EXPECT_NE(broken.err.find("parts.json"), std::string::npos) << frontEnd << ": " << broken.err;
        ProgramRun missing = runProgram(args + " --catalogue " + quoted((dir / "none.json").string()), "scene\n");
        EXPECT_EQ(missing.status, 1) << frontEnd;
        EXPECT_EQ(missing.out, "") << frontEnd;
        // A file that is not there has a message of its own, while for broken JSON the test asks
        // just for the file's name.
        EXPECT_EQ(missing.err, "beigebox: cannot read the catalogue " + (dir / "none.json").string() + "\n")
            << frontEnd;
    }
}

// Two games on one data folder: while the first has a save open, the second
// refuses to save over it and says so; once the first has gone, it saves.
TEST_F(ProgramTest, ASecondGameRefusesToSaveOverTheSaveTheFirstHoldsOpen) {
    const std::filesystem::path firstOut = dir / "first.txt";
    FILE* first =
        gameLeftRunning(dataDirArg(), firstOut, "set-menu loadAction=0 saveName=Shared\nopen-scene 1\nscene\n", 3);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(lines(readFile(firstOut)).size(), 3u) << "the first game is open";

    // Six commands give six answers, and the text of InfoText is the fifth, index 4.
    const std::string saveAndTell = "set-menu loadAction=0 saveName=Shared\nopen-scene 1\ntap OpenGameMenuPanelButton\n"
                                    "tap SaveButton\nget InfoText\nquit\n";
    auto told = [](const ProgramRun& run) {
        const std::vector<std::string> answers = lines(run.out);
        // When the count is wrong the raw output is returned, so the failed comparison shows what
        // the program really said.
        return answers.size() == 6 ? eng::Json::parse(answers[4])["label"].get<std::string>() : run.out;
    };
    const ProgramRun second = runProgram("--headless " + dataDirArg(), saveAndTell);
    EXPECT_EQ(told(second), "The game could not be saved: the save Shared is open in another game.");
    // The first game has opened its save but not written it yet, so a file here could come from
    // the second game alone.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "Shared.kvts"));

    // Four more answers follow the first three, which puts the text of InfoText at index 5.
    std::fputs("tap OpenGameMenuPanelButton\ntap SaveButton\nget InfoText\nquit\n", first);
    // Closing sends what is still buffered, waits for the game to end and gives its status. The
    // next run must come after this, when the name is free again.
    EXPECT_EQ(::pclose(first), 0);
    const std::vector<std::string> firstAnswers = lines(readFile(firstOut));
    ASSERT_EQ(firstAnswers.size(), 7u);
    EXPECT_EQ(eng::Json::parse(firstAnswers[5])["label"], "Game saved");
    EXPECT_EQ(told(runProgram("--headless " + dataDirArg(), saveAndTell)), "Game saved") << "the first has gone";
}

// The preferences (the play time) are one file for every game on a folder:
// the first game holds it, and a second one started beside it reads it,
// writes nothing over it and says that its time is not counted.
TEST_F(ProgramTest, ASecondGameWritesNothingOverThePreferencesTheFirstHolds) {
    const std::filesystem::path firstOut = dir / "first.txt";
    FILE* first = gameLeftRunning(dataDirArg(), firstOut,
                                  "get TimePlayedText\nset-menu loadAction=0 saveName=First\nopen-scene 1\nscene\n", 4);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(lines(readFile(firstOut)).size(), 4u) << "the first game is open";
    auto labelOf = [](const std::string& answer) { return eng::Json::parse(answer)["label"].get<std::string>(); };
    EXPECT_EQ(labelOf(lines(readFile(firstOut))[0]), "Time played: 0min");

    const std::filesystem::path preferences = dir / "data" / "preferences.json";
    // 181 seconds are just over three minutes, time enough for a game that counted to have written
    // the file.
    const ProgramRun second = runProgram("--headless " + dataDirArg(),
                                         "get TimePlayedText\nset-menu loadAction=0 saveName=Second\nopen-scene 1\n"
                                         "advance 181\nquit\n");
    ASSERT_EQ(lines(second.out).size(), 5u) << second.out;
    EXPECT_EQ(labelOf(lines(second.out)[0]), "Time played: 0min (another open game counts it)");
    EXPECT_FALSE(std::filesystem::exists(preferences)) << "three minutes of the second game written over the first's";

    // 61 seconds of play leave 60.0 in the file, one whole minute. The second game's 181 seconds
    // must not appear in it.
    std::fputs("advance 61\nquit\n", first);
    EXPECT_EQ(::pclose(first), 0);
    EXPECT_EQ(eng::Json::parse(readFile(preferences)), eng::Json::parse(R"({"timePlayed":60.0})"));
    const ProgramRun alone = runProgram("--headless " + dataDirArg(), "get TimePlayedText\nquit\n");
    EXPECT_EQ(labelOf(lines(alone.out)[0]), "Time played: 1min") << "the first has gone";
}

// A game killed in the middle of a write leaves its temporary file behind:
// the next start clears those of games no longer running, and only those.
TEST_F(ProgramTest, TheStartClearsTheTemporaryFilesOfGamesNoLongerRunning) {
    // A child that ends at once supplies a process number that really existed and, once waited
    // for, belongs to no running process.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit leaves without running exit handlers or flushing buffers copied from the parent, which
    // could print the test output twice.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::filesystem::path data = dir / "data";
    // The folder is made here and not by the game, because the leftovers must lie in it before the
    // start.
    std::filesystem::create_directories(data);
    // The name carries the number of the process that wrote it, which is how the start can tell a
    // leftover from a write still going on.
    const std::string ofGone = ".beigebox-write-" + std::to_string(gone) + "-7.tmp";
    // The first process of the system runs for as long as the system does.
    const std::string ofRunning = ".beigebox-write-1-0.tmp";
    for (const std::string& name : {ofGone, ofRunning, std::string("notes.tmp")}) std::ofstream(data / name) << "cut short";
    const ProgramRun r = runProgram("--headless " + dataDirArg(), "quit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data / ofGone));
    EXPECT_TRUE(std::filesystem::exists(data / ofRunning));
    EXPECT_TRUE(std::filesystem::exists(data / "notes.tmp")) << "not one of the game's";
}

// A game given its data folder makes and reads nothing in the default one.
TEST_F(ProgramTest, WithADataFolderGivenTheDefaultOneIsNeverMade) {
    // With HOME pointed at an empty folder and XDG_DATA_HOME unset, a default data folder would
    // have to appear in here.
    const std::filesystem::path home = dir / "home";
    std::filesystem::create_directories(home);
    // The script saves, plays for more than a minute and returns to the menu, so both the save and
    // the play time have had cause to be written.
    const std::string script = "set-menu loadAction=0 saveName=Elsewhere\nopen-scene 1\nadvance 61\n"
                               "tap OpenGameMenuPanelButton\ntap SaveButton\nopen-scene 0\nadvance 0.1\nquit\n";
    ProgramRun r = runProgram("--headless " + dataDirArg(), script, "env -u XDG_DATA_HOME HOME=" + quoted(home.string()));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "Elsewhere.kvts"));
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing under " << home;
}

// Only a regular file of a sane size is read as the catalogue: a device, a
// pipe or a folder read for ever, hung or ran out of memory.
TEST_F(ProgramTest, ACatalogueThatIsNoRegularFileIsRefusedAtOnce) {
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The
    // program must look at the kind of file before it opens it, or this test would hang.
    const std::filesystem::path fifo = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo.string(), dir.string()}) {
        ProgramRun r = runProgram("--headless " + dataDirArg() + " --catalogue " + quoted(path), "scene\n");
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_EQ(r.err, "beigebox: cannot read the catalogue " + path + ": it is not a regular file\n");
    }
    // A regular file larger than any catalogue, refused by its size (sparse: it takes no room).
    const std::filesystem::path huge = dir / "huge.json";
    // The file has to exist before it can be resized.
    std::ofstream(huge).close();
    // 256 shifted by 20 is 268435456, the limit named in the message; one byte more is the
    // smallest size that must be refused.
    std::filesystem::resize_file(huge, (256u << 20) + 1);
    ProgramRun r = runProgram("--headless " + dataDirArg() + " --catalogue " + quoted(huge.string()), "scene\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "beigebox: cannot read the catalogue " + huge.string() + ": it is larger than 268435456 bytes\n");
}

// Values no part can have are refused as a missing key is, naming the file,
// the entry and the key.
TEST_F(ProgramTest, ACatalogueWithValuesNoPartCanHaveStopsTheStart) {
    struct Case {
        const char* array;
        const char* key;
        eng::Json value;
        std::string told;
    };
    // Prices, speeds and capacities are told as decimals, so -10 comes back as -10.0, while cores
    // and years stay whole. The text 1e300 stands for a bare number: it fits a double but lies far
    // beyond a float.
    const Case cases[] = {
        {"PcCpus", "startingPrice", -10, "startingPrice must be 0 or more, not -10.0"},
        {"PcCpus", "speed", -4.5, "speed must be 0 or more, not -4.5"},
        {"PcCpus", "cores", -1, "cores must be 0 or more, not -1"},
        {"PcHdds", "capacity", -40, "capacity must be 0 or more, not -40.0"},
        {"PcCases", "startingPrice", "1e300", "startingPrice is out of range"},
        {"PcGpus", "yearAvailable", -5000, "yearAvailable must be a year from 1900 to 9999, not -5000"},
        {"PcMonitors", "yearAvailable", 100000, "yearAvailable must be a year from 1900 to 9999, not 100000"},
        {"PcDrives", "yearDiscontinued", 1066, "yearDiscontinued must be a year from 1900 to 9999, not 1066"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.array) + "." + c.key);
        // Each case starts from a fresh copy of the built-in catalogue and changes a single value
        // in the first entry of one array, so the fault reported can be no other.
        eng::Json catalogue = eng::Json::parse(bb::embeddedCatalogueJson());
        catalogue[c.array][0][c.key] = c.value;
        const std::filesystem::path file = dir / "odd.json";
        std::string text = catalogue.dump();
        // Numbers beyond a float are written as themselves.
        if (c.value.is_string()) text.replace(text.find("\"" + c.value.get<std::string>() + "\""), c.value.get<std::string>().size() + 2, c.value.get<std::string>());
        std::ofstream(file) << text;
        ProgramRun r = runProgram("--headless " + dataDirArg() + " --catalogue " + quoted(file.string()), "scene\n");
        EXPECT_EQ(r.status, 1);
        // The message names the entry by array, index and name, in the form PcCpus[0] ("its
        // name").
        const std::string entry = std::string(c.array) + "[0] (\"" + catalogue[c.array][0]["Name"].get<std::string>() + "\")";
        EXPECT_EQ(r.err, "beigebox: " + file.string() + ": " + entry + ": " + c.told + "\n");
    }
}

// A rarity of 0 or less is a part that is never drawn, not a fault: a
// catalogue whose memories all have one starts, and its PCs have none.
TEST_F(ProgramTest, APartOfRarityBelowZeroIsNeverDrawn) {
    eng::Json catalogue = eng::Json::parse(bb::embeddedCatalogueJson());
    for (eng::Json& ram : catalogue["PcRams"]) ram["rarity"] = -3;
    // One memory gets exactly 0 and the others -3, so both the border and the values below it are
    // tried in one run.
    catalogue["PcRams"][0]["rarity"] = 0;
    const std::filesystem::path file = dir / "rare.json";
    std::ofstream(file) << catalogue.dump();
    ProgramRun r = runProgram("--headless --seed 2 " + dataDirArg() + " --catalogue " + quoted(file.string()),
                              "set-menu loadAction=0 saveName=Rare difficulty=1 startingYear=2000 sbm=0\n"
                              "open-scene 1\nstate\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> answers = lines(r.out);
    ASSERT_EQ(answers.size(), 4u) << r.out;
    const eng::Json state = eng::Json::parse(answers[2]);
    const eng::Json gift = state["shed"][0];
    ASSERT_EQ(gift["type"], 0) << "the starting gift, a PC";
    // A part field of -1 means that there is none. The processor must still be drawn, which shows
    // that the missing memory is due to the rarities and not to an empty PC.
    EXPECT_NE(gift["pcCpu"], -1);
    EXPECT_EQ(gift["pcRam"], -1) << "no memory can be drawn";
    for (const eng::Json& item : state["dumpster"]) {
        // An empty place in the dumpster is null and has no fields to look at.
        if (!item.is_null()) {
            EXPECT_EQ(item["pcRam"], -1);
        }
    }
}

// A NUL or another control character typed into a command used to end the
// answer where it stood: the reason is printed whole, with them escaped.
TEST_F(ProgramTest, AControlCharacterInACommandIsPrintedEscapedInItsWholeAnswer) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL in the string by taking the literal's full length; without it the
    // text would end after the a.
    const std::string input = "get a\0b\n"s + "find x\x01y\n" + "tap \x1b[2J\nquit\n";
    ProgramRun r = runProgram("--headless " + dataDirArg(), input);
    EXPECT_EQ(r.status, 0) << r.err;
    // find does not repeat the name it was given, so its answer is a plain empty list, while both
    // refusals show the control characters as \x and two hex digits.
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"error: no object named 'a\\x00b'", "[]",
                                                       "error: no object named '\\x1b[2J'", "\"ok\""}));
}

// The standard input is no substitute for a script that was asked for: the program stops with 1
// and names the path.
TEST_F(ProgramTest, AMissingScriptStopsTheStart) {
    ProgramRun r = runProgram("--headless " + dataDirArg() + " --script " + quoted((dir / "none.txt").string()), "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "beigebox: cannot read the script " + (dir / "none.txt").string() + "\n");
}

}  // namespace
