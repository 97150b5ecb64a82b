#pragma once
// The catalogue of this run of the game: loaded once at start-up and shared
// by every scene (scenes come and go, the catalogue stays).

#include <memory>

#include "pcmodel/database.h"

namespace bb {

void setCatalogue(std::unique_ptr<Database> db);
// Sets a catalogue just read, whose pictures and templates are made when it
// is first asked for: the main menu shows none of them, so the start of the
// game need not wait for them.
void setUnpaintedCatalogue(std::unique_ptr<Database> db);
// The catalogue set at start-up; the embedded one when none was set.
const Database& catalogue();

}  // namespace bb
