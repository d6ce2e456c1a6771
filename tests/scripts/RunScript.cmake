# Runs one script (.scn) or recording (.rec) through the game binary and checks the exit code
# and the output against the file's own comment lines:
#   # exit: N           the exit code (default 0)
#   # output: REGEX     must match stdout and stderr together (any number of these)
#   # args: ...         more options; @WORK@ is this test's scratch folder
# GENERATE=empty|longline|quotes writes such a script first; FILE is then its path.
#   cmake -DBINARY=... -DFILE=... -DMODE=script|replay -DWORK=... [-DGENERATE=...] -P RunScript.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/CheckOutput.cmake)

set(expected_exit 0)
set(patterns "")
set(args "")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

if(GENERATE STREQUAL "empty")
  file(WRITE "${FILE}" "")
elseif(GENERATE STREQUAL "longline")
  string(REPEAT "x" 10485760 long)
  file(WRITE "${FILE}" "boot\nprint \"${long}\"\n")
elseif(GENERATE STREQUAL "quotes")
  string(REPEAT "\"" 20001 quotes)
  file(WRITE "${FILE}" "boot\nexpect ${quotes}\n")
endif()

if(DEFINED EXPECT_EXIT)
  set(expected_exit ${EXPECT_EXIT})
  list(APPEND patterns "${EXPECT_OUTPUT}")
elseif(EXISTS "${FILE}" AND NOT IS_DIRECTORY "${FILE}")
  file(STRINGS "${FILE}" directives REGEX "^# (exit|output|args): ")
  foreach(line IN LISTS directives)
    if(line MATCHES "^# exit: ([0-9]+)")
      set(expected_exit ${CMAKE_MATCH_1})
    elseif(line MATCHES "^# output: (.*)$")
      list(APPEND patterns "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# args: (.*)$")
      string(REPLACE "@WORK@" "${WORK}" more "${CMAKE_MATCH_1}")
      separate_arguments(more UNIX_COMMAND "${more}")
      list(APPEND args ${more})
    endif()
  endforeach()
endif()

execute_process(
  COMMAND "${BINARY}" --headless --${MODE} "${FILE}" ${args}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 300)
set(all "${out}${err}")
gm_check_output(CODE "${code}" EXPECT "${expected_exit}" OUTPUT_OF all MATCH ${patterns})
