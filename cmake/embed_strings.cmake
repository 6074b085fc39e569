# Concatenates resources/strings/*.txt (UTF-8, "id<TAB>text" lines) into one
# byte array compiled into the program.
file(GLOB files ${DIR}/*.txt)
list(SORT files)
set(all "")
foreach(f ${files})
  file(READ ${f} content HEX)
  string(APPEND all "${content}0a")
endforeach()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${all}")
set(src "// Generated from resources/strings; do not edit.\n#include <cstddef>\nextern const unsigned char kStringTableData[] = {${bytes}0x00};\nextern const std::size_t kStringTableSize = sizeof(kStringTableData) - 1;\n")
file(WRITE ${OUT}.tmp "${src}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
