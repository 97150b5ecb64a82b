#pragma once
// The worlds the tests play in: each a small catalogue of known parts, the
// seed of its draws and the date it starts at when no menu ran, on the one
// fixture of game_world.h.

#include <memory>
#include <string>
#include <vector>

#include "game_world.h"

// The PC model and the calendar: parts of 1985 to 1996, in 1995.
namespace bb::pcmodelworld {

using testworld::boxArt;
using testworld::monitorRecord;

inline PcCase makeCase(int id, int year, int rarity, int bays35, int bays525, int bays525fh, eng::Vec2 offset) {
    PcCase c;
    c.ID = id;
    c.Name = "Case " + std::to_string(id);
    c.yearAvailable = year;
    c.startingPrice = 100;
    c.rarity = rarity;
    c.offsetOnDesk = offset;
    c.art = boxArt(80, 60, {200, 200, 190, 255});
    for (int i = 0; i < bays525; ++i) c.bays525.push_back({10, 6 + i * 8, 40, 7});
    for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({10, 30 + i * 12, 40, 11});
    for (int i = 0; i < bays35; ++i) c.bays35.push_back({55, 6 + i * 8, 20, 7});
    c.monitorPivot = {0, 0.9f};
    return c;
}

inline PcMonitor makeMonitor(int id, int year, int rarity, int type, int hres, int vres, int hz) {
    PcMonitor m;
    m.ID = id;
    m.Name = "Monitor " + std::to_string(id);
    m.yearAvailable = year;
    m.startingPrice = 50;
    m.rarity = rarity;
    m.screen = PcScreen{id, "Screen", type, hres, vres, hz};
    m.art = boxArt(60, 50, {60, 60, 70, 255});
    return m;
}

inline PcDrive makeDrive(int id, int type, int year, int discontinued, int rarity) {
    PcDrive d;
    d.ID = id;
    d.Name = "Drive " + std::to_string(id);
    d.Type = type;
    d.yearAvailable = year;
    d.yearDiscontinued = discontinued;
    d.startingPrice = 20;
    d.rarity = rarity;
    d.art = boxArt(20, 6, {90, 90, 90, 255});
    return d;
}

// Parts of 1985 to 1996: in 1995 a window of 0 to 10 years admits all but
// case 2, and in 2000 every window of the dumpster finds something.
inline std::unique_ptr<Database> smallCatalogue() {
    auto db = std::make_unique<Database>();
    db->PcCases = {makeCase(0, 1990, 5, 2, 1, 0, {0.1f, 0.9f}), makeCase(1, 1985, 3, 1, 2, 1, {0, 1.2f}),
                   makeCase(2, 1996, 2, 1, 1, 0, {0, 1})};
    db->PcMonitors = {makeMonitor(0, 1990, 4, 0, 640, 480, 60), makeMonitor(1, 1992, 2, 1, 1024, 768, 75),
                      makeMonitor(2, 1988, 1, 0, 1600, 1200, 85)};
    db->PcDrives = {makeDrive(0, 0, 1987, 1999, 3), makeDrive(1, 1, 1985, 1995, 2), makeDrive(2, 4, 1980, 1990, 1),
                    makeDrive(3, 2, 1990, 2000, 1), makeDrive(4, 3, 1986, 1996, 2)};
    auto cpu = [](int id, int year, int rarity, float speed, int cores) {
        PcCpu c;
        c.ID = id;
        c.yearAvailable = year;
        c.rarity = rarity;
        c.speed = speed;
        c.cores = cores;
        c.startingPrice = 80;
        return c;
    };
    db->PcCpus = {cpu(0, 1985, 2, 4.77f, 1), cpu(1, 1990, 3, 33, 1), cpu(2, 1994, 1, 1000, 2)};
    auto ram = [](int id, int year, int rarity, float amount) {
        PcRam r;
        r.ID = id;
        r.yearAvailable = year;
        r.rarity = rarity;
        r.amount = amount;
        r.startingPrice = 30;
        return r;
    };
    db->PcRams = {ram(0, 1985, 2, 0.64f), ram(1, 1991, 3, 4), ram(2, 1995, 1, 1024)};
    auto gpu = [](int id, int year, int rarity, float memory) {
        PcGpu g;
        g.ID = id;
        g.yearAvailable = year;
        g.rarity = rarity;
        g.memoryAmount = memory;
        g.startingPrice = 40;
        return g;
    };
    db->PcGpus = {gpu(0, 1986, 2, 0.256f), gpu(1, 1993, 2, 2)};
    auto hdd = [](int id, int year, int rarity, float capacity) {
        PcHdd h;
        h.ID = id;
        h.yearAvailable = year;
        h.rarity = rarity;
        h.capacity = capacity;
        h.startingPrice = 60;
        return h;
    };
    db->PcHdds = {hdd(0, 1985, 2, 20), hdd(1, 1992, 3, 999), hdd(2, 1995, 1, 1000)};
    return db;
}

class PcModelWorld : public testworld::GameWorld {
protected:
    PcModelWorld() : GameWorld({smallCatalogue, 7, false, true, 1995}) {}
};

}  // namespace bb::pcmodelworld

// The shop, the bills, the climate, the benchmark events and the games
// service: round prices, signed in, from week 2 of March 2000 at difficulty 2.
namespace bb::tradingworld {

using testworld::boxArt;
using testworld::monitorRecord;

inline constexpr int kYear = 2000;

// IDs of the catalogue below.
namespace ids {
// Cases: a new one (first sold this year) with one bay of each kind, a
// nine-year-old one without bays, and the only ones the shop's two age
// windows admit in 2000 (1999 for 0 to 3 years, 1995 for 3 to 7).
inline constexpr int kCaseNew = 0;       // 2000, 90
inline constexpr int kCaseOld = 1;       // 1991, 200: worth 20 in 2000
inline constexpr int kCaseRecent = 2;    // 1999, 10, no bays
inline constexpr int kCaseOlder = 3;     // 1995, 10, no bays
// Monitors of 2000 with the prices the sale rules need, and the two the age
// windows admit.
inline constexpr int kMonitor30 = 0;
inline constexpr int kMonitor60 = 1;
inline constexpr int kMonitor37_5 = 2;   // offered exactly 25
inline constexpr int kMonitor40 = 3;     // asked 50 in the stock
inline constexpr int kMonitorRecent = 4; // 1999
inline constexpr int kMonitorOlder = 5;  // 1995
inline constexpr int kDrive35 = 0;       // 12
inline constexpr int kDrive525 = 1;      // 18
inline constexpr int kDrive525fh = 2;    // 500, never counted
inline constexpr int kCpu = 0;           // 30; 100 MHz, 2 cores
inline constexpr int kCpuFast = 1;       // 30; 1000 MHz, 4 cores
inline constexpr int kRam = 0;           // 15; 16 MB
inline constexpr int kGpu = 0;           // 9; 8 MB
inline constexpr int kHdd = 0;           // 45
}  // namespace ids

inline PcCase makeCase(int id, int year, float price, int bays35, int bays525, int bays525fh) {
    PcCase c;
    c.ID = id;
    c.Name = "Case " + std::to_string(id);
    c.yearAvailable = year;
    c.startingPrice = price;
    c.rarity = 1;
    c.offsetOnDesk = {0, 1};
    c.art = boxArt(80, 60, {200, 200, 190, 255});
    for (int i = 0; i < bays525; ++i) c.bays525.push_back({10, 6 + i * 8, 40, 7});
    for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({10, 30 + i * 12, 40, 11});
    for (int i = 0; i < bays35; ++i) c.bays35.push_back({55, 6 + i * 8, 20, 7});
    c.monitorPivot = {0, 0.9f};
    return c;
}

inline PcMonitor makeMonitor(int id, int year, float price) {
    PcMonitor m;
    m.ID = id;
    m.Name = "Monitor " + std::to_string(id);
    m.yearAvailable = year;
    m.startingPrice = price;
    m.rarity = 1;
    m.screen = PcScreen{id, "Screen", 0, 640, 480, 60};
    m.art = boxArt(60, 50, {60, 60, 70, 255});
    return m;
}

inline PcDrive makeDrive(int id, int type, float price) {
    PcDrive d;
    d.ID = id;
    d.Name = "Drive " + std::to_string(id);
    d.Type = type;
    d.yearAvailable = 2000;
    d.yearDiscontinued = 2010;
    d.startingPrice = price;
    d.rarity = 0;  // never drawn: random PCs come without drives
    d.art = boxArt(20, 6, {90, 90, 90, 255});
    return d;
}

// The processor, memory, graphics and disk are of 2000 and rarity 0, so no
// random draw ever picks them: random PCs are bare cases, and a test builds
// the PCs it scores from records.
inline std::unique_ptr<Database> roundPriceCatalogue() {
    auto db = std::make_unique<Database>();
    db->PcCases = {makeCase(0, 2000, 90, 1, 1, 1), makeCase(1, 1991, 200, 0, 0, 0), makeCase(2, 1999, 10, 0, 0, 0),
                   makeCase(3, 1995, 10, 0, 0, 0)};
    db->PcMonitors = {makeMonitor(0, 2000, 30), makeMonitor(1, 2000, 60),  makeMonitor(2, 2000, 37.5f),
                      makeMonitor(3, 2000, 40), makeMonitor(4, 1999, 10), makeMonitor(5, 1995, 10)};
    // Only the two windows' parts may be drawn.
    for (auto* c : {&db->PcCases[0], &db->PcCases[1]}) c->rarity = 0;
    for (size_t i = 0; i < 4; ++i) db->PcMonitors[i].rarity = 0;
    db->PcDrives = {makeDrive(0, 0, 12), makeDrive(1, 1, 18), makeDrive(2, 4, 500)};
    PcCpu cpu;
    cpu.ID = 0;
    cpu.yearAvailable = 2000;
    cpu.startingPrice = 30;
    cpu.speed = 100;
    cpu.cores = 2;
    PcCpu fast = cpu;
    fast.ID = 1;
    fast.speed = 1000;
    fast.cores = 4;
    db->PcCpus = {cpu, fast};
    PcRam ram;
    ram.yearAvailable = 2000;
    ram.startingPrice = 15;
    ram.amount = 16;
    db->PcRams = {ram};
    PcGpu gpu;
    gpu.yearAvailable = 2000;
    gpu.startingPrice = 9;
    gpu.memoryAmount = 8;
    db->PcGpus = {gpu};
    PcHdd hdd;
    hdd.yearAvailable = 2000;
    hdd.startingPrice = 45;
    hdd.capacity = 500;
    db->PcHdds = {hdd};
    return db;
}

// A record of a PC: a case and parts by ID (-1 none), drives by bay.
struct PcParts {
    int pcCase = ids::kCaseNew;
    int cpu = -1, ram = -1, gpu = -1, hdd = -1;
    int drive35 = -1, drive525 = -1, drive525fh = -1;
    int monitor = -1;
};

inline PcData pcRecord(const PcParts& p) {
    PcData d;
    d.type = 0;
    d.pcCase = p.pcCase;
    d.pcCpu = p.cpu;
    d.pcRam = p.ram;
    d.pcGpu = p.gpu;
    d.pcHdd = p.hdd;
    d.pcDrive35.fill(-1);
    d.pcDrive525.fill(-1);
    d.pcDrive525fh.fill(-1);
    d.pcDrive35[0] = p.drive35;
    d.pcDrive525[0] = p.drive525;
    d.pcDrive525fh[0] = p.drive525fh;
    d.pcMonitor = p.monitor;
    return d;
}

class TradingWorld : public testworld::GameWorld {
protected:
    TradingWorld() : GameWorld({roundPriceCatalogue, 11, true, true, kYear, 3, 2, 2}) {}
};

}  // namespace bb::tradingworld

// The online shop, the parcels, the in-game computer's apps and the money
// gamble: round prices with something in every age band of 2005 except old
// monitors, signed in, in 2005.
namespace bb::computerworld {

using testworld::boxArt;
using testworld::monitorRecord;

inline constexpr int kYear = 2005;

namespace ids {
// Cases: new in 2005 (one 5.25-inch and one 3.5-inch bay, no full-height
// bay), used, old and vintage at once (1992), and vintage only.
inline constexpr int kCaseNew = 0;      // 2005, 100
inline constexpr int kCaseUsed = 1;     // 1998, 80, two 5.25-inch bays
inline constexpr int kCaseOld = 2;      // 1992, 60, one full-height and one 3.5-inch bay
inline constexpr int kCaseVintage = 3;  // 1984, 40, two full-height bays
// Monitors: none from 1990 to 1995, so the old band has none.
inline constexpr int kMonitorNew = 0;      // 2001, 50
inline constexpr int kMonitorUsed = 1;     // 1997, 30
inline constexpr int kMonitorVintage = 2;  // 1986, 20
inline constexpr int kDrive35 = 0;
inline constexpr int kDrive525 = 1;
inline constexpr int kDrive525fh = 2;
// Processors, memory, graphics and disks: one of 2005, one of 1990, one of 1998.
inline constexpr int kPartNew = 0;
inline constexpr int kPartOld = 1;
inline constexpr int kPartUsed = 2;
}  // namespace ids

inline PcCase makeCase(int id, int year, float price, int bays525, int bays525fh, int bays35) {
    PcCase c;
    c.ID = id;
    c.Name = "Case " + std::to_string(id);
    c.yearAvailable = year;
    c.startingPrice = price;
    c.rarity = 1;
    c.offsetOnDesk = {0, 0};
    c.picturePosition = {0.25f, 0};
    c.art = boxArt(40, 60, {200, 196, 180, 255});
    for (int i = 0; i < bays525; ++i) c.bays525.push_back({4, 4 + i * 8, 30, 7});
    for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({4, 20 + i * 14, 30, 13});
    for (int i = 0; i < bays35; ++i) c.bays35.push_back({4, 48 + i * 6, 20, 5});
    c.monitorPivot = {0.25f, 1.3f};
    return c;
}

inline PcMonitor makeMonitor(int id, int year, float price, int hres, int vres, int hz) {
    PcMonitor m;
    m.ID = id;
    m.Name = "Monitor " + std::to_string(id);
    m.yearAvailable = year;
    m.startingPrice = price;
    m.rarity = 1;
    m.screen = PcScreen{id, "Screen", 0, hres, vres, hz};
    m.art = boxArt(50, 40, {60, 60, 70, 255});
    m.glass = {5, 5, 40, 28};
    return m;
}

inline PcDrive makeDrive(int id, int type, int year, int discontinued) {
    PcDrive d;
    d.ID = id;
    d.Name = "Drive " + std::to_string(id);
    d.Type = type;
    d.yearAvailable = year;
    d.yearDiscontinued = discontinued;
    d.startingPrice = 500;  // never counted in a price
    d.rarity = 1;
    d.art = boxArt(30, 6, {90, 90, 90, 255});
    return d;
}

template <class Part>
Part part(int id, int year, float price) {
    Part p;
    p.ID = id;
    p.Name = "Part " + std::to_string(id);
    p.yearAvailable = year;
    p.startingPrice = price;
    p.rarity = 1;
    return p;
}

inline std::unique_ptr<Database> computerCatalogue() {
    auto db = std::make_unique<Database>();
    db->PcCases = {makeCase(0, 2005, 100, 1, 0, 1), makeCase(1, 1998, 80, 2, 0, 0), makeCase(2, 1992, 60, 0, 1, 1),
                   makeCase(3, 1984, 40, 0, 2, 0)};
    db->PcMonitors = {makeMonitor(0, 2001, 50, 1024, 768, 75), makeMonitor(1, 1997, 30, 800, 600, 60),
                      makeMonitor(2, 1986, 20, 640, 480, 60)};
    db->PcDrives = {makeDrive(0, 0, 1985, 2010), makeDrive(1, 1, 1985, 2010), makeDrive(2, 4, 1980, 1995)};
    auto cpu = [](int id, int year, float price, float speed, int cores) {
        auto c = part<PcCpu>(id, year, price);
        c.speed = speed;
        c.cores = cores;
        return c;
    };
    db->PcCpus = {cpu(0, 2005, 30, 3400, 2), cpu(1, 1990, 20, 33, 1), cpu(2, 1998, 25, 4.77f, 1)};
    auto ram = [](int id, int year, float price, float amount) {
        auto r = part<PcRam>(id, year, price);
        r.amount = amount;
        return r;
    };
    db->PcRams = {ram(0, 2005, 20, 512), ram(1, 1990, 10, 4), ram(2, 1998, 15, 0.64f)};
    auto gpu = [](int id, int year, float price, float memory) {
        auto g = part<PcGpu>(id, year, price);
        g.memoryAmount = memory;
        return g;
    };
    db->PcGpus = {gpu(0, 2005, 40, 256), gpu(1, 1990, 5, 0.256f), gpu(2, 1998, 12, 8)};
    auto hdd = [](int id, int year, float price, float capacity) {
        auto h = part<PcHdd>(id, year, price);
        h.capacity = capacity;
        return h;
    };
    db->PcHdds = {hdd(0, 2005, 50, 200000), hdd(1, 1990, 10, 40), hdd(2, 1998, 25, 4000)};
    return db;
}

// A complete PC of the given parts (one ID for the processor, memory,
// graphics and disk), with a drive in every bay its case has.
inline PcData pcRecord(const Database& db, int caseId, int partsId) {
    PcData r;
    r.type = 0;
    r.pcCase = caseId;
    r.pcCpu = r.pcRam = r.pcGpu = r.pcHdd = partsId;
    r.pcDrive525.fill(-1);
    r.pcDrive525fh.fill(-1);
    r.pcDrive35.fill(-1);
    const PcCase& c = *db.GetPcCase(caseId);
    for (size_t i = 0; i < c.bays525.size(); ++i) r.pcDrive525[i] = ids::kDrive525;
    for (size_t i = 0; i < c.bays525fh.size(); ++i) r.pcDrive525fh[i] = ids::kDrive525fh;
    for (size_t i = 0; i < c.bays35.size(); ++i) r.pcDrive35[i] = ids::kDrive35;
    return r;
}

class ComputerWorld : public testworld::GameWorld {
protected:
    ComputerWorld() : GameWorld({computerCatalogue, 5, true, true, kYear}) {}
};

}  // namespace bb::computerworld

// Saving, loading, the settings, the main menu and part swapping: both
// scenes, none open until the test opens one.
namespace bb::savetest {

using testworld::boxArt;
using testworld::monitorRecord;

// IDs of the catalogue below.
namespace ids {
inline constexpr int kCaseBig = 0;    // 1990: two 3.5" bays, two 5.25", one full height
inline constexpr int kCaseSmall = 1;  // 1992: one 3.5" bay, one 5.25"
inline constexpr int kMonitorVga = 0;
inline constexpr int kMonitorXga = 1;
inline constexpr int kDrive35 = 0;
inline constexpr int kDrive525 = 1;
inline constexpr int kDrive525fh = 2;
inline constexpr int kDrive35Other = 3;
inline constexpr int kDrive525Other = 4;
inline constexpr int kCpu33 = 0;    // 33 MHz, 1 core
inline constexpr int kCpu1000 = 1;  // 1000 MHz, 2 cores
inline constexpr int kRam4 = 0;     // 4 MB
inline constexpr int kRam16 = 1;    // 16 MB
inline constexpr int kGpu64 = 0;    // 64 MB
inline constexpr int kHdd40 = 0;    // 40 MB
inline constexpr int kHdd999 = 1;   // 999 MB
}  // namespace ids

inline std::unique_ptr<Database> knownCatalogue() {
    auto db = std::make_unique<Database>();
    auto pcCase = [](int id, int year, int bays35, int bays525, int bays525fh, eng::Vec2 offset) {
        PcCase c;
        c.ID = id;
        c.Name = "Case " + std::to_string(id);
        c.yearAvailable = year;
        c.startingPrice = 100;
        c.rarity = 1;
        c.offsetOnDesk = offset;
        c.art = boxArt(80, 60, {200, 200, 190, 255});
        for (int i = 0; i < bays525; ++i) c.bays525.push_back({10, 6 + i * 8, 40, 7});
        for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({10, 30 + i * 12, 40, 11});
        for (int i = 0; i < bays35; ++i) c.bays35.push_back({55, 6 + i * 8, 20, 7});
        c.monitorPivot = {0, 0.9f};
        return c;
    };
    db->PcCases = {pcCase(ids::kCaseBig, 1990, 2, 2, 1, {0.1f, 0.9f}), pcCase(ids::kCaseSmall, 1992, 1, 1, 0, {0, 1.2f})};
    auto monitor = [](int id, int hres, int vres) {
        PcMonitor m;
        m.ID = id;
        m.Name = "Monitor " + std::to_string(id);
        m.yearAvailable = 1990;
        m.startingPrice = 50;
        m.rarity = 1;
        m.screen = PcScreen{id, "Screen", 0, hres, vres, 60};
        m.art = boxArt(60, 50, {60, 60, 70, 255});
        return m;
    };
    db->PcMonitors = {monitor(ids::kMonitorVga, 640, 480), monitor(ids::kMonitorXga, 1024, 768)};
    auto drive = [](int id, int type, eng::Rgba color) {
        PcDrive d;
        d.ID = id;
        d.Name = "Drive " + std::to_string(id);
        d.Type = type;
        d.yearAvailable = 1985;
        d.yearDiscontinued = 2010;
        d.startingPrice = 20;
        d.rarity = 1;
        d.art = boxArt(20, 6, color);
        return d;
    };
    db->PcDrives = {drive(ids::kDrive35, 0, {90, 90, 90, 255}), drive(ids::kDrive525, 1, {120, 90, 90, 255}),
                    drive(ids::kDrive525fh, 4, {90, 120, 90, 255}), drive(ids::kDrive35Other, 2, {90, 90, 120, 255}),
                    drive(ids::kDrive525Other, 3, {120, 120, 90, 255})};
    auto cpu = [](int id, float speed, int cores) {
        PcCpu c;
        c.ID = id;
        c.yearAvailable = 1985;
        c.rarity = 1;
        c.speed = speed;
        c.cores = cores;
        c.startingPrice = 80;
        return c;
    };
    db->PcCpus = {cpu(ids::kCpu33, 33, 1), cpu(ids::kCpu1000, 1000, 2)};
    auto ram = [](int id, float amount) {
        PcRam r;
        r.ID = id;
        r.yearAvailable = 1985;
        r.rarity = 1;
        r.amount = amount;
        r.startingPrice = 30;
        return r;
    };
    db->PcRams = {ram(ids::kRam4, 4), ram(ids::kRam16, 16)};
    PcGpu gpu;
    gpu.ID = ids::kGpu64;
    gpu.yearAvailable = 1985;
    gpu.rarity = 1;
    gpu.memoryAmount = 64;
    gpu.startingPrice = 40;
    db->PcGpus = {gpu};
    auto hdd = [](int id, float capacity) {
        PcHdd h;
        h.ID = id;
        h.yearAvailable = 1985;
        h.rarity = 1;
        h.capacity = capacity;
        h.startingPrice = 60;
        return h;
    };
    db->PcHdds = {hdd(ids::kHdd40, 40), hdd(ids::kHdd999, 999)};
    return db;
}

// A PC record with every drive entry beyond the case's bays at -1.
inline PcData pcRecord(int pcCase, int cpu, int ram, int gpu, int hdd, std::vector<int> d35, std::vector<int> d525,
                       std::vector<int> d525fh, int monitor = -1) {
    PcData r;
    r.type = 0;
    r.pcCase = pcCase;
    r.pcCpu = cpu;
    r.pcRam = ram;
    r.pcGpu = gpu;
    r.pcHdd = hdd;
    r.pcDrive35.fill(-1);
    r.pcDrive525.fill(-1);
    r.pcDrive525fh.fill(-1);
    for (size_t i = 0; i < d35.size(); ++i) r.pcDrive35[i] = d35[i];
    for (size_t i = 0; i < d525.size(); ++i) r.pcDrive525[i] = d525[i];
    for (size_t i = 0; i < d525fh.size(); ++i) r.pcDrive525fh[i] = d525fh[i];
    r.pcMonitor = monitor;
    return r;
}

class SaveWorld : public testworld::GameWorld {
protected:
    SaveWorld() : GameWorld({knownCatalogue, 17, false, false}) {}
};

}  // namespace bb::savetest
