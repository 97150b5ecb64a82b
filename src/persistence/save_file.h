#pragma once
// The save file: the JSON text of the save record, and the gathering of the
// game scene's state into the record just before it is written.
//
// The text is one object with the record's sixteen fields as keys, in their
// declaration order, without whitespace, then one key of this game's own:
// `created`, the UTC time of the game's first save, which the list of saves
// shows (a reader that knows only the sixteen passes over it). A `created`
// of the wrong type or that is no time stamp is left out on reading, and the
// file's own times stand in for it. A whole number written with a point
// (2001.0) reads as the whole number. Floats are written shortest, so that
// they read back as the same single-precision value (0.1 is written 0.1).
// JSON has no infinity: unlimited money is written as 3.5e+38, a number too
// large for a float, which reads back as positive infinity here and in any
// reader that parses it as single precision (negative infinity likewise as
// -3.5e+38).

#include <string>
#include <vector>

#include "pcmodel/database.h"
#include "platform/json_records.h"
#include "records/pc_data.h"
#include "records/save_script.h"

namespace bb {

class gm;

// The file's text for the record.
std::string saveText(const SaveScript& save);

// One PC record as the file holds it: its ten keys in order.
eng::Json pcDataJson(const PcData& record);

struct SaveReadResult {
    bool ok = false;
    // Why the text is not a save (not JSON, a key of the wrong type, no
    // date when one is required), naming the key.
    std::string error;
    // What was read only in part or brought into range: arrays of the wrong
    // length, parcel lists of different lengths, a date or a parcel's time
    // beyond what the calendar can count. The sound rest was read.
    std::vector<std::string> notes;
    // The text holds year, month and week: only then is the date brought
    // into the calendar's range.
    bool dated = false;
    // Parcels (or their times) left out because the other list lacked their pair.
    size_t leftOutParcels = 0;
    // Drives in entries beyond a record's bays, left out.
    size_t leftOutDrives = 0;
};

// A game can only go on from a save that says when it is; a record may be
// read from any part of one.
enum class DateRule { Optional, Required };

// Reads a save's text over the record: each key present replaces its field
// whole, a missing key leaves the field as it was. When the text is no save
// (or has no date, should one be required) the record is left untouched.
SaveReadResult readSaveText(const std::string& text, SaveScript& save, DateRule dateRule = DateRule::Optional);

// Makes a stored record fit the catalogue: a part, drive or monitor that the
// catalogue lacks is left out (-1). Returns false when the item itself (a
// PC's case, a lone monitor) is unknown; `note` then says what was dropped.
bool fitToCatalogue(PcData& record, const Database& db, std::string& note);

// Gathers the game scene's state into the record: money, date, bills, the
// year's temperature, the parcel lists themselves, and a record for every
// item on the desk, in the shed, the dumpster, on the shop's counter (occupied
// slots only, in order) and in the player's place of the benchmark hall.
void UpdateValues(SaveScript& save, const gm& game);

}  // namespace bb
