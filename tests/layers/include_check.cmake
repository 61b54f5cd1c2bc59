# Compiles one line, #include "HEADER", with the include directories of a library and checks
# that it compiles (EXPECT=seen) or fails because the header is not found (EXPECT=unseen).
# Run by ctest: cmake -DCOMPILER=... -DINCLUDES=a|b|c -DHEADER=... -DSOURCE_ROOT=...
#   -DWORK_DIR=... -DEXPECT=seen|unseen -P include_check.cmake
foreach(var COMPILER INCLUDES HEADER SOURCE_ROOT WORK_DIR EXPECT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "include_check: ${var} is not set")
  endif()
endforeach()
# A header that does not exist would be "unseen" by every library and prove nothing.
if(NOT EXISTS ${SOURCE_ROOT}/src/${HEADER})
  message(FATAL_ERROR "include_check: src/${HEADER} does not exist")
endif()

string(MAKE_C_IDENTIFIER "${HEADER}" stem)
file(MAKE_DIRECTORY ${WORK_DIR})
set(source ${WORK_DIR}/${stem}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
string(REPLACE "|" ";" include_list "${INCLUDES}")
set(flags)
foreach(dir IN LISTS include_list)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${source}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(EXPECT STREQUAL "seen")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile here but does not:\n${err}")
  endif()
elseif(EXPECT STREQUAL "unseen")
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} compiles here: an upward include is not refused")
  endif()
  # The failure must be the missing header, not some other error.
  string(FIND "${err}" "${HEADER}" named)
  if(named EQUAL -1 OR NOT err MATCHES "No such file or directory|file not found")
    message(FATAL_ERROR "${HEADER} fails for another reason than being out of sight:\n${err}")
  endif()
else()
  message(FATAL_ERROR "include_check: EXPECT is seen or unseen, not ${EXPECT}")
endif()
