# kelvara_embed_data(<target> <file> <symbol>)
#
# Compiles the bytes of a data file into <target>, so the program carries the data itself and does not
# depend on the working folder at run time. The generated source defines
#   const unsigned char <symbol>[];      // the file's bytes
#   const std::size_t <symbol>Size;      // their count
# Changing the file re-runs the configure step, which rewrites the source only when the bytes changed.
function(kelvara_embed_data target file symbol)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  # 32 bytes to a line, each as 0xNN.
  string(REGEX REPLACE "(................................................................)" "\\1\n" hex
         "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  get_filename_component(name ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/generated/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT "// Generated from data/@name@ by cmake/EmbedData.cmake; do not edit.
#include <cstddef>

extern const unsigned char @symbol@[];
extern const std::size_t @symbol@Size;

const unsigned char @symbol@[] = {
@bytes@};
const std::size_t @symbol@Size = @size@;
" @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
