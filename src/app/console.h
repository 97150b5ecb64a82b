#pragma once
// The headless console: drives the running game through its real controls,
// one command a line, one answer a line (a JSON value, or "error: " and why).
// It is how the game is tested end to end, soaked and benchmarked.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/json_records.h"

namespace eng {
class Engine;
class Object;
class Scene;
}  // namespace eng

namespace bb {

class Console {
public:
    explicit Console(eng::Engine& engine);

    // Runs one command line and returns its answer, without a newline. A blank
    // line or a line starting with '#' is no command and returns nothing.
    std::string execute(const std::string& line);
    // Reads commands until the input ends or `quit`; every answer is written
    // on its own line and flushed at once, so a driving program can wait for it.
    void run(std::istream& in, std::ostream& out);
    bool finished() const { return finished_; }

private:
    using Args = std::vector<std::string>;
    using Handler = std::function<eng::Json(Console&, const Args& args, const std::string& rest)>;
    struct Command {
        Handler handler;
        size_t minArgs = 0, maxArgs = 0;
        const char* usage = "";
    };
    static const std::map<std::string, Command>& commands();

    eng::Scene& currentScene() const;
    eng::Object& resolve(const std::string& path) const;

    eng::Json scene(const Args&, const std::string&);
    eng::Json openScene(const Args& args, const std::string&);
    eng::Json find(const Args& args, const std::string&);
    eng::Json get(const Args& args, const std::string&);
    eng::Json tree(const Args& args, const std::string&);
    eng::Json tap(const Args& args, const std::string&);
    eng::Json hold(const Args& args, const std::string&);
    eng::Json release(const Args& args, const std::string&);
    eng::Json type(const Args& args, const std::string& rest);
    eng::Json slide(const Args& args, const std::string&);
    eng::Json toggle(const Args& args, const std::string&);
    eng::Json choose(const Args& args, const std::string&);
    eng::Json advance(const Args& args, const std::string&);
    eng::Json state(const Args&, const std::string&);
    eng::Json screenshot(const Args& args, const std::string& rest);
    eng::Json setMenu(const Args& args, const std::string&);
    eng::Json quit(const Args&, const std::string&);

    eng::Engine& engine_;
    bool finished_ = false;
};

// The fields of one object as `get` prints them; with `nested` the children
// are whole nodes (as `tree` prints them) rather than names.
eng::Json objectJson(const eng::Object& object, bool nested);

}  // namespace bb
