// End to end through the headless console: saves in forms that another
// writer may give them load as the game's own. A whole number written with a
// point is that whole number; the first save's time of the wrong type or
// form is left out, and the file's own time stands in for it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console_game_test.h"
#include "persistence/save_names.h"

namespace bb {
namespace {

// A whole save in the game's own form: a monitor of the catalogue (ID 0) in
// the shed, one parcel two weeks away, a drive in a desk PC's bay.
constexpr const char* kSave =
    R"({"saveName":"Forms","difficulty":1,"money":500.0,"billsToPay":0.0,"year":1995,"month":3,"week":2,)"
    R"("yearTemp":0.0,"deskPcData":[],"shedPcData":[{"type":1,"pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,)"
    R"("pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],"pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],)"
    R"("pcMonitor":0}],"dumpsterPcData":[],"pcShopCounterPcData":[],"benchmarkEventPcData":{"type":-1,)"
    R"("pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
    R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":-1},"packagesPcData":[{"type":1,)"
    R"("pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
    R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":0}],"packageDeliveryTime":[2],)"
    R"("sbm":0})";

constexpr const char* kUnreadable =
    "This save could not be read, so a new game was started. The old file was kept as Forms.kvts.unreadable.";

class SaveForms_Console : public ConsoleGameTest {
protected:
    SaveForms_Console() : ConsoleGameTest(5, "bb-save-forms") {}

    // The save with the first `from` replaced by `to`.
    static std::string saveWith(const std::string& from, const std::string& to) {
        std::string text = kSave;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    void writeSave(const std::string& text) {
        std::error_code ignored;
        std::filesystem::remove(dir_ / "Forms.kvts.unreadable", ignored);
        std::ofstream(dir_ / "Forms.kvts", std::ios::binary) << text;
    }
    std::string fileText(const std::string& name) {
        eng::Engine::get().data().flush();
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    eng::Json open() {
        run("set-menu loadAction=1 saveName=Forms");
        run("open-scene 1");
        run("advance 0.1");
        return run("state");
    }
    std::string infoShown() { return get("InfoPanel")["active"].get<bool>() ? label("InfoText") : std::string(); }
    void backToTheMenu() {
        run("open-scene 0");
        run("advance 0.1");
    }
};

TEST_F(SaveForms_Console, AWholeNumberWrittenWithAPointIsThatNumber) {
    const struct {
        const char* from;
        const char* to;
        const char* key;
        eng::Json read;
    } cases[] = {
        {R"("sbm":0)", R"("sbm":52.0)", "sbm", 52},
        {R"("year":1995)", R"("year":2001.0)", "year", 2001},
        {R"("difficulty":1)", R"("difficulty":3.0)", "difficulty", 3},
        {R"("week":2)", R"("week":4.0)", "week", 4},
        {R"("year":1995)", R"("year":-0.0)", "year", 1},  // year 0 is brought to the calendar's first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        writeSave(saveWith(c.from, c.to));
        const eng::Json state = open();
        EXPECT_EQ(infoShown(), "");
        EXPECT_EQ(state[c.key], c.read);
        EXPECT_EQ(state["saveName"], "Forms");
        backToTheMenu();
    }
    // In the records of the places and the parcels too.
    std::string text = saveWith(R"("pcMonitor":0}],"dumpsterPcData")", R"("pcMonitor":0.0}],"dumpsterPcData")");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{R"("packageDeliveryTime":[2])",
                                                                       R"("packageDeliveryTime":[2.0])"},
                                   {R"("type":1,)", R"("type":1.0,)"}})
        text.replace(text.find(from), from.size(), to);
    writeSave(text);
    const eng::Json state = open();
    EXPECT_EQ(infoShown(), "");
    ASSERT_TRUE(state["shed"][0].is_object());
    EXPECT_EQ(state["shed"][0]["type"], 1);
    EXPECT_EQ(state["shed"][0]["pcMonitor"], 0);
    ASSERT_EQ(state["parcels"].size(), 1u);
    EXPECT_EQ(state["parcels"][0]["weeks"], 2);
}

TEST_F(SaveForms_Console, ANumberThatIsNoWholeNumberIsStillRefused) {
    for (const char* year : {R"("year":2001.5)", R"("year":16777218.0)", R"("year":3e9)"}) {
        SCOPED_TRACE(year);
        writeSave(saveWith(R"("year":1995)", year));
        open();
        EXPECT_EQ(infoShown(), kUnreadable);
        backToTheMenu();
    }
}

TEST_F(SaveForms_Console, AFirstSaveTimeOfTheWrongFormIsLeftOutAndTheFilesTimeTaken) {
    for (const char* created : {R"(,"created":5})", R"(,"created":"yesterday"})", R"(,"created":null})"}) {
        SCOPED_TRACE(created);
        const std::string save = kSave;
        writeSave(save.substr(0, save.size() - 1) + created);
        const std::optional<int64_t> made = eng::Engine::get().data().creationTime("Forms.kvts");
        ASSERT_TRUE(made);
        const eng::Json state = open();
        EXPECT_EQ(infoShown(), "") << "the game is loaded, not replaced";
        EXPECT_EQ(state["money"], 500.0);
        EXPECT_EQ(state["year"], 1995);
        run("tap OpenGameMenuPanelButton");
        run("tap SaveButton");
        EXPECT_EQ(infoShown(), "Game saved");
        const std::string saved = fileText("Forms.kvts");
        EXPECT_NE(saved.find(R"(,"sbm":0,"created":")" + utcTimeStamp(*made) + "\"}"), std::string::npos) << saved;
        backToTheMenu();
    }
}

}  // namespace
}  // namespace bb
