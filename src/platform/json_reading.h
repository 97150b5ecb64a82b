#pragma once
// JSON from files anyone may have edited (a save, the settings, the
// preferences, the games service's file): read in time linear in the text's
// length however many keys its objects have, and refused when it nests
// deeper than the game's files ever do, so that no walk of the document can
// run out of stack.

#include <cstddef>
#include <string>

#include "platform/json_records.h"

namespace eng {

// The game's files nest four levels at most (a save, its list of items, an
// item, its bays).
inline constexpr size_t kMostFileNesting = 16;

template <class Document>
struct JsonReadingOf {
    Document document;
    // Why the text was refused; empty when it was read.
    std::string error;
    bool ok() const { return error.empty(); }
};
using JsonReading = JsonReadingOf<Json>;

// Numbers with a fraction or an exponent are read as single precision from
// their own text, so that a value beyond a float (how a file writes infinity)
// is infinity. A key given twice keeps its last value.
JsonReading readJson(const std::string& text, size_t mostNesting = kMostFileNesting);
// The same in double precision, keys in their order.
JsonReadingOf<nlohmann::ordered_json> readPreciseJson(const std::string& text,
                                                      size_t mostNesting = kMostFileNesting);

}  // namespace eng
