# Writes the file IN into OUT as a C++ byte array, so that no raw-string size
# limit or escaping can bite.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR count "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <cstddef>\nextern const unsigned char kCatalogueJson[] = {${bytes} 0x00};\nextern const std::size_t kCatalogueJsonSize = ${count};\n")
