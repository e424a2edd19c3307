# cmake -DBINARY=ZQF.ofx -DREADELF=readelf -DEXPORTS=name,name... [-DBUNDLE_PATH=path]
#   -P CheckLinuxBinary.cmake
# Checks a Linux binary as an application that loads it sees it: it needs glibc alone at run time
# (its C++ run time, libgcc and Boost are inside it, so it cannot clash with the application's
# own), and the dynamic symbols it defines are exactly EXPORTS.
cmake_minimum_required(VERSION 3.20)
foreach(var BINARY READELF EXPORTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()
string(REPLACE "," ";" expected_exports "${EXPORTS}")
list(SORT expected_exports)

# A binary built elsewhere (./run conformance DIR): BUNDLE_PATH, from the folder holding the
# bundle, inside ZQF_MODULE_DIR.
if(BUNDLE_PATH AND NOT "$ENV{ZQF_MODULE_DIR}" STREQUAL "")
  set(BINARY "$ENV{ZQF_MODULE_DIR}/${BUNDLE_PATH}")
endif()

# The libraries of glibc; every Linux system has them.
set(glibc_libraries libc.so.6 libm.so.6 libpthread.so.0 libdl.so.2 librt.so.1
  ld-linux-x86-64.so.2)

function(read_elf output)
  execute_process(COMMAND ${READELF} -W ${ARGN} ${BINARY}
    OUTPUT_VARIABLE dump RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} ${ARGN} ${BINARY} failed: ${error}")
  endif()
  string(REPLACE ";" "," dump "${dump}")
  string(REGEX REPLACE "\n" ";" lines "${dump}")
  set(${output} "${lines}" PARENT_SCOPE)
endfunction()

set(failures "")

read_elf(dynamic --dynamic)
set(needed "")
foreach(line IN LISTS dynamic)
  if(line MATCHES "\\(NEEDED\\) +Shared library: \\[(.+)\\]")
    list(APPEND needed "${CMAKE_MATCH_1}")
  endif()
endforeach()
foreach(library IN LISTS needed)
  if(NOT library IN_LIST glibc_libraries)
    list(APPEND failures "needs ${library}, which is not part of glibc")
  endif()
endforeach()

# Defined symbols have a section index; undefined ones (UND) are what the binary takes from glibc.
read_elf(symbols --dyn-syms)
set(exports "")
foreach(line IN LISTS symbols)
  if(line MATCHES "^ *[0-9]+: [0-9a-f]+ +[0-9a-fx]+ [A-Z_]+ +(GLOBAL|WEAK|UNIQUE) +[A-Z]+ +([0-9]+) ([^ @]+)")
    list(APPEND exports "${CMAKE_MATCH_3}")
  endif()
endforeach()
list(SORT exports)
if(NOT exports STREQUAL expected_exports)
  list(JOIN exports "," export_names)
  list(JOIN expected_exports "," expected_names)
  list(APPEND failures "defines the dynamic symbols [${export_names}], not ${expected_names} alone")
endif()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "${BINARY}:\n  ${report}")
endif()
list(JOIN needed ", " needed_names)
list(JOIN expected_exports ", " export_names)
message(STATUS "${BINARY}: needs ${needed_names}; exports ${export_names} alone")
