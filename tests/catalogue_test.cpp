// The part catalogue: lookups, values, the reader's refusals, the embedded
// catalogue's contents and the templates built from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "benchmark/benchmark_events.h"
#include "calendar/time_system.h"
#include "pcmodel/catalogue_art.h"
#include "pcmodel/database.h"
#include "pcmodel/pc_script.h"
#include "pcmodel/weighted_draw.h"
#include "platform/tap.h"
#include "platform/ui.h"
#include "trading/online_pc_shop.h"
#include "trading/pc_shop.h"

namespace bb {
namespace {

using Json = nlohmann::json;

// ---------------------------------------------------------------- lookups

template <class Def>
Def defWith(int id, float price) {
    // The price only tells entries of equal ID apart. The lookup tests compare addresses, so they
    // notice when the second of two equal IDs is returned.
    Def d;
    d.ID = id;
    d.startingPrice = price;
    return d;
}

// Each list holds ID 3 twice, and the checks compare pointers into the vectors. Equal contents are
// not enough: the lookup has to return the address of the element that comes first in the list.
TEST(Catalogue_Lookup, FirstOfTwoEqualIdsWinsAndMissingIdsFindNothing) {
    Database db;
    db.PcCases = {defWith<PcCase>(3, 1), defWith<PcCase>(3, 2)};
    db.PcMonitors = {defWith<PcMonitor>(3, 1), defWith<PcMonitor>(3, 2)};
    db.PcDrives = {defWith<PcDrive>(3, 1), defWith<PcDrive>(3, 2)};
    // The processor list starts with ID 0, so the wanted entry sits at index 1. A lookup that
    // returned the front of the list, or took the ID for an index, would fail here.
    db.PcCpus = {defWith<PcCpu>(0, 0), defWith<PcCpu>(3, 1), defWith<PcCpu>(3, 2)};
    db.PcRams = {defWith<PcRam>(3, 1), defWith<PcRam>(3, 2)};
    db.PcGpus = {defWith<PcGpu>(3, 1), defWith<PcGpu>(3, 2)};
    db.PcHdds = {defWith<PcHdd>(3, 1), defWith<PcHdd>(3, 2)};

    EXPECT_EQ(db.GetPcCase(3), &db.PcCases[0]);
    EXPECT_EQ(db.GetPcMonitor(3), &db.PcMonitors[0]);
    EXPECT_EQ(db.GetPcDrive(3), &db.PcDrives[0]);
    EXPECT_EQ(db.GetPcCpu(3), &db.PcCpus[1]);
    EXPECT_EQ(db.GetPcRam(3), &db.PcRams[0]);
    EXPECT_EQ(db.GetPcGpu(3), &db.PcGpus[0]);
    EXPECT_EQ(db.GetPcHdd(3), &db.PcHdds[0]);

    // -1 is the ID that means no part, so it must give a null pointer and never wrap around to
    // some element. 4 is one past the largest ID in the list.
    EXPECT_EQ(db.GetPcCpu(-1), nullptr);
    EXPECT_EQ(db.GetPcCpu(4), nullptr);
    EXPECT_EQ(db.GetPcCase(-1), nullptr);
    // 0 is a valid index into the monitor list but no monitor has that ID, so a lookup by position
    // would wrongly find something.
    EXPECT_EQ(db.GetPcMonitor(0), nullptr);
    EXPECT_EQ(db.GetPcDrive(-1), nullptr);
    EXPECT_EQ(db.GetPcRam(-1), nullptr);
    EXPECT_EQ(db.GetPcGpu(-1), nullptr);
    EXPECT_EQ(db.GetPcHdd(-1), nullptr);
}

// Indexed or walked, a lookup finds what the walk of the list finds: the
// first of equal IDs, nothing for an ID the list lacks, and the same after
// the list was replaced or grew (which the index cannot know about).
TEST(Catalogue_Lookup, IndexedLookupsFindWhatTheWalkFinds) {
    // Each list stresses a different shape of index. In the spread one the IDs run from
    // -2,000,000,000 to 2,000,000,000, so a table with a slot for each would need 4,000,000,001 of
    // them, and the distance between the ends does not fit a 32-bit int.
    const struct {
        const char* what;
        std::vector<int> ids;
    } lists[] = {
        {"dense from 0", {0, 1, 2, 3, 4}},
        {"equal IDs", {3, 3, 5, 3}},
        {"negative and unordered", {-4, 7, -2, 0, 7}},
        {"too spread for a table", {1, 2'000'000'000, -2'000'000'000}},
        {"empty", {}},
    };
    // The probes hit the IDs in the lists, their near neighbours on both sides (-5 below -4, 8
    // above 7), gaps such as 6, and the two ends of int, where subtracting a smallest ID without
    // care would overflow.
    const int probes[] = {-2'000'000'000, -5, -4, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 2'000'000'000,
                          std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // This is the reference answer, a plain walk from the front. It searches the same vector as
    // the lookup, so the pointers stay comparable even after the vector has moved its elements.
    auto walked = [](const std::vector<PcCpu>& cpus, int id) -> const PcCpu* {
        for (const PcCpu& cpu : cpus)
            if (cpu.ID == id) return &cpu;
        return nullptr;
    };
    for (const auto& list : lists) {
        Database db;
        for (int id : list.ids) db.PcCpus.push_back(defWith<PcCpu>(id, 0));
        // The index is built once, here. The changes below are made without building it again, so
        // every later lookup meets an index that is out of date.
        db.indexById();
        for (int id : probes) EXPECT_EQ(db.GetPcCpu(id), walked(db.PcCpus, id)) << list.what << ", ID " << id;
        // No list contains 6, so before this line ID 6 finds nothing and after it the new last
        // element. Growing may also move the elements, so an address remembered from before would
        // be wrong.
        db.PcCpus.push_back(defWith<PcCpu>(6, 0));
        for (int id : probes)
            EXPECT_EQ(db.GetPcCpu(id), walked(db.PcCpus, id)) << list.what << " and 6 added, ID " << id;
        // The new list has a single entry with an ID that none of the old lists had. An answer
        // taken from the old index could only be a miss or a position that no longer fits.
        db.PcCpus = std::vector<PcCpu>{defWith<PcCpu>(8, 0)};
        EXPECT_EQ(db.GetPcCpu(8), &db.PcCpus[0]) << list.what << " replaced";
    }
}

// Type is the number stored in a case or drive entry. 6, the first code past the known ones, and
// -1 must both give None and not fall into a neighbouring kind.
TEST(Catalogue_BayKind, TwoCodesPerKindAndNoKindForOthers) {
    const std::vector<std::pair<int, BayKind>> table = {
        {0, BayKind::Drive35},    {2, BayKind::Drive35},    {1, BayKind::Drive525}, {3, BayKind::Drive525},
        {4, BayKind::Drive525fh}, {5, BayKind::Drive525fh}, {6, BayKind::None},     {-1, BayKind::None},
    };
    for (auto [type, kind] : table) EXPECT_EQ(bayKindOf(type), kind) << "Type " << type;
}

// The value is the starting price divided by one more than the age in years. 120 from 1990 is
// worth 120 / (1 + 5) = 20 in 1995, and 250 from 1986 is worth 250 / (1 + 4) = 50 in 1990. The age
// never counts as less than 0, so a divisor of 0 cannot arise for a part from next year.
TEST(Catalogue_Value, StartingPriceSpreadOverTheYears) {
    struct Case {
        float price;
        int available, year;
        float value;
    };
    const std::vector<Case> table = {
        {120, 1990, 1990, 120},
        {120, 1990, 1995, 20},
        {100, 1990, 1992, 100.0f / 3.0f},
        {250, 1986, 1990, 50},
        // Windows that reach into the future (the vintage and potato ones
        // in the early years) value a part from a later year as new.
        {120, 1991, 1990, 120},
        {120, 1995, 1990, 120},
    };
    for (const Case& c : table)
        EXPECT_EQ(valueInYear(c.price, c.available, c.year), c.value) << c.available << " in " << c.year;
}

// ---------------------------------------------------------------- reading

Json smallCatalogueJson() {
    // The smallest catalogue that uses every key of every kind. The reading tests rely on its
    // details: IDs of cases, monitors and drives equal their index, the memory has ID 7 at index
    // 0, one colour has an alpha part and one does not, and each case has one empty bay list.
    // Changing a name, a size or an ID here changes the messages the refusal table expects.
    return Json::parse(R"({
  "PcCases": [
    {"ID": 0, "Name": "Beige desktop", "Type": 0, "yearAvailable": 1990, "startingPrice": 100, "rarity": 10,
     "offsetOnDesk": [-0.25, 0], "picturePosition": [0.25, 0], "monitorPivot": [0.25, 0.5],
     "bays525": [[40, 4, 28, 8]], "bays525fh": [], "bays35": [[10, 4, 20, 5]],
     "art": {"width": 80, "height": 26, "pieces": [[0, 0, 80, 26, "#cbc3a5"], [40, 4, 28, 8, "#2e2b26ff"]]}},
    {"ID": 1, "Name": "Beige tower", "Type": 1, "yearAvailable": 1992, "startingPrice": 120, "rarity": 5,
     "offsetOnDesk": [-0.25, 0], "picturePosition": [-0.31, 0], "monitorPivot": [0.61, 0],
     "bays525": [[3, 4, 28, 8], [3, 14, 28, 8]], "bays525fh": [[3, 24, 28, 16]], "bays35": [],
     "art": {"width": 34, "height": 72, "pieces": [[0, 0, 34, 72, "#d8d1b9"]]}}
  ],
  "PcMonitors": [
    {"ID": 0, "Name": "VGA monitor", "Type": 0, "yearAvailable": 1990, "startingPrice": 200, "rarity": 10,
     "screen": {"ID": 0, "Name": "VGA screen", "Type": 0, "Hres": 640, "Vres": 480, "refreshRate": 60},
     "glass": [4, 3, 35, 27], "art": {"width": 46, "height": 40, "pieces": [[0, 0, 46, 40, "#d8d1b9"]]}}
  ],
  "PcDrives": [
    {"ID": 0, "Name": "Floppy drive", "Type": 0, "yearAvailable": 1987, "yearDiscontinued": 2000,
     "startingPrice": 25, "rarity": 50, "art": {"width": 20, "height": 5, "pieces": [[0, 0, 20, 5, "#d6ceb4"]]}}
  ],
  "PcCpus": [{"ID": 0, "Name": "Test CPU", "Type": 1, "speed": 33, "cores": 1, "yearAvailable": 1990,
              "startingPrice": 300, "rarity": 20}],
  "PcRams": [{"ID": 7, "Name": "Test memory", "Type": 1, "amount": 0.64, "yearAvailable": 1990,
              "startingPrice": 120, "rarity": 20}],
  "PcGpus": [{"ID": 0, "Name": "Test card", "Type": 1, "memoryAmount": 0.256, "yearAvailable": 1990,
              "startingPrice": 150, "rarity": 20}],
  "PcHdds": [{"ID": 0, "Name": "Test disk", "Type": 1, "capacity": 40, "yearAvailable": 1990,
              "startingPrice": 150, "rarity": 20}]
})");
}

TEST(Catalogue_Reading, ReadsEveryKeyOfEveryKind) {
    // The text starts out filled so that the check after loading proves that a successful read
    // clears an old error.
    std::string error = "stale";
    auto db = loadCatalogue(smallCatalogueJson().dump(), "t.json", error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(error, "");

    ASSERT_EQ(db->PcCases.size(), 2u);
    // The second case is the one examined because its bay lists differ in length (2, 1 and 0), so
    // lists that were swapped while reading would show.
    const PcCase& tower = db->PcCases[1];
    EXPECT_EQ(tower.ID, 1);
    EXPECT_EQ(tower.Name, "Beige tower");
    EXPECT_EQ(tower.Type, 1);
    EXPECT_EQ(tower.yearAvailable, 1992);
    EXPECT_EQ(tower.startingPrice, 120);
    EXPECT_EQ(tower.rarity, 5);
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ(tower.offsetOnDesk, (eng::Vec2{-0.25f, 0}));
    EXPECT_EQ(tower.picturePosition, (eng::Vec2{-0.31f, 0}));
    EXPECT_EQ(tower.monitorPivot, (eng::Vec2{0.61f, 0}));
    ASSERT_EQ(tower.bays525.size(), 2u);
    EXPECT_EQ(tower.bays525[1].y, 14);
    ASSERT_EQ(tower.bays525fh.size(), 1u);
    EXPECT_EQ(tower.bays525fh[0].h, 16);
    EXPECT_TRUE(tower.bays35.empty());
    EXPECT_EQ(tower.art.width, 34);
    EXPECT_EQ(tower.art.height, 72);
    const ArtPiece& lid = db->PcCases[0].art.pieces[1];
    EXPECT_EQ(lid.x, 40);
    EXPECT_EQ(lid.w, 28);
    // Eight digits carry their own alpha, here ff. The next check covers the six-digit form, which
    // must come out opaque with alpha 255.
    EXPECT_EQ(lid.color, (eng::Rgba{0x2e, 0x2b, 0x26, 0xff}));
    EXPECT_EQ(db->PcCases[0].art.pieces[0].color, (eng::Rgba{0xcb, 0xc3, 0xa5, 255}));

    const PcMonitor& monitor = db->PcMonitors[0];
    EXPECT_EQ(monitor.screen.Name, "VGA screen");
    EXPECT_EQ(monitor.screen.Hres, 640);
    EXPECT_EQ(monitor.screen.Vres, 480);
    EXPECT_EQ(monitor.screen.refreshRate, 60);
    EXPECT_EQ(monitor.glass.w, 35);
    EXPECT_EQ(db->PcDrives[0].yearDiscontinued, 2000);
    EXPECT_EQ(db->PcCpus[0].speed, 33);
    EXPECT_EQ(db->PcCpus[0].cores, 1);
    // Memory may have an ID that is not its index: 7 at index 0 is accepted, while the same in the
    // case, monitor or drive list is refused in the table below.
    EXPECT_EQ(db->PcRams[0].ID, 7);
    // The file's decimal has to arrive as exactly the float nearest to it. Later tests look parts
    // up by comparing with constants such as 0.64f, which works only if this holds.
    EXPECT_EQ(db->PcRams[0].amount, 0.64f);
    EXPECT_EQ(db->PcGpus[0].memoryAmount, 0.256f);
    EXPECT_EQ(db->PcHdds[0].capacity, 40);
}

// One way to break the good catalogue and the answer it must get.
struct Refusal {
    const char* what;
    // Edits a private copy of the small catalogue in place, so a row may erase, retype or append
    // whatever it likes.
    std::function<void(Json&)> change;
    // Compared as a whole, so the wording, the path to the fault and the quoted name are all fixed
    // by the table.
    const char* message;
};

TEST(Catalogue_Reading, RefusesBrokenFilesNamingTheEntryAtFault) {
    // A message gives the file, the list with the index, the entry's name in brackets and then the
    // fault. The name is left out where there is none to read, as in the rows with a missing name
    // or a number for a name. The bounds follow from the small catalogue: a bay at x 70 that is 20
    // wide ends at 90 on an 80 wide picture, and a glass at y 3 that is 40 high ends at 43 on one
    // 40 high.
    const std::vector<Refusal> table = {
        {"top level", [](Json& j) { j = Json::array(); }, "t.json: the catalogue must be a JSON object, not an array"},
        {"array missing", [](Json& j) { j.erase("PcHdds"); }, "t.json: PcHdds is missing"},
        {"array of wrong type", [](Json& j) { j["PcRams"] = Json::object(); },
         "t.json: PcRams must be an array, not an object"},
        {"case ID not its index", [](Json& j) { j["PcCases"][1]["ID"] = 2; },
         "t.json: PcCases[1] (\"Beige tower\"): ID is 2, expected 1"},
        {"monitor ID not its index", [](Json& j) { j["PcMonitors"][0]["ID"] = 1; },
         "t.json: PcMonitors[0] (\"VGA monitor\"): ID is 1, expected 0"},
        {"drive ID not its index", [](Json& j) { j["PcDrives"][0]["ID"] = 5; },
         "t.json: PcDrives[0] (\"Floppy drive\"): ID is 5, expected 0"},
        {"empty object", [](Json& j) { j["PcCpus"][0] = Json::object(); }, "t.json: PcCpus[0]: empty entry"},
        {"null entry", [](Json& j) { j["PcCases"].push_back(nullptr); }, "t.json: PcCases[2]: empty entry"},
        {"entry not an object", [](Json& j) { j["PcGpus"][0] = 3; }, "t.json: PcGpus[0]: must be an object, not a number"},
        {"missing key", [](Json& j) { j["PcCpus"][0].erase("speed"); },
         "t.json: PcCpus[0] (\"Test CPU\"): speed is missing"},
        {"missing name", [](Json& j) { j["PcHdds"][0].erase("Name"); }, "t.json: PcHdds[0]: Name is missing"},
        {"name not a text", [](Json& j) { j["PcHdds"][0]["Name"] = 5; },
         "t.json: PcHdds[0]: Name must be a text, not a number"},
        {"text for a whole number", [](Json& j) { j["PcCpus"][0]["cores"] = "two"; },
         "t.json: PcCpus[0] (\"Test CPU\"): cores must be a whole number, not a text"},
        {"fraction for a whole number", [](Json& j) { j["PcRams"][0]["yearAvailable"] = 1990.5; },
         "t.json: PcRams[0] (\"Test memory\"): yearAvailable must be a whole number, not a fraction"},
        {"whole number out of range", [](Json& j) { j["PcGpus"][0]["rarity"] = 10000000000LL; },
         "t.json: PcGpus[0] (\"Test card\"): rarity is out of range"},
        {"text for a number", [](Json& j) { j["PcGpus"][0]["memoryAmount"] = "lots"; },
         "t.json: PcGpus[0] (\"Test card\"): memoryAmount must be a number, not a text"},
        {"number out of float range", [](Json& j) { j["PcHdds"][0]["capacity"] = 1e300; },
         "t.json: PcHdds[0] (\"Test disk\"): capacity is out of range"},
        {"duplicate ID", [](Json& j) { j["PcCpus"].push_back(j["PcCpus"][0]); },
         "t.json: PcCpus[1] (\"Test CPU\"): ID 0 is already used by PcCpus[0]"},
        {"negative ID", [](Json& j) { j["PcRams"][0]["ID"] = -1; },
         "t.json: PcRams[0] (\"Test memory\"): ID is -1, IDs start at 0 (-1 means no part)"},
        {"offset not a pair", [](Json& j) { j["PcCases"][0]["offsetOnDesk"] = Json::array({1}); },
         "t.json: PcCases[0] (\"Beige desktop\"): offsetOnDesk must be two numbers [x, y]"},
        {"too many 5.25-inch bays",
         [](Json& j) { j["PcCases"][0]["bays525"] = Json::array({{0, 0, 28, 8}, {0, 0, 28, 8}, {0, 0, 28, 8},
                                                                  {0, 0, 28, 8}, {0, 0, 28, 8}, {0, 0, 28, 8},
                                                                  {0, 0, 28, 8}}); },
         "t.json: PcCases[0] (\"Beige desktop\"): bays525 has 7 bays, at most 6 5.25-inch bays fit a PC"},
        {"too many full-height bays",
         [](Json& j) { j["PcCases"][1]["bays525fh"] = Json::array({{0, 0, 28, 16}, {0, 0, 28, 16}, {0, 0, 28, 16},
                                                                    {0, 0, 28, 16}, {0, 0, 28, 16}, {0, 0, 28, 16},
                                                                    {0, 0, 28, 16}}); },
         "t.json: PcCases[1] (\"Beige tower\"): bays525fh has 7 bays, at most 6 5.25-inch full-height bays fit a PC"},
        {"too many 3.5-inch bays",
         [](Json& j) { j["PcCases"][0]["bays35"] = Json::array({{0, 0, 20, 5}, {0, 0, 20, 5}, {0, 0, 20, 5},
                                                                 {0, 0, 20, 5}, {0, 0, 20, 5}}); },
         "t.json: PcCases[0] (\"Beige desktop\"): bays35 has 5 bays, at most 4 3.5-inch bays fit a PC"},
        {"bay off the picture", [](Json& j) { j["PcCases"][0]["bays35"][0] = Json::array({70, 4, 20, 5}); },
         "t.json: PcCases[0] (\"Beige desktop\"): bays35[0] lies outside the 80x26 picture"},
        {"bay list of wrong type", [](Json& j) { j["PcCases"][0]["bays525fh"] = 2; },
         "t.json: PcCases[0] (\"Beige desktop\"): bays525fh must be an array of [x, y, w, h]"},
        {"art without pieces", [](Json& j) { j["PcDrives"][0]["art"].erase("pieces"); },
         "t.json: PcDrives[0] (\"Floppy drive\"): art.pieces is missing"},
        {"art piece off the picture", [](Json& j) { j["PcDrives"][0]["art"]["pieces"][0][2] = 21; },
         "t.json: PcDrives[0] (\"Floppy drive\"): art.pieces[0] lies outside the 20x5 picture"},
        {"art piece of wrong shape", [](Json& j) { j["PcDrives"][0]["art"]["pieces"][0] = Json::array({0, 0, 1, 1}); },
         "t.json: PcDrives[0] (\"Floppy drive\"): art.pieces[0] must be [x, y, w, h, \"#rrggbb\"]"},
        {"bad colour", [](Json& j) { j["PcDrives"][0]["art"]["pieces"][0][4] = "beige"; },
         "t.json: PcDrives[0] (\"Floppy drive\"): art.pieces[0] has the colour \"beige\", expected \"#rrggbb\" or "
         "\"#rrggbbaa\""},
        {"huge art", [](Json& j) { j["PcCases"][0]["art"]["width"] = 5000; },
         "t.json: PcCases[0] (\"Beige desktop\"): art must be 1 to 1024 art pixels wide and high"},
        {"screen without a resolution", [](Json& j) { j["PcMonitors"][0]["screen"].erase("Hres"); },
         "t.json: PcMonitors[0] (\"VGA monitor\"): screen.Hres is missing"},
        {"glass off the picture", [](Json& j) { j["PcMonitors"][0]["glass"] = Json::array({4, 3, 35, 40}); },
         "t.json: PcMonitors[0] (\"VGA monitor\"): glass lies outside the 46x40 picture"},
        {"drive without its last year", [](Json& j) { j["PcDrives"][0].erase("yearDiscontinued"); },
         "t.json: PcDrives[0] (\"Floppy drive\"): yearDiscontinued is missing"},
    };
    for (const Refusal& r : table) {
        // Every row begins with a fresh copy, so exactly one fault is present and the message
        // cannot come from the row before.
        Json j = smallCatalogueJson();
        r.change(j);
        std::string error;
        // The changed tree is written out as text again, so the row goes through the same entry
        // point as a real file. The expectations do not stop the loop, and one run reports all
        // rows that differ.
        EXPECT_EQ(loadCatalogue(j.dump(), "t.json", error), nullptr) << r.what;
        EXPECT_EQ(error, r.message) << r.what;
    }
}

TEST(Catalogue_Reading, RefusesTextThatIsNotJsonWithItsPosition) {
    // Lines and columns count from 1 and point at the character that cannot be accepted. In the
    // second text the two leading spaces are columns 1 and 2, the first comma is column 11 and the
    // needless second one column 12. In the third a complete object is followed by a stray bracket
    // at column 4.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", "t.json: not valid JSON at line 1, column 1"},
        {"{\"PcCases\": [\n  {\"ID\": 0,,\n", "t.json: not valid JSON at line 2, column 12"},
        {"{} ]", "t.json: not valid JSON at line 1, column 4"},
    };
    for (const auto& [text, message] : table) {
        std::string error;
        EXPECT_EQ(loadCatalogue(text, "t.json", error), nullptr) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// Every cut of a good file is either a catalogue or a refusal, never a crash.
TEST(Catalogue_Reading, TruncatedFilesAreRefusedWithoutCrashing) {
    const std::string text = smallCatalogueJson().dump();
    // The loop ends one short of the full length. The whole text is one object whose last
    // character is its closing brace, so each proper prefix is incomplete and must be refused,
    // including the empty one at cut 0.
    for (size_t cut = 0; cut < text.size(); ++cut) {
        std::string error;
        EXPECT_EQ(loadCatalogue(text.substr(0, cut), "t.json", error), nullptr) << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
}

// ---------------------------------------------------------------- the game's catalogue

class Catalogue_Embedded : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Reading and building the full catalogue is
    // shared by all its tests, which therefore must leave the database as they found it.
    static void SetUpTestSuite() {
        std::string error;
        // Ownership passes from the smart pointer to the static raw pointer, and TearDownTestSuite
        // deletes it.
        db_ = loadCatalogue(embeddedCatalogueJson(), "catalogue.json", error).release();
        ASSERT_NE(db_, nullptr) << error;
        // Has to come after the check above, which leaves the function when loading failed, and
        // before any test looks at a template or sprite. From here on the scripts in the templates
        // point at entries of this very database, so it must not be copied or have its lists
        // grown.
        buildTemplatesAndSprites(*db_);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // Hands out a const reference so that a test cannot alter what the next one sees.
    static const Database& db() { return *db_; }

private:
    static Database* db_;
};
Database* Catalogue_Embedded::db_ = nullptr;

TEST_F(Catalogue_Embedded, HoldsAtLeastThreeHundredParts) {
    const size_t total = db().PcCases.size() + db().PcMonitors.size() + db().PcDrives.size() + db().PcCpus.size() +
                         db().PcRams.size() + db().PcGpus.size() + db().PcHdds.size();
    // The total guards the catalogue as a whole, while the three checks after it keep cases,
    // monitors and drives from being few behind a mass of processors.
    EXPECT_GE(total, 300u);
    EXPECT_GE(db().PcCases.size(), 30u);
    EXPECT_GE(db().PcMonitors.size(), 30u);
    EXPECT_GE(db().PcDrives.size(), 30u);
}

TEST_F(Catalogue_Embedded, RaritiesAndScreensAreInRange) {
    // The lambda is generic because the seven kinds are separate types that share only field
    // names. Rarity is the weight of a part in a draw, so 0 would leave it in the list without any
    // ticket.
    auto checkRarity = [](const auto& defs, const char* kind) {
        for (const auto& d : defs) EXPECT_TRUE(d.rarity >= 1 && d.rarity <= 100) << kind << " " << d.Name;
    };
    checkRarity(db().PcCases, "case");
    checkRarity(db().PcMonitors, "monitor");
    checkRarity(db().PcDrives, "drive");
    checkRarity(db().PcCpus, "processor");
    checkRarity(db().PcRams, "memory");
    checkRarity(db().PcGpus, "graphics card");
    checkRarity(db().PcHdds, "hard disk");
    for (const PcMonitor& m : db().PcMonitors) {
        EXPECT_TRUE(m.screen.Type == 0 || m.screen.Type == 1) << m.Name;
        EXPECT_GT(m.screen.Hres, m.screen.Vres) << m.Name;
        EXPECT_GE(m.screen.refreshRate, 50) << m.Name;
    }
    for (const PcDrive& d : db().PcDrives) {
        // A drive whose type maps to None would fit no bay. BaysStandOnTheirOpenings relies on
        // this check, as it treats whatever is neither 3.5-inch nor 5.25-inch as full-height.
        EXPECT_NE(bayKindOf(d.Type), BayKind::None) << d.Name;
        EXPECT_GE(d.yearDiscontinued, d.yearAvailable) << d.Name;
    }
}

// Landmarks of the early years that the game's history rests on.
TEST_F(Catalogue_Embedded, EarlyPartsAreTheRealOnes) {
    // Asks for an exact match of speed and year with one core. Comparing floats for equality works
    // because the reader yields the float nearest to the decimal in the file, the same as the
    // constant.
    auto cpuAt = [&](float speed, int year) {
        for (const PcCpu& c : db().PcCpus)
            if (c.speed == speed && c.yearAvailable == year && c.cores == 1) return true;
        return false;
    };
    EXPECT_TRUE(cpuAt(4.77f, 1981));
    EXPECT_TRUE(cpuAt(6, 1984));
    // The year is an upper limit here, unlike in cpuAt: the resolution has to be on the market by
    // then, and an earlier monitor counts too.
    auto crtAt = [&](int h, int v, int year) {
        for (const PcMonitor& m : db().PcMonitors)
            if (m.screen.Type == 0 && m.screen.Hres == h && m.screen.Vres == v && m.yearAvailable <= year) return true;
        return false;
    };
    EXPECT_TRUE(crtAt(320, 200, 1981));
    EXPECT_TRUE(crtAt(640, 350, 1984));
    EXPECT_TRUE(crtAt(640, 480, 1987));
    bool has640k = false;
    // Both amount and year must match on the same entry, so 0.64 in some other year is not enough.
    for (const PcRam& r : db().PcRams) has640k = has640k || (r.amount == 0.64f && r.yearAvailable == 1985);
    EXPECT_TRUE(has640k);
    bool floppy525In1981 = false;
    // The search is case-sensitive and looks for the word in lower case anywhere in the name, so
    // the drive's name is part of what this test fixes.
    for (const PcDrive& d : db().PcDrives)
        floppy525In1981 = floppy525In1981 || (bayKindOf(d.Type) == BayKind::Drive525fh && d.yearAvailable <= 1981 &&
                                              d.Name.find("floppy") != std::string::npos);
    EXPECT_TRUE(floppy525In1981);
}

// The parts before 2025 are the real history, and saves name them by ID: the
// catalogue grows only after them. Kind by kind, how many there are and a
// checksum of their entries as written.
struct History {
    // A kind appears only once one of its entries was counted. When compared with the expected
    // map, a kind that is absent and one with a wrong number both fail.
    std::map<std::string, size_t> counts;
    // The starting value of a running 64-bit FNV-1a hash, which historyOf carries through all
    // kinds and entries.
    uint64_t checksum = 14695981039346656037ull;
};

// The limit itself is excluded: the default counts parts up to 2024, and 2041 counts those up to
// 2040.
History historyOf(const Json& catalogue, int before = 2025) {
    History h;
    auto mix = [&h](const std::string& text) {
        // Each byte is mixed in by an exclusive or and then a multiplication that wraps modulo 2
        // to the 64, so the order of bytes matters. Reading them as unsigned char keeps bytes
        // above 127 in names from being sign-extended and changing the upper bits on some
        // platforms.
        for (unsigned char c : text) h.checksum = (h.checksum ^ c) * 1099511628211ull;
    };
    for (const auto& [kind, entries] : catalogue.items()) {
        // The kind's name goes into the sum too, so an entry that moves to another list changes
        // the result even if its text stays the same.
        mix(kind);
        for (const Json& entry : entries) {
            // A skipped entry leaves no trace in the counts or the sum. That is what allows later
            // parts to be added without touching the expected numbers.
            if (entry.at("yearAvailable").get<int>() >= before) continue;
            ++h.counts[kind];
            // The entry is written back from the parsed tree, with its keys sorted and no spaces.
            // Reformatting the file or reordering keys inside an entry changes nothing, while a
            // changed value, even 250 to 250.0, or a changed order of entries does.
            mix(entry.dump());
        }
    }
    return h;
}

TEST_F(Catalogue_Embedded, TheHistoryBefore2025IsAsItWas) {
    const History h = historyOf(Json::parse(embeddedCatalogueJson()));
    const std::map<std::string, size_t> counts = {{"PcCases", 54}, {"PcCpus", 108},    {"PcDrives", 50}, {"PcGpus", 73},
                                                  {"PcHdds", 74},  {"PcMonitors", 72}, {"PcRams", 62}};
    // The counts are compared before the checksum because they say which kind gained or lost
    // entries. The checksum catches edits that keep the counts, but only tells that something
    // differs.
    EXPECT_EQ(h.counts, counts);
    EXPECT_EQ(h.checksum, 16759559159032783123ull);
}

// The plausible parts up to 2040 are as they were written too: what is
// generated after them continues their lines.
TEST_F(Catalogue_Embedded, ThePartsUpTo2040AreAsTheyWere) {
    const History h = historyOf(Json::parse(embeddedCatalogueJson()), 2041);
    // These totals include the ones before 2025: 622 parts against 493, so 129 belong to the years
    // 2025 to 2040. An edit to an older part therefore fails both tests, and an edit to one of the
    // 129 only this one.
    const std::map<std::string, size_t> counts = {{"PcCases", 71}, {"PcCpus", 135},    {"PcDrives", 55}, {"PcGpus", 95},
                                                  {"PcHdds", 93},  {"PcMonitors", 92}, {"PcRams", 81}};
    EXPECT_EQ(h.counts, counts);
    EXPECT_EQ(h.checksum, 10946371328436121508ull);
}

// What a part is worth in a benchmark or on the screen: a processor's speed
// times its cores, the amounts of memory, graphics memory and disk, a
// monitor's pixels.
template <class Def>
double measureOf(const Def& d) {
    // The choice is made at compile time, so the branches for other kinds are dropped and may name
    // fields this kind lacks. Products are formed in double; a 640 by 480 screen measures 307,200.
    if constexpr (std::is_same_v<Def, PcCpu>) return double(d.speed) * d.cores;
    if constexpr (std::is_same_v<Def, PcRam>) return d.amount;
    if constexpr (std::is_same_v<Def, PcGpu>) return d.memoryAmount;
    if constexpr (std::is_same_v<Def, PcHdd>) return d.capacity;
    if constexpr (std::is_same_v<Def, PcMonitor>) return double(d.screen.Hres) * d.screen.Vres;
}

// The best part of the newest ones (0 to 3 years old, as the hall's
// frames-per-second rivals and the shops' new stock are), among all or among
// the budget ones only; 0 when there is none.
constexpr float kBudgetPrice = 250;
template <class Def>
double bestOfTheNewest(const std::vector<Def>& defs, int year, bool budgetOnly) {
    // Starting from 0 makes a year without parts look like a drop to nothing, which
    // expectNoLineFalls then reports. The window slides: for 2041 it takes the parts of 2038 to
    // 2041. The budget limit looks at the price when new, not at the value in the given year.
    double best = 0;
    for (const Def& d : defs)
        if (isEligibleByAge(d.yearAvailable, year, 0, 3) && (!budgetOnly || d.startingPrice <= kBudgetPrice))
            best = std::max(best, measureOf(d));
    return best;
}

// From the last year of the written parts to the last of the catalogue, the
// best new part and the best new budget part of each kind never fall from one
// year to the next: a line of parts goes on where the written ones end.
template <class Def>
void expectNoLineFalls(const std::vector<Def>& defs, const char* kind, int lastYear) {
    for (const bool budget : {false, true}) {
        // The last step compares lastYear - 1 with lastYear, since beyond the last year the window
        // would only run empty. In the first steps the window still holds written parts, those of
        // 2040 until 2043, so the seam between written and generated parts is what these years
        // test.
        for (int year = 2040; year < lastYear; ++year) {
            const double now = bestOfTheNewest(defs, year, budget), next = bestOfTheNewest(defs, year + 1, budget);
            // Standing still is allowed, so a line may skip a year as long as its best part
            // remains within the window until a better or equal one replaces it.
            EXPECT_GE(next, now) << (budget ? "the best budget " : "the best ") << kind << " falls from " << year
                                 << " to " << year + 1;
        }
    }
}

// A line's series go 1, 2, 3 and on, one after the other, in the order of
// their years. A line is the name before its series without its numbers
// ("TB DDR memory kit" of "1.5TB DDR memory kit, series 2").
template <class Def>
void expectSeriesInStep(const std::vector<Def>& defs, const char* kind) {
    std::map<std::string, std::vector<std::pair<int, int>>> lines;  // line -> (year, series)
    for (const Def& d : defs) {
        // The separator is 9 characters long, which is why the number is read from at + 9 below.
        // Parts without it belong to no series and are passed over.
        const size_t at = d.Name.find(", series ");
        if (at == std::string::npos) continue;
        std::string line = d.Name.substr(0, at);
        // Digits and points go, so kits of different sizes fall into one line. The size unit
        // stays, so a line that moves from GB to TB counts as two lines, each starting again at
        // series 1.
        std::erase_if(line, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
        lines[line].push_back({d.yearAvailable, std::stoi(d.Name.substr(at + 9))});
    }
    // Without this a change in how names are written would leave nothing to check and the test
    // would pass on an empty map.
    EXPECT_FALSE(lines.empty()) << kind;
    for (auto& [line, members] : lines) {
        // Pairs sort by year first and series second, so parts of the same year are seen in rising
        // series.
        std::stable_sort(members.begin(), members.end());
        // Starting at 0 forces the first series of a line to be 1.
        int last = 0;
        for (const auto& [year, series] : members) {
            // Several parts may share a series, so 1, 1, 2, 3 passes. 1, 3 fails for the gap, and
            // 1, 2, 1 fails because a later year went back.
            EXPECT_TRUE(series == last || series == last + 1) << kind << " " << line << " of " << year << ": series "
                                                              << series << " after " << last;
            last = series;
        }
    }
}

TEST_F(Catalogue_Embedded, NoLineOfPartsFallsAfterTheWrittenOnes) {
    const int last = db().lastYearAvailable();
    // Ensures the loops over the years have something to do: at least 60 comparisons for each
    // kind, from 2040 on.
    ASSERT_GE(last, 2100);
    expectNoLineFalls(db().PcCpus, "processor", last);
    expectNoLineFalls(db().PcRams, "memory", last);
    expectNoLineFalls(db().PcGpus, "graphics card", last);
    expectNoLineFalls(db().PcHdds, "disk", last);
    expectNoLineFalls(db().PcMonitors, "monitor", last);
    // Drives and cases have no measure of their own in measureOf, so the numbering of their series
    // is the only thing checked for them here.
    expectSeriesInStep(db().PcDrives, "drive");
    expectSeriesInStep(db().PcCases, "case");
    expectSeriesInStep(db().PcRams, "memory");
    expectSeriesInStep(db().PcGpus, "graphics card");
    expectSeriesInStep(db().PcHdds, "disk");
}

// Every age window the game draws with in a year, asked of the game's own
// tables: the shop's restock for every pair of draws, the dumpster's PCs and
// monitors and the starting gift for every draw and difficulty, the online
// shop's bands and the benchmark events' rivals.
std::vector<AgeWindow> windowsOf(int year) {
    std::vector<AgeWindow> all;
    // Takes an optional so that table rows without a window can be passed straight in and are
    // dropped. A window already in the list is not added again, which keeps the result short for
    // the callers that try each one for every year.
    auto add = [&all](std::optional<AgeWindow> w) {
        if (w && std::find(all.begin(), all.end(), *w) == all.end()) all.push_back(*w);
    };
    // Walks all 10,000 pairs of two draws from 0 to 99, so even a restock pick that only one pair
    // leads to is found.
    for (int a = 0; a < 100; ++a)
        for (int b = 0; b < 100; ++b)
            if (const auto pick = pcShop::restockPick(a, b)) add(AgeWindow{pick->minAgeYears, pick->maxAgeYears});
    // One draw decides both here: the same value of b is asked for the dumpster's PC, which may be
    // absent, and for its monitor.
    for (int b = 0; b < 100; ++b) {
        if (const auto pick = timeSystem::dumpsterPcOf(b)) add(pick->ages);
        add(timeSystem::dumpsterMonitorAgesOf(b));
    }
    for (int difficulty = 0; difficulty <= 3; ++difficulty) add(timeSystem::startingGiftAgesOf(difficulty));
    // The vintage band is the last one, so the loop includes it. The year matters because that
    // band's ages are counted from it.
    for (int band = 0; band <= OnlinePcShop::kVintage; ++band) add(OnlinePcShop::bandOf(band, year));
    // Event types are numbered from 0 without gaps, and the first empty description marks the end.
    // A new event is picked up here without a change to the test.
    for (int type = 0; !benchmarkEvents::descriptionOf(type).empty(); ++type)
        add(benchmarkEvents::rivalAgesOf(type, year));
    return all;
}

TEST(Catalogue_Windows, TheGameDrawsFromElevenWindowsAYear) {
    // Two of them follow the year: the vintage band's and the potato event's.
    const std::vector<AgeWindow> in2100 = windowsOf(2100);
    // The size together with the search for each of the eleven different windows below proves the
    // list is exactly this one. A changed age in one of the game's tables either adds a window or
    // loses one. In 2100 ages 108 to 120 mean parts of 1980 to 1992, and 105 to 120 those of 1980
    // to 1995.
    EXPECT_EQ(in2100.size(), 11u);
    for (AgeWindow w : {AgeWindow{0, 3}, AgeWindow{3, 7}, AgeWindow{3, 5}, AgeWindow{5, 10}, AgeWindow{10, 15},
                        AgeWindow{2, 6}, AgeWindow{6, 12}, AgeWindow{0, 5}, AgeWindow{108, 120},
                        AgeWindow{105, 120}, AgeWindow{0, 10}})
        EXPECT_NE(std::find(in2100.begin(), in2100.end(), w), in2100.end()) << w.minAgeYears << " to " << w.maxAgeYears;
}

// Every draw a PC or a monitor makes, as the game builds it, holds tickets:
// the case, a drive for each kind of bay, the four parts and the monitor.
TEST_F(Catalogue_Embedded, EveryYearAndWindowHasEveryKindOfPart) {
    // The years run past the point where NoLineOfPartsFallsAfterTheWrittenOnes demands parts, so
    // the catalogue has to go on far enough for the youngest window, 0 to 3, to find something
    // even in 2150.
    for (int year = 1990; year <= 2150; ++year) {
        for (AgeWindow w : windowsOf(year)) {
            const std::string at = std::to_string(year) + " ages " + std::to_string(w.minAgeYears) + " to " +
                                   std::to_string(w.maxAgeYears);
            const PcDraws pc = drawPcPartsByAge(db(), year, w.minAgeYears, w.maxAgeYears, 0);
            EXPECT_FALSE(pc.cases.empty()) << "case, " << at;
            // All three drive kinds are required in each window, because which bays a PC has to
            // fill depends on the case that was drawn.
            EXPECT_FALSE(pc.drives.drives35.empty()) << "3.5-inch drive, " << at;
            EXPECT_FALSE(pc.drives.drives525.empty()) << "5.25-inch drive, " << at;
            EXPECT_FALSE(pc.drives.drives525fh.empty()) << "full-height drive, " << at;
            EXPECT_FALSE(pc.cpus.empty()) << "processor, " << at;
            EXPECT_FALSE(pc.rams.empty()) << "memory, " << at;
            EXPECT_FALSE(pc.gpus.empty()) << "graphics card, " << at;
            EXPECT_FALSE(pc.hdds.empty()) << "hard disk, " << at;
            // The monitor is asked for separately since drawPcPartsByAge covers only what sits in
            // the PC itself.
            EXPECT_FALSE(drawByAge(db().PcMonitors, year, w.minAgeYears, w.maxAgeYears).empty()) << "monitor, " << at;
        }
    }
}

// The rarity-weighted mean value of the eligible parts of one kind.
template <class Def>
float meanValue(const std::vector<Def>& defs, int year, AgeWindow w) {
    float sum = 0, tickets = 0;
    for (const Def& d : defs)
        if (isEligibleByAge(d.yearAvailable, year, w.minAgeYears, w.maxAgeYears)) {
            // Each part counts as often as it has tickets. With rarity 10 at a value of 100 and
            // rarity 30 at a value of 20 the mean is (1000 + 600) / 40 = 40, not 60.
            sum += d.rarity * valueInYear(d.startingPrice, d.yearAvailable, year);
            tickets += d.rarity;
        }
    // A window without parts gives 0 / 0, which is not a number. Every comparison with it is
    // false, so the price test fails on an empty window instead of passing unnoticed.
    return sum / tickets;
}

float meanPcValue(const Database& db, int year, AgeWindow w) {
    // The mean of a sum is the sum of the means, so adding the five kinds gives the average worth
    // of a drawn PC. Drives and the monitor are not included.
    return meanValue(db.PcCases, year, w) + meanValue(db.PcCpus, year, w) + meanValue(db.PcRams, year, w) +
           meanValue(db.PcGpus, year, w) + meanValue(db.PcHdds, year, w);
}

// Money starts at 0 to 400 and bills are 10 to 90 a month: an old PC from
// the dumpster must fetch a few tens at the counter (the shop refuses less
// than 25 an item), and a new one from the shop must cost hundreds.
TEST_F(Catalogue_Embedded, PricesKeepTheEconomyPlayable) {
    for (int year = 1990; year <= 2150; ++year) {
        // The counter pays two thirds of the value, so the limits below hold for a mean value of
        // 37.5 to 150. Parts of this age have already lost most of their price: at 10 years a part
        // is worth 1/11 of it, at 15 years 1/16.
        const float dumpsterOffer = meanPcValue(db(), year, {10, 15}) / 3 * 2;
        EXPECT_GE(dumpsterOffer, 25) << year;
        EXPECT_LE(dumpsterOffer, 100) << year;
        // The shop asks a quarter more than the value, so the mean must lie between 240 and 960.
        // Raising prices of new parts shifts the dumpster's figures 10 to 15 years later as well,
        // so both ends have to be kept in mind.
        const float shopAsk = meanPcValue(db(), year, {0, 3}) * 1.25f;
        EXPECT_GE(shopAsk, 300) << year;
        EXPECT_LE(shopAsk, 1200) << year;
    }
}

// ---------------------------------------------------------------- templates

eng::Vec2 artSize(const Art& art) { return artWorldSize(art); }

// Shared by the case and monitor tests. A failed ASSERT leaves only this helper, and the calling
// test goes on with its remaining checks.
void expectPriceTag(const eng::Object* tag, const std::string& of) {
    ASSERT_NE(tag, nullptr) << of;
    EXPECT_EQ(tag->name(), "BuyItemObj") << of;
    // The tag is part of the template but switched off, so a fresh copy shows no price until
    // something activates it.
    EXPECT_FALSE(tag->activeSelf()) << of;
    ASSERT_GE(tag->childCount(), 1u) << of;
    EXPECT_NE(tag->child(0)->getComponent<eng::Label>(), nullptr) << of;
    EXPECT_NE(tag->getComponent<eng::Tappable>(), nullptr) << of;
}

TEST_F(Catalogue_Embedded, CaseTemplatesFollowThePcLayout) {
    // Only cases, monitors and drives have templates. Processors, memory, graphics cards and disks
    // get just a sprite, so they must not add to this count.
    ASSERT_EQ(db().templates.size(), db().PcCases.size() + db().PcMonitors.size() + db().PcDrives.size());
    for (const PcCase& c : db().PcCases) {
        const eng::Object* pc = c.Prefab;
        ASSERT_NE(pc, nullptr) << c.Name;
        // A template belongs to no scene and hangs under no parent: it exists only to be copied
        // and must not show up or be updated itself.
        EXPECT_EQ(pc->scene(), nullptr) << c.Name;
        EXPECT_EQ(pc->parent(), nullptr) << c.Name;
        const auto* script = pc->getComponent<PcScript>();
        ASSERT_NE(script, nullptr) << c.Name;
        // The script points at the catalogue entry itself, not at an equal copy of it.
        EXPECT_EQ(script->pcCase, &c) << c.Name;
        // The template is an empty machine. Its parts are filled in on the copies, so a processor
        // set here would end up in every PC of this case.
        EXPECT_EQ(script->pcCpu, nullptr);
        EXPECT_TRUE(script->interactable);
        EXPECT_FALSE(script->noButtons);
        // The order of children is a contract: 0 holds the pictures, 2 the 5.25-inch bays, 3 the
        // 3.5-inch bays and 4 the full-height ones. Code that goes by index breaks if a child is
        // inserted before them.
        ASSERT_GE(pc->childCount(), 5u) << c.Name;

        const eng::Object* pictures = pc->child(0);
        ASSERT_GE(pictures->childCount(), 1u) << c.Name;
        const auto* caseSprite = pictures->child(0)->getComponent<eng::SpriteRenderer>();
        ASSERT_NE(caseSprite, nullptr) << c.Name;
        // Both must refer to the same picture object, so that it exists once however many PCs use
        // the case.
        EXPECT_EQ(caseSprite->sprite.picture, c.Sprite.picture) << c.Name;

        const std::vector<std::pair<const std::vector<eng::ObjectRef>*, size_t>> kinds = {
            {&script->Drives525Pivot, 2}, {&script->Drives35Pivot, 3}, {&script->Drives525fhPivot, 4}};
        // Runs parallel to the table above, in the same order of kinds. The two are matched by
        // position only, so a new kind has to be added at the same place in both.
        const std::vector<const std::vector<BayLayout>*> layouts = {&c.bays525, &c.bays35, &c.bays525fh};
        for (size_t k = 0; k < kinds.size(); ++k) {
            const auto& [bays, holderIndex] = kinds[k];
            const eng::Object* holder = pc->child(holderIndex);
            ASSERT_EQ(bays->size(), layouts[k]->size()) << c.Name;
            ASSERT_EQ(holder->childCount(), bays->size()) << c.Name;
            // Bay i of the script must be child i of its holder, because the position in the list
            // is what ties a bay to its rectangle in the catalogue entry.
            for (size_t i = 0; i < bays->size(); ++i) EXPECT_EQ((*bays)[i].get(), holder->child(i)) << c.Name;
        }

        const eng::Object* pivot = pc->findChild("MonitorPivot");
        ASSERT_NE(pivot, nullptr) << c.Name;
        EXPECT_EQ(script->MonitorPivot.get(), pivot) << c.Name;
        EXPECT_EQ(pivot->localPosition(), (eng::Vec3{c.monitorPivot.x, c.monitorPivot.y, 0})) << c.Name;

        expectPriceTag(pc->findChild("BuyItemObj"), c.Name);
        EXPECT_EQ(script->buyItemObj.get(), pc->findChild("BuyItemObj")) << c.Name;
        // Under the case, reaching at most 0.16 past its left edge: the
        // first slot's tag stays inside the shop.
        const float tagLeft = script->buyItemObj->localPosition().x -
                              script->buyItemObj->getComponent<eng::SpriteRenderer>()->sprite.worldSize().x / 2;
        EXPECT_GE(tagLeft, c.picturePosition.x - artSize(c.art).x / 2 - 0.16f - 1e-4f) << c.Name;
        // The upper limit keeps the tag's left edge from passing the middle of the case picture,
        // so the tag cannot slide away to the right unnoticed.
        EXPECT_LE(tagLeft, c.picturePosition.x) << c.Name;

        const auto* tap = pc->getComponent<eng::Tappable>();
        ASSERT_NE(tap, nullptr) << c.Name;
        // The whole picture answers to a tap, and nothing beyond it, so neighbouring PCs do not
        // take each other's taps.
        EXPECT_EQ(tap->size, artSize(c.art)) << c.Name;
        EXPECT_TRUE(static_cast<bool>(tap->onTap)) << c.Name;
    }
}

// Bay i's object stands on the middle of its rectangle of the case picture,
// so a drive's picture (centred on its object) fills the bay's opening.
TEST_F(Catalogue_Embedded, BaysStandOnTheirOpenings) {
    const PcCase& first = db().PcCases[0];
    ASSERT_EQ(first.bays525fh.size(), 2u);
    // Child 4 holds the full-height bays. The bay's middle lies at 49 + 28 / 2 = 63 art pixels
    // from the left, 23 to the right of the picture's middle at 40, and the picture itself is
    // centred at x 0.25.
    const eng::Vec3 p = first.Prefab->child(4)->child(0)->localPosition();
    // The 80 x 26 desktop's rightmost full-height bay, [49, 4, 28, 16].
    EXPECT_NEAR(p.x, 0.25f + (63 - 40) * kUnitsPerArtPixel, 1e-5);
    // Rectangles count y downwards from the top of the picture, while positions count upwards from
    // its bottom edge. The bay's middle is 4 + 16 / 2 = 12 below the top, so 26 - 12 = 14 art
    // pixels above the bottom.
    EXPECT_NEAR(p.y, (26 - 12) * kUnitsPerArtPixel, 1e-5);

    // One fixed size for each kind, checked for the bays and for the drives alike. That is what
    // lets any drive go into any bay of its kind without scaling or a gap.
    const eng::Vec2 bay525{28, 8}, bay35{20, 5}, bay525fh{28, 16};
    for (const PcCase& c : db().PcCases) {
        for (const BayLayout& b : c.bays525) EXPECT_EQ((eng::Vec2{float(b.w), float(b.h)}), bay525) << c.Name;
        for (const BayLayout& b : c.bays35) EXPECT_EQ((eng::Vec2{float(b.w), float(b.h)}), bay35) << c.Name;
        for (const BayLayout& b : c.bays525fh) EXPECT_EQ((eng::Vec2{float(b.w), float(b.h)}), bay525fh) << c.Name;
    }
    for (const PcDrive& d : db().PcDrives) {
        const eng::Vec2 want = bayKindOf(d.Type) == BayKind::Drive35    ? bay35
                               : bayKindOf(d.Type) == BayKind::Drive525 ? bay525
                                                                        : bay525fh;
        EXPECT_EQ((eng::Vec2{float(d.art.width), float(d.art.height)}), want) << d.Name;
    }
}

// A tower and the widest monitor beside it, or a desktop, fill at most a
// shed slot of 3.6 units centred 0.25 units right of the PC's root.
TEST_F(Catalogue_Embedded, EveryPcWithItsMonitorFitsOneSlot) {
    float widestMonitor = 0;
    // Using the widest monitor for each case covers all pairs at once, as a narrower one on the
    // same pivot reaches less far on both sides.
    for (const PcMonitor& m : db().PcMonitors) widestMonitor = std::max(widestMonitor, artSize(m.art).x);
    for (const PcCase& c : db().PcCases) {
        const eng::Vec2 size = artSize(c.art);
        const float left = c.picturePosition.x - size.x / 2;
        float right = c.picturePosition.x + size.x / 2;
        // A tower has its monitor standing next to it on the same ground. The monitor's left edge
        // must clear the case, and the right end of the pair is then the monitor's.
        if (c.Type == 1) {
            EXPECT_GT(c.monitorPivot.x - widestMonitor / 2, right) << c.Name;
            EXPECT_EQ(c.monitorPivot.y, 0) << c.Name;
            right = c.monitorPivot.x + widestMonitor / 2;
        } else {
            // On a desktop case the monitor stands on top, sunk by one art pixel below the upper
            // edge so that no gap shows between the two.
            EXPECT_NEAR(c.monitorPivot.y, size.y - kUnitsPerArtPixel, 1e-5) << c.Name;
        }
        // Half of 3.6 on either side of 0.25 gives the range from -1.55 to 2.05. The extra 1e-4
        // only absorbs rounding in the float sums.
        EXPECT_GE(left, 0.25f - 1.8f - 1e-4f) << c.Name;
        EXPECT_LE(right, 0.25f + 1.8f + 1e-4f) << c.Name;
        EXPECT_EQ(c.offsetOnDesk, (eng::Vec2{-0.25f, 0})) << c.Name;
    }
}

TEST_F(Catalogue_Embedded, MonitorTemplatesShowTheirScreenAfterTheBody) {
    for (const PcMonitor& m : db().PcMonitors) {
        const eng::Object* monitor = m.Prefab;
        ASSERT_NE(monitor, nullptr) << m.Name;
        EXPECT_EQ(monitor->scene(), nullptr);
        const auto* script = monitor->getComponent<MonitorScript>();
        ASSERT_NE(script, nullptr) << m.Name;
        EXPECT_EQ(script->pcMonitor, &m) << m.Name;
        // The screen is a member inside the monitor's entry, so this pointer is valid only as long
        // as the entry stays where it is.
        EXPECT_EQ(script->pcScreen, &m.screen) << m.Name;
        const auto* body = monitor->child(0)->getComponent<eng::SpriteRenderer>();
        ASSERT_NE(body, nullptr) << m.Name;
        EXPECT_EQ(body->sprite.picture, m.Sprite.picture) << m.Name;
        // The listings draw the children before "Canvas": only the body.
        ASSERT_GE(monitor->childCount(), 3u) << m.Name;
        // The position of this child matters as much as its name: the body has to come before it
        // at index 0 and the screen's renderers below it, or listings would show the screen as
        // well.
        EXPECT_EQ(monitor->child(1)->name(), "Canvas") << m.Name;
        EXPECT_NE(monitor->child(1)->getComponentInChildren<eng::SpriteRenderer>(), nullptr) << m.Name;
        expectPriceTag(monitor->findChild("BuyItemObj"), m.Name);
        EXPECT_EQ(script->buyItemObj.get(), monitor->findChild("BuyItemObj")) << m.Name;
        const auto* tap = monitor->getComponent<eng::Tappable>();
        ASSERT_NE(tap, nullptr) << m.Name;
        EXPECT_EQ(tap->size, artSize(m.art)) << m.Name;
    }
}

TEST_F(Catalogue_Embedded, DriveTemplatesNameTheirDrive) {
    for (const PcDrive& d : db().PcDrives) {
        ASSERT_NE(d.Prefab, nullptr) << d.Name;
        const auto* script = d.Prefab->getComponent<DriveScript>();
        ASSERT_NE(script, nullptr) << d.Name;
        EXPECT_EQ(script->pcDrive, &d) << d.Name;
        const auto* picture = d.Prefab->child(0)->getComponent<eng::SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << d.Name;
        EXPECT_EQ(picture->sprite.picture, d.Sprite.picture) << d.Name;
        // The picture sits exactly on the drive's origin. Since a bay object stands on the middle
        // of its opening, placing the drive at the bay is enough to align the two.
        EXPECT_EQ(d.Prefab->child(0)->localPosition(), (eng::Vec3{0, 0, 0})) << d.Name;
    }
}

TEST_F(Catalogue_Embedded, EveryPartHasAPictureAtTheArtScale) {
    for (const PcCase& c : db().PcCases) {
        ASSERT_TRUE(c.Sprite) << c.Name;
        // The picture is kArtPixel times as large as the art in each direction. With 100 picture
        // pixels to a unit, as checked below, this fixes the size of a case in the world, on which
        // the slot test depends.
        EXPECT_EQ(c.Sprite.picture->width(), c.art.width * kArtPixel) << c.Name;
        EXPECT_EQ(c.Sprite.picture->height(), c.art.height * kArtPixel) << c.Name;
        EXPECT_EQ(c.Sprite.pixelsPerUnit, 100) << c.Name;
    }
    auto checkIcons = [](const auto& defs) {
        for (const auto& d : defs) {
            ASSERT_TRUE(d.Sprite) << d.Name;
            EXPECT_GT(d.Sprite.picture->width(), 0) << d.Name;
            bool painted = false;
            // One pixel that is not fully transparent is enough. The check is for icons that were
            // created with a size but left blank.
            for (const eng::Rgba& px : d.Sprite.picture->pixels()) painted = painted || px.a > 0;
            EXPECT_TRUE(painted) << d.Name;
        }
    };
    checkIcons(db().PcCpus);
    checkIcons(db().PcRams);
    checkIcons(db().PcGpus);
    checkIcons(db().PcHdds);
    checkIcons(db().PcMonitors);
    checkIcons(db().PcDrives);
}

// Building the catalogue and copying its templates paints no picture: only
// what a game shows is painted, when it is first drawn.
TEST(Catalogue_Pictures, BuildingAndCopyingTemplatesPaintsNothing) {
    std::string error;
    // Uses a database of its own. In the shared one other tests read the pixels of the same
    // pictures, so whether a picture is painted there could depend on which tests ran before.
    std::unique_ptr<Database> db = loadCatalogue(embeddedCatalogueJson(), "catalogue.json", error);
    ASSERT_NE(db, nullptr) << error;
    buildTemplatesAndSprites(*db);
    // Declared after the database, so the copies are destroyed first and never outlive the entries
    // their scripts point at.
    eng::Object holder("Holder");
    for (const PcCase& c : db->PcCases) eng::instantiate(*c.Prefab, &holder, {0, 0, 0});
    for (const PcMonitor& m : db->PcMonitors) eng::instantiate(*m.Prefab, &holder, {0, 0, 0});
    size_t pictures = 0, painted = 0;
    // A std::function and not a plain auto lambda, because the body calls itself for the children
    // and needs a name with a known type to do so.
    std::function<void(const eng::Object&)> count = [&](const eng::Object& o) {
        if (const auto* r = o.getComponent<eng::SpriteRenderer>(); r && r->sprite.picture) {
            ++pictures;
            painted += r->sprite.picture->isPainted() ? 1 : 0;
        }
        for (const auto& child : o.children()) count(*child);
    };
    count(holder);
    // Shows that the walk really reached the copies: each must bring more than a single picture on
    // average. Otherwise a count of 0 painted pictures would prove nothing.
    EXPECT_GT(pictures, db->PcCases.size() + db->PcMonitors.size());
    EXPECT_EQ(painted, 0u);
    // Processors have no template and so are not under the holder. Their icon is checked directly.
    EXPECT_FALSE(db->PcCpus.front().Sprite.picture->isPainted());
}

// A screen's glass is the monitor picture's piece under it, with the sheen of
// its kind, whether or not the monitor's own picture was ever painted.
TEST_F(Catalogue_Embedded, GlassIsTheMonitorsPictureUnderItWithItsSheen) {
    int checked = 0;
    for (const PcMonitor& m : db().PcMonitors) {
        // Entries without a glass area have nothing to compare. The count at the end makes sure
        // that not all were skipped this way.
        if (m.glass.w <= 0 || m.glass.h <= 0) continue;
        // The glass is given in art pixels, so all four numbers are scaled by kArtPixel to cut
        // from the painted picture. The body is painted afresh from its art here, independent of
        // the state of the monitor's own sprite.
        eng::Picture expected = paintArt(m.art)->crop(m.glass.x * kArtPixel, m.glass.y * kArtPixel,
                                                      m.glass.w * kArtPixel, m.glass.h * kArtPixel);
        const int w = expected.width(), h = expected.height();
        // Type 0 gets two faint white patches, a quarter of the area at the top left and a smaller
        // one set in by one art pixel. The other kind gets a single fainter band across the upper
        // half. The divisions round down, so paintGlass has to round the same way to match on odd
        // sizes.
        if (m.screen.Type == 0) {
            expected.fillRect(0, 0, w / 2, h / 2, {255, 255, 255, 10});
            expected.fillRect(kArtPixel, kArtPixel, w / 4, h / 5, {255, 255, 255, 12});
        } else {
            expected.fillRect(0, 0, w, h / 2, {255, 255, 255, 6});
        }
        const eng::PicturePtr glass = paintGlass(m.art, m.glass, m.screen.Type);
        ASSERT_EQ(glass->width(), w) << m.Name;
        ASSERT_EQ(glass->height(), h) << m.Name;
        // Every pixel must agree exactly, so any change to the sheen's strength, place or order in
        // paintGlass needs the same change above.
        ASSERT_TRUE(glass->pixels() == expected.pixels()) << m.Name;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// An object made from a template points at its own bays, pivot and tag.
TEST_F(Catalogue_Embedded, CopiesOfATemplatePointIntoThemselves) {
    // The loop does not stop at the first match, so the last fitting case is used. It needs two
    // 5.25-inch bays to show that their order is kept and a 3.5-inch one so that a second list is
    // not empty.
    const PcCase* tower = nullptr;
    for (const PcCase& c : db().PcCases)
        if (c.bays525.size() >= 2 && !c.bays35.empty()) tower = &c;
    ASSERT_NE(tower, nullptr);
    eng::Object holder("Holder");
    eng::Object* pc = eng::instantiate(*tower->Prefab, &holder, {5, 1, 0});
    ASSERT_NE(pc, nullptr);
    const auto* script = pc->getComponent<PcScript>();
    ASSERT_NE(script, nullptr);
    // References to catalogue data stay shared between template and copy, while the references to
    // objects checked next must be redirected to the copy's own children.
    EXPECT_EQ(script->pcCase, tower);
    // Had the copy kept the template's reference, this pivot would be an object outside the copy,
    // and a monitor placed on it would not appear at this PC.
    EXPECT_EQ(script->MonitorPivot.get(), pc->findChild("MonitorPivot"));
    EXPECT_EQ(script->buyItemObj.get(), pc->findChild("BuyItemObj"));
    for (size_t i = 0; i < script->Drives525Pivot.size(); ++i)
        EXPECT_EQ(script->Drives525Pivot[i].get(), pc->child(2)->child(i));
    for (size_t i = 0; i < script->Drives35Pivot.size(); ++i)
        EXPECT_EQ(script->Drives35Pivot[i].get(), pc->child(3)->child(i));
    for (size_t i = 0; i < script->Drives525fhPivot.size(); ++i)
        EXPECT_EQ(script->Drives525fhPivot[i].get(), pc->child(4)->child(i));
    // The holder stands at the origin, so the position passed to instantiate is also the position
    // in the world.
    EXPECT_EQ(pc->worldPosition(), (eng::Vec3{5, 1, 0}));
}

}  // namespace
}  // namespace bb
