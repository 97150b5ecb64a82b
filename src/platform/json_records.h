#pragma once
// JSON of plain records. Keys keep declaration order; floats are single
// precision and written shortest, so 0.1 reads back as the same float.

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

}  // namespace eng
