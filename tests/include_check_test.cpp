// The check of the layers' arrows (scripts/check_includes.sh), on trees of a
// few files made for each case and on the game's own sources.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the include-checking shell script as a separate process and compares its exit status and
// its whole output with what is expected. Most tests build a small tree with keptTree in a
// temporary folder, sometimes add one offending file with write, and pass the tree to check; the
// last one passes the real sources. The status stays -1 when the script did not exit normally, so
// a killed run cannot be taken for a pass or for a reported violation.
struct CheckRun {
    int status = -1;
    std::string out;
};

// Runs the check on the sources under `top`; its output goes to `out`.
CheckRun runCheck(const std::filesystem::path& top, const std::filesystem::path& out) {
    // The source folder is a string literal joined in at compile time. Single quotes keep paths
    // with spaces in one piece, and 2>&1 comes after the redirection so that error messages land
    // in the same file.
    const std::string command = "sh '" BEIGEBOX_SOURCE_DIR "/scripts/check_includes.sh' '" + top.string() + "' > '" +
                                out.string() + "' 2>&1";
    // The result is a wait status, not the exit code itself, hence the unpacking with WIFEXITED
    // and WEXITSTATUS below.
    const int raw = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

class Layers_IncludeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-include-check-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so dir_ is taken from pattern only
        // after the call has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A tree of sources under `name` that keeps every arrow.
    std::filesystem::path keptTree(const std::string& name) {
        // Holds the permitted edge cases as well: SDL under both platform/sdl and app, Box2D in
        // platform, and one controller including another.
        const std::filesystem::path top = dir_ / name;
        write(top, "src/platform/object.h", "#include <vector>\n");
        write(top, "src/platform/physics.cpp", "#include \"platform/object.h\"\n#include <box2d/box2d.h>\n");
        write(top, "src/platform/sdl/fonts.cpp", "#include <SDL.h>\n#include \"platform/object.h\"\n");
        write(top, "src/app/window_front_end.cpp", "#include <SDL.h>\n#include \"scenes/scenes.h\"\n");
        write(top, "src/scenes/scenes.cpp", "#include \"core/gm.h\"\n");
        write(top, "src/core/gm.cpp", "#include \"platform/object.h\"\n#include \"trading/pc_shop.h\"\n");
        return top;
    }
    static void write(const std::filesystem::path& top, const std::string& file, const std::string& text) {
        // An output stream does not create missing folders. The temporary stream closes at the end
        // of its statement, so the text is on disk before the script reads it.
        std::filesystem::create_directories((top / file).parent_path());
        std::ofstream(top / file) << text;
    }
    // The output file lies beside the trees, not inside one, so it is never among the files being
    // checked; each run overwrites it.
    CheckRun check(const std::filesystem::path& top) { return runCheck(top, dir_ / "check.out"); }

    std::filesystem::path dir_;
};

TEST_F(Layers_IncludeCheck, ATreeThatKeepsEveryArrowPasses) {
    const CheckRun r = check(keptTree("kept"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "includes: every arrow holds\n");
}

TEST_F(Layers_IncludeCheck, EachBrokenArrowIsNamedWithItsFileAndLine) {
    struct Case {
        // Path below the tree's top, the file's full text, and the exact report, which quotes the
        // offending line as written after its path and line number. In the first case the bad
        // include is on the second line, hence ":2:".
        const char* file;
        const char* text;
        const char* report;
    };
    const Case cases[] = {
        {"src/platform/ui.cpp", "#include <string>\n#include \"core/gm.h\"\n",
         "src/platform/ui.cpp:2:#include \"core/gm.h\": the engine includes game code; src/platform/ includes only "
         "itself and libraries\n"},
        {"src/platform/render/painter.h", "#include \"scenes/scene_kit.h\"\n",
         "src/platform/render/painter.h:1:#include \"scenes/scene_kit.h\": the engine includes game code; "
         "src/platform/ includes only itself and libraries\n"},
        {"src/platform/audio.cpp", "  #  include <SDL_audio.h>\n",
         "src/platform/audio.cpp:1:  #  include <SDL_audio.h>: SDL is included only in src/platform/sdl/ and "
         "src/app/\n"},
        {"src/trading/pc_shop.cpp", "#include \"SDL.h\"\n",
         "src/trading/pc_shop.cpp:1:#include \"SDL.h\": SDL is included only in src/platform/sdl/ and src/app/\n"},
        {"src/app/console.cpp", "#include <box2d/box2d.h>\n",
         "src/app/console.cpp:1:#include <box2d/box2d.h>: Box2D is included only in src/platform/\n"},
        {"src/calendar/bills.cpp", "#include \"scenes/game_scene.h\"\n",
         "src/calendar/bills.cpp:1:#include \"scenes/game_scene.h\": a controller includes a front end or scene "
         "content; the arrows point app -> scenes -> controllers\n"},
        {"src/scenes/menu_scene.cpp", "#include \"app/console.h\"\n",
         "src/scenes/menu_scene.cpp:1:#include \"app/console.h\": scene content includes a front end; the arrows "
         "point app -> scenes\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets its own tree, case0, case1 and so on, so one violation cannot show up in
        // the next report. Comparing the whole output also proves that the permitted files around
        // it raise nothing.
        const std::filesystem::path top = keptTree("case" + std::to_string(n++));
        write(top, c.file, c.text);
        const CheckRun r = check(top);
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.out, c.report) << c.file;
    }
}

TEST_F(Layers_IncludeCheck, TheGamesOwnSourcesKeepEveryArrow) {
    // The same folder supplies both the script and the sources it reads, so a forbidden include
    // anywhere the script looks fails this test, with the report as its message.
    const CheckRun r = check(BEIGEBOX_SOURCE_DIR);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "includes: every arrow holds\n");
}

}  // namespace
