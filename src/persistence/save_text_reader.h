#pragma once
// The save file exactly as this game writes it (saveText), read in one pass
// without building a JSON document first: the sixteen keys in their order
// and the first save's time after them, no spaces, a save name of plain printable characters, full drive arrays.
// Such a text gives the fields the general reader gives it; a text in any
// other form (edited by hand, written by another version) is left to that
// reader. Pairing the parcels and the year's bound apply to both alike.

#include <string>

#include "records/save_script.h"

namespace bb {

// Reads `text` over the record's fields and returns true when it is
// in the written form; otherwise returns false and leaves `save` untouched.
// The record's two parcel lists keep their identity and take the content;
// a record in its lists that nothing else holds takes a read record's content
// in place of being replaced.
bool readWrittenSaveText(const std::string& text, SaveScript& save);

}  // namespace bb
