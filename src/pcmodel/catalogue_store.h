#pragma once
// The catalogue of this run of the game: loaded once at start-up and shared
// by every scene (scenes come and go, the catalogue stays).

#include <memory>

#include "pcmodel/database.h"

namespace bb {

void setCatalogue(std::unique_ptr<Database> db);
// The catalogue set at start-up; the embedded one when none was set.
const Database& catalogue();

}  // namespace bb
