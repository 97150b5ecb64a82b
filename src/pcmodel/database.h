#pragma once
// The part catalogue: every part that can exist in the game, read-only. Parts
// are referred to everywhere by their integer ID; -1 is no part.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/picture.h"

namespace bb {

// Pixel art of a part: rectangles painted in order onto a picture of
// width x height art pixels (origin top-left). One art pixel is drawn as a
// square of picture pixels (see catalogue_art.h).
struct ArtPiece {
    int x = 0, y = 0, w = 0, h = 0;
    eng::Rgba color;
};
struct Art {
    int width = 0, height = 0;
    std::vector<ArtPiece> pieces;
};

struct PcScreen {
    int ID = 0;
    std::string Name;
    int Type = 0;  // 0 CRT, 1 LCD
    int Hres = 0;
    int Vres = 0;
    int refreshRate = 0;
};

// A rectangle of a part's picture, in art pixels from its top-left.
struct ArtRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// Where a case's bay sits on its picture.
using BayLayout = ArtRect;

struct PcCase {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    float startingPrice = 0;
    int rarity = 0;
    eng::Vec2 offsetOnDesk;
    // What the picture and template are made of.
    Art art;
    std::vector<BayLayout> bays525, bays525fh, bays35;
    eng::Vec2 monitorPivot;     // local position of MonitorPivot, world units
    eng::Vec2 picturePosition;  // bottom-centre of the picture, world units from the PC's root
};

struct PcCpu {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;
    float speed = 0;  // MHz
    int cores = 1;
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    float startingPrice = 0;
    int rarity = 0;
};

struct PcDrive {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;  // 0/2 3.5-inch, 1/3 5.25-inch, 4/5 5.25-inch full height
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    int yearDiscontinued = 0;
    float startingPrice = 0;
    int rarity = 0;
    Art art;
};

struct PcGpu {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;
    float memoryAmount = 0;  // MB
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    float startingPrice = 0;
    int rarity = 0;
};

struct PcHdd {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;
    float capacity = 0;  // MB
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    float startingPrice = 0;
    int rarity = 0;
};

struct PcMonitor {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    float startingPrice = 0;
    int rarity = 0;
    PcScreen screen;
    Art art;
    ArtRect glass;  // the screen's glass on the picture
};

struct PcRam {
    int ID = 0;
    std::string Name;
    eng::Sprite Sprite;
    int Type = 0;
    float amount = 0;  // MB
    const eng::Object* Prefab = nullptr;
    int yearAvailable = 0;
    float startingPrice = 0;
    int rarity = 0;
};

enum class BayKind { Drive35, Drive525, Drive525fh, None };
BayKind bayKindOf(int driveType);

// Where each ID of one list first stands, for lists whose IDs lie close
// together (the catalogue's count up from 0). It answers only for the list it
// was built from while that list keeps its place and length; for any other
// list, or one whose IDs are spread too wide, it has no answer and the list
// is walked.
class IdIndex {
public:
    template <class Def>
    void build(const std::vector<Def>& defs);
    // The position of the first definition with the ID, -1 when the list has
    // none, or nullopt when the index cannot tell for this list.
    template <class Def>
    std::optional<int> find(const std::vector<Def>& defs, int ID) const;

private:
    const void* list_ = nullptr;
    size_t length_ = 0;
    bool built_ = false;
    long long lowest_ = 0;
    std::vector<int> positions_;  // by ID - lowest_; -1 where no definition has the ID
};

class Database {
public:
    std::vector<PcCase> PcCases;
    std::vector<PcMonitor> PcMonitors;
    std::vector<PcDrive> PcDrives;
    std::vector<PcCpu> PcCpus;
    std::vector<PcRam> PcRams;
    std::vector<PcGpu> PcGpus;
    std::vector<PcHdd> PcHdds;

    // The latest year in which any part first became available; 0 for none.
    int lastYearAvailable() const;

    // The first definition with that ID in list order, or null.
    const PcCase* GetPcCase(int ID) const;
    const PcMonitor* GetPcMonitor(int ID) const;
    const PcDrive* GetPcDrive(int ID) const;
    const PcCpu* GetPcCpu(int ID) const;
    const PcRam* GetPcRam(int ID) const;
    const PcGpu* GetPcGpu(int ID) const;
    const PcHdd* GetPcHdd(int ID) const;

    // The templates (Prefab) of cases, monitors and drives live here. They
    // point at the definitions, so the arrays must not change once the
    // templates are built.
    std::vector<std::unique_ptr<eng::Object>> templates;

    // Makes the lookups by ID direct rather than a walk of the lists: done
    // once the lists are final (the catalogue store does it when a catalogue
    // is set). A list replaced or resized afterwards is walked again; one
    // changed in place must be indexed again.
    void indexById();

private:
    IdIndex caseIndex_, monitorIndex_, driveIndex_, cpuIndex_, ramIndex_, gpuIndex_, hddIndex_;
};

// A part's value in year Y: startingPrice / (Y - yearAvailable + 1), in
// single precision. A part from a later year than Y (some age windows reach
// into the future) is worth its starting price, never a negative or endless
// amount.
float valueInYear(float startingPrice, int yearAvailable, int year);

// Reads a catalogue from JSON text. On failure returns null and sets `error`
// to a message naming `sourceName` and the entry at fault.
std::unique_ptr<Database> loadCatalogue(const std::string& jsonText, const std::string& sourceName,
                                        std::string& error);
// The catalogue embedded in the game.
std::string embeddedCatalogueJson();
// Draws the parts' pictures and builds the case, monitor and drive templates.
void buildTemplatesAndSprites(Database& db);

}  // namespace bb
