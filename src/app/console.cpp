/*
 * Turns lines of text into actions on the running game, and each outcome into one line of text.
 * run() feeds lines to execute(), which splits a line into words, looks the first one up in a
 * fixed table, checks the argument count and calls the handler. A handler returns a JSON value, or
 * throws, which execute() turns into an "error: " line. Handlers that act on an object look it up
 * by name or path in the current scene, so a scene must be open first. The commands share the
 * engine, whose clock they move only through advance(), and the flag that ends run().
 */
#include "app/console.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "calendar/time_system.h"
#include "platform/engine.h"
#include "platform/number_parse.h"
#include "platform/png.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene.h"
#include "platform/tap.h"
#include "platform/ui.h"
#include "records/menu_params.h"
#include "scenes/state_dump.h"

namespace bb {
namespace {

// A refusal: the command did nothing, and this says why. The reason keeps
// its whole text: what() would end it at a NUL the player typed.
struct ConsoleError : std::runtime_error {
    // The base class is initialised before the member, so it copies the text while it is still
    // there; only then is the string moved into reason.
    explicit ConsoleError(std::string why) : std::runtime_error(why), reason(std::move(why)) {}
    std::string reason;
};

// One call runs whole frames; a script asks for more in several calls. The cap
// keeps a mistyped number from hanging the run for hours.
constexpr double kMaxAdvanceSeconds = 100000;

// A JSON string, so it prints with its quotes, and a success can't be mistaken for an "error: "
// line.
const eng::Json kOk = "ok";

// A carriage return is no blank here, which is why execute() strips one from the end of the line
// itself.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks count as one separator and there is no quoting, so a word can't contain a blank.
// "tap  Menu/Play " gives "tap" and "Menu/Play".
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        // After trailing blanks the start is already the end of the text; the test keeps that
        // empty word out, and execute() relies on it when it reads the first character of the
        // first word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The text after the first word and the blanks that follow it.
std::string afterFirstWord(const std::string& text) {
    // type() applies this a second time to drop the path as well: "type Name a  b" becomes "Name a
    // b" and then "a  b", with the inner blanks kept.
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    while (i < text.size() && isBlank(text[i])) ++i;
    // The index is at most the text's size, for which substr() returns an empty string instead of
    // throwing.
    return text.substr(i);
}

// An answer is one line whatever was typed: control characters from the input
// are shown as \xNN.
std::string printable(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Read as unsigned, bytes from 0x80 up pass the test below and are copied unchanged, so UTF-8
    // text stays whole. As negative chars they would be taken for control characters and index the
    // digits out of range.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += char(c);
        } else {
            out += "\\x";
            // High half first, then low: a tab, 9, is shown as \x09.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && isBlank(text.back())) text.pop_back();
    return text;
}

// The whole text must be the number. The error code catches an empty text and a value too large
// for an int; the end pointer catches leftovers, as in "12x". from_chars also refuses leading
// blanks and a plus sign.
int parseInt(const std::string& text, const char* what) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw ConsoleError(std::string(what) + " must be a whole number, not '" + text + "'");
    return value;
}

int parseStartingYear(const std::string& text) {
    const int year = parseInt(text, "startingYear");
    if (year > kLastCountableYear)
        throw ConsoleError("startingYear must be at most " + std::to_string(kLastCountableYear) + ", not " + text);
    // The draws count ages from the year: far below any part's year they would overflow.
    if (year < kFirstCountableYear)
        throw ConsoleError("startingYear must be at least " + std::to_string(kFirstCountableYear) + ", not " + text);
    return year;
}

// The value must be finite because a NaN compares false with both limits in advance() and would
// slip through its range check.
double parseNumber(const std::string& text, const char* what) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = eng::parseFloating(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw ConsoleError(std::string(what) + " must be a number, not '" + text + "'");
    return value;
}

// The match is exact and case-sensitive: "On" is refused.
bool parseOnOff(const std::string& text) {
    if (text == "on" || text == "true" || text == "1") return true;
    if (text == "off" || text == "false" || text == "0") return false;
    throw ConsoleError("expected on or off, not '" + text + "'");
}

eng::Json colorJson(eng::Color c) { return eng::Json::array({c.r, c.g, c.b, c.a}); }

// The colour a player sees of the object: a button's face, else its text, else
// its picture, else its card.
std::optional<eng::Color> shownColor(const eng::Object& o) {
    if (auto* b = o.getComponent<eng::Button>()) return b->color;
    if (auto* l = o.getComponent<eng::Label>()) return l->color;
    if (auto* i = o.getComponent<eng::Image>()) return i->color;
    if (auto* r = o.getComponent<eng::RawImage>()) return r->color;
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) return s->color;
    if (auto* p = o.getComponent<eng::Panel>()) return p->color;
    // With no colour to show, addControls() leaves the "color" key out.
    return std::nullopt;
}

// An object with a RectTransform reports canvas coordinates, any other its world x and y without
// z, so the two kinds of position can't be compared directly.
eng::Json positionJson(const eng::Object& o) {
    if (auto* rt = o.getComponent<eng::RectTransform>()) {
        eng::Rect r = rt->canvasRect();
        return eng::Json::array({r.x, r.y});
    }
    eng::Vec3 w = o.worldPosition();
    return eng::Json::array({w.x, w.y});
}

// Adds keys only for the components the object has, so a missing key means there is nothing of
// that kind to report. The size is read from the transform's own rect, while the position in
// objectJson() comes from canvasRect().
void addControls(const eng::Object& o, eng::Json& j) {
    if (auto* rt = o.getComponent<eng::RectTransform>()) j["size"] = eng::Json::array({rt->rect.w, rt->rect.h});
    if (auto* l = o.getComponent<eng::Label>()) {
        j["label"] = l->text;
        j["fontSize"] = l->fontSize;
        j["bold"] = l->bold;
    }
    if (auto* b = o.getComponent<eng::Button>()) j["button"] = {{"interactable", b->isInteractable()}};
    if (auto* s = o.getComponent<eng::Slider>())
        j["slider"] = {{"value", s->value()}, {"min", s->minValue}, {"max", s->maxValue}, {"interactable", s->interactable}};
    if (auto* t = o.getComponent<eng::Toggle>()) j["toggle"] = t->isOn();
    if (auto* d = o.getComponent<eng::Dropdown>()) j["dropdown"] = {{"value", d->value()}, {"options", d->options}};
    if (auto* f = o.getComponent<eng::TextField>()) j["field"] = f->text();
    if (auto* r = o.getComponent<eng::RawImage>(); r && r->texture)
        j["picture"] = eng::Json::array({r->texture->width(), r->texture->height()});
    if (auto c = shownColor(o)) j["color"] = colorJson(*c);
    // Where a world picture lands on the canvas: a place's background is the
    // frame its controls must keep within.
    if (auto* sr = o.getComponent<eng::SpriteRenderer>(); sr && sr->sprite.picture) {
        const eng::Rect r = eng::spriteCanvasRect(o, *sr, eng::Engine::get().camera());
        j["drawn"] = eng::Json::array({r.x, r.y, r.w, r.h});
    }
}

// A control a player could act on now: shown, and not greyed out.
template <class Control>
Control& usableControl(const eng::Object& o, const std::string& path, const char* kind) {
    // The checks go from the general to the particular, so the refusal names the first obstacle:
    // no such control, then hidden, then not interactable.
    auto* c = o.getComponent<Control>();
    if (!c) throw ConsoleError(path + " has no " + kind);
    if (!o.activeInHierarchy()) throw ConsoleError(path + " is hidden");
    if (!c->interactable) throw ConsoleError(path + " is not interactable");
    return *c;
}

// A finger aimed at the middle of a control, or of a world object's tap area,
// meets whatever lies on top there first: an open window's backdrop, a card.
const eng::Object* coveringObject(const eng::Scene& scene, const eng::Camera& camera, const eng::Object& o) {
    eng::Vec2 aim;
    const auto* panel = o.getComponent<eng::Panel>();
    if (auto* rt = o.getComponent<eng::RectTransform>()) {
        // A button at (100, 40) measuring 60 by 20 is aimed at in its middle, (130, 50); a
        // tappable panel with the same rectangle is aimed at (101, 41), one unit inside its
        // corner.
        const eng::Rect r = rt->canvasRect();
        // A backdrop is tapped beside its card: at its very corner.
        aim = panel && panel->isTappable() ? eng::Vec2{r.x + 1, r.y + 1} : eng::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    } else if (auto* t = o.getComponent<eng::Tappable>()) {
        // The tap area's offset is in world units, so it is added before the point is converted to
        // the canvas.
        aim = camera.worldToCanvas(o.worldPosition() + eng::Vec3{t->offset.x, t->offset.y, 0});
    } else {
        return nullptr;
    }
    std::optional<eng::TapTarget> hit = eng::hitTest(scene, camera, aim);
    // A null result means uncovered: the finger meets nothing at that point, or meets the object
    // itself.
    if (!hit || hit->object == &o) return nullptr;
    // World objects may overlap one another (a monitor on its PC); only the UI covers them.
    if (!o.getComponent<eng::RectTransform>() && !hit->isUi) return nullptr;
    return hit->object;
}

// The order of the branches decides what a tap does when an object has several components. tap()
// calls this only for a UI control or a tappable panel, and the last branch takes whatever control
// remains for a slider.
eng::Json tapControl(const eng::Object& o, const std::string& path) {
    // A panel that also carries a control is left to the branches below, so the control gets the
    // tap and not the panel behind it.
    if (auto* panel = o.getComponent<eng::Panel>(); panel && panel->isTappable() && !eng::isUiControl(o)) {
        if (!o.activeInHierarchy()) throw ConsoleError(path + " is hidden");
        panel->tap();
    } else if (o.getComponent<eng::Button>()) {
        usableControl<eng::Button>(o, path, "button").click();
    } else if (o.getComponent<eng::Toggle>()) {
        auto& t = usableControl<eng::Toggle>(o, path, "toggle");
        t.setIsOn(!t.isOn());
    } else if (o.getComponent<eng::Dropdown>()) {
        auto& d = usableControl<eng::Dropdown>(o, path, "drop-down");
        // A tap only opens or closes the list; choose picks an option from it.
        d.expanded = !d.expanded;
    } else if (o.getComponent<eng::TextField>()) {
        usableControl<eng::TextField>(o, path, "text field").focused = true;
    } else {
        throw ConsoleError(path + " is a slider: set it with slide");
    }
    return kOk;
}

// Each value is parsed before its field is assigned, so a refused value leaves that field as it
// was. An empty saveName, typed as "saveName=", clears the name.
void setMenuParam(MenuParams& p, const std::string& key, const std::string& value) {
    if (key == "loadAction") p.loadAction = parseInt(value, key.c_str());
    else if (key == "saveName") p.saveName = value.empty() ? std::nullopt : std::optional<std::string>(value);
    else if (key == "startingYear") p.startingYear = parseStartingYear(value);
    else if (key == "difficulty") p.difficulty = parseInt(value, key.c_str());
    else if (key == "sbm") p.sbm = parseInt(value, key.c_str());
    else if (key == "im") p.im = parseOnOff(value);
    else throw ConsoleError("unknown menu parameter '" + key + "'");
}

}  // namespace

eng::Json objectJson(const eng::Object& o, bool nested) {
    eng::Json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = positionJson(o);
    eng::Json children = eng::Json::array();
    // When nested, each child is built by the same function, so the answer holds the whole
    // subtree.
    for (const auto& child : o.children()) children.push_back(nested ? objectJson(*child, true) : eng::Json(child->name()));
    j["children"] = std::move(children);
    j["tappable"] = o.getComponent<eng::Tappable>() != nullptr;
    addControls(o, j);
    return j;
}

// The engine is kept by reference and must outlive the console.
Console::Console(eng::Engine& engine) : engine_(engine) {}

// Built once, on the first call. The two numbers are the fewest and most arguments, not counting
// the command itself; SIZE_MAX sets no upper limit, for commands that take free text or a list. A
// new command needs a handler and a row here.
const std::map<std::string, Console::Command>& Console::commands() {
    static const std::map<std::string, Command> table = {
        {"scene", {&Console::scene, 0, 0, "scene"}},
        {"open-scene", {&Console::openScene, 1, 1, "open-scene N"}},
        {"find", {&Console::find, 1, 1, "find NAME"}},
        {"get", {&Console::get, 1, 1, "get PATH"}},
        {"tree", {&Console::tree, 0, 1, "tree [PATH]"}},
        {"tap", {&Console::tap, 1, 1, "tap PATH"}},
        {"hold", {&Console::hold, 1, 1, "hold PATH"}},
        {"release", {&Console::release, 1, 1, "release PATH"}},
        {"type", {&Console::type, 1, SIZE_MAX, "type PATH TEXT"}},
        {"slide", {&Console::slide, 2, 2, "slide PATH VALUE"}},
        {"toggle", {&Console::toggle, 2, 2, "toggle PATH on|off"}},
        {"choose", {&Console::choose, 2, 2, "choose PATH INDEX"}},
        {"advance", {&Console::advance, 1, 1, "advance SECONDS"}},
        {"state", {&Console::state, 0, 0, "state"}},
        {"screenshot", {&Console::screenshot, 1, SIZE_MAX, "screenshot FILE"}},
        {"set-menu", {&Console::setMenu, 1, SIZE_MAX, "set-menu KEY=VALUE ..."}},
        {"quit", {&Console::quit, 0, 0, "quit"}},
    };
    return table;
}

std::string Console::execute(const std::string& rawLine) {
    std::string line = rawLine;
    // std::getline removes only the newline, so a line ending in CR LF still carries the CR, which
    // would become part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Args words = splitWords(line);
    // Leading blanks are already gone, so an indented '#' also starts a comment.
    if (words.empty() || words[0][0] == '#') return {};
    try {
        auto it = commands().find(words[0]);
        if (it == commands().end()) throw ConsoleError("unknown command '" + words[0] + "'");
        const Command& command = it->second;
        Args args(words.begin() + 1, words.end());
        // "slide Volume" has one argument where two are needed, and is answered with "usage: slide
        // PATH VALUE".
        if (args.size() < command.minArgs || args.size() > command.maxArgs)
            throw ConsoleError(std::string("usage: ") + command.usage);
        // The handler gets the arguments twice: as words, and as the raw text after the command,
        // for those that must keep its blanks.
        eng::Json answer = command.handler(*this, args, afterFirstWord(line));
        // Invalid UTF-8 typed into a field must not stop the answer from printing.
        return answer.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
    } catch (const ConsoleError& e) {
        // This handler must stand before the one for std::exception, which is a base of
        // ConsoleError and would catch it first, losing the full reason.
        return "error: " + printable(e.reason);
    } catch (const std::exception& e) {
        return "error: " + printable(e.what());
    }
}

void Console::run(std::istream& in, std::ostream& out) {
    std::string line;
    // The flag is tested before a line is read, so nothing after quit is taken from the input,
    // while the answer to quit itself is still printed.
    while (!finished_ && std::getline(in, line)) {
        std::string answer = execute(line);
        // Only blank lines and comments give an empty answer; a driving program must not wait for
        // a reply to them.
        if (answer.empty()) continue;
        out << answer << std::endl;
        // A control of the game (the menu's quit button) may end the app too.
        if (engine_.app().quitRequested) finished_ = true;
    }
}

eng::Scene& Console::currentScene() const {
    eng::Scene* s = engine_.scene();
    if (!s) throw ConsoleError("no scene is open");
    return *s;
}

// Text without a slash is a bare name and must match exactly one object in the scene; text with a
// slash is looked up as a path.
eng::Object& Console::resolve(const std::string& path) const {
    eng::Scene& s = currentScene();
    if (path.find('/') == std::string::npos) {
        auto found = s.findAll(path);
        if (found.empty()) throw ConsoleError("no object named '" + path + "'");
        if (found.size() > 1)
            throw ConsoleError("'" + path + "' is ambiguous: " + std::to_string(found.size()) +
                               " objects have that name; give a path");
        return *found.front();
    }
    eng::Object* o = s.find(path);
    if (!o) throw ConsoleError("no object at '" + path + "'");
    return *o;
}

eng::Json Console::scene(const Args&, const std::string&) { return currentScene().index(); }

eng::Json Console::openScene(const Args& args, const std::string&) {
    int index = parseInt(args[0], "the scene index");
    // Checked first, so a wrong index is refused and the open scene stays as it is.
    if (!engine_.hasScene(index)) throw ConsoleError("there is no scene " + args[0]);
    engine_.loadScene(index);
    return kOk;
}

// No match gives an empty array, not an error. When resolve() calls a name ambiguous, the paths
// listed here tell the objects apart.
eng::Json Console::find(const Args& args, const std::string&) {
    eng::Json paths = eng::Json::array();
    for (eng::Object* o : currentScene().findAll(args[0])) paths.push_back(o->path());
    return paths;
}

eng::Json Console::get(const Args& args, const std::string&) { return objectJson(resolve(args[0]), false); }

// With a path the answer is one object; without one it is an array of the root's children, and the
// root itself is left out.
eng::Json Console::tree(const Args& args, const std::string&) {
    if (!args.empty()) return objectJson(resolve(args[0]), true);
    eng::Json top = eng::Json::array();
    for (const auto& child : currentScene().root().children()) top.push_back(objectJson(*child, true));
    return top;
}

eng::Json Console::tap(const Args& args, const std::string&) {
    const std::string& path = args[0];
    eng::Object& o = resolve(path);
    const auto* panel = o.getComponent<eng::Panel>();
    auto* tappable = o.getComponent<eng::Tappable>();
    const bool isControl = eng::isUiControl(o) || (panel && panel->isTappable());
    if (!isControl && !tappable) throw ConsoleError(path + " is neither a control nor tappable");
    // Asked only of a shown object, so that a hidden one is refused as hidden further on and not
    // as covered.
    if (o.activeInHierarchy())
        if (const eng::Object* cover = coveringObject(currentScene(), engine_.camera(), o))
            throw ConsoleError(path + " is covered by " + cover->path());
    // On an object that is both a control and tappable, the control wins.
    if (isControl) return tapControl(o, path);
    if (!o.activeInHierarchy()) throw ConsoleError(path + " is hidden");
    tappable->tap();
    return kOk;
}

// The press is left open: release ends it, and an advance between the two gives the time it is
// held.
eng::Json Console::hold(const Args& args, const std::string&) {
    usableControl<eng::Button>(resolve(args[0]), args[0], "button").press();
    return kOk;
}

eng::Json Console::release(const Args& args, const std::string&) {
    auto* button = resolve(args[0]).getComponent<eng::Button>();
    if (!button) throw ConsoleError(args[0] + " has no button");
    if (!button->isPressed()) throw ConsoleError(args[0] + " is not held");
    // A finger lifts even from a button that has gone hidden or grey meanwhile.
    button->release();
    return kOk;
}

eng::Json Console::type(const Args& args, const std::string& rest) {
    auto& field = usableControl<eng::TextField>(resolve(args[0]), args[0], "text field");
    // The raw text keeps inner and trailing blanks. With no text after the path the field is
    // emptied.
    field.setText(afterFirstWord(rest));
    // The edit ends only after the new text is in place, so whatever follows from it works on that
    // text.
    field.endEdit();
    return kOk;
}

eng::Json Console::slide(const Args& args, const std::string&) {
    // The control is checked before the value, so a hidden slider is reported even if the number
    // is bad too.
    auto& slider = usableControl<eng::Slider>(resolve(args[0]), args[0], "slider");
    slider.setValue(float(parseNumber(args[1], "the value")));
    return kOk;
}

eng::Json Console::toggle(const Args& args, const std::string&) {
    auto& t = usableControl<eng::Toggle>(resolve(args[0]), args[0], "toggle");
    // Sets the state asked for, whereas a tap flips it, so a script needn't know the current
    // state.
    t.setIsOn(parseOnOff(args[1]));
    return kOk;
}

eng::Json Console::choose(const Args& args, const std::string&) {
    auto& d = usableControl<eng::Dropdown>(resolve(args[0]), args[0], "drop-down");
    int index = parseInt(args[1], "the option index");
    // Options count from 0: with three of them, 0 to 2 are accepted and 3 is refused.
    if (index < 0 || size_t(index) >= d.options.size())
        throw ConsoleError(args[0] + " has " + std::to_string(d.options.size()) + " options; there is no option " +
                           args[1]);
    // The list is closed first, so anything setValue() sets off finds it closed.
    d.expanded = false;
    d.setValue(index);
    return kOk;
}

eng::Json Console::advance(const Args& args, const std::string&) {
    double seconds = parseNumber(args[0], "the time");
    if (seconds < 0 || seconds > kMaxAdvanceSeconds)
        throw ConsoleError("the time must be from 0 to " + std::to_string(int(kMaxAdvanceSeconds)) + " seconds");
    // Called only for its refusal: without an open scene the command fails before any time passes.
    currentScene();
    engine_.advance(seconds);
    return kOk;
}

eng::Json Console::state(const Args&, const std::string&) { return gameStateJson(currentScene()); }

eng::Json Console::screenshot(const Args&, const std::string& rest) {
    // The name is taken from the raw text, so it may contain blanks: "screenshot my shot.png"
    // writes "my shot.png". Only trailing blanks are dropped.
    std::string file = trimmedRight(rest);
    // The picture is encoded before the file is opened, so a failure here doesn't truncate an
    // existing file.
    std::vector<uint8_t> png = eng::encodePng(engine_.screen().readFrame());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes what is still buffered, so the one test below covers a failed open, write or
    // flush.
    out.close();
    if (!out) throw ConsoleError("cannot write '" + file + "'");
    return kOk;
}

eng::Json Console::setMenu(const Args& args, const std::string&) {
    // Checked whole before anything changes, so a bad pair leaves the menu as it was.
    MenuParams changed = menuParams();
    // The pairs are applied in order to the copy, so a repeated key takes its last value.
    // "difficulty=2 im=maybe" is refused at the second pair, and the difficulty stays unchanged
    // too.
    for (const std::string& pair : args) {
        // The first '=' splits the pair, so a value may contain more of them: "saveName=a=b" gives
        // the name "a=b".
        size_t eq = pair.find('=');
        if (eq == std::string::npos) throw ConsoleError("expected KEY=VALUE, not '" + pair + "'");
        setMenuParam(changed, pair.substr(0, eq), pair.substr(eq + 1));
    }
    menuParams() = changed;
    return kOk;
}

eng::Json Console::quit(const Args&, const std::string&) {
    // Only the console's own flag is set; run() sees it before reading the next line.
    finished_ = true;
    return kOk;
}

}  // namespace bb
