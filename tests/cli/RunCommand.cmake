# Runs the game binary with one command line and checks its exit code and output:
#   cmake -DBINARY=... -DARGS="a|b|c" -DEXPECT_EXIT=N [-DEXPECT_OUTPUT=REGEX] [-DREJECT_OUTPUT=REGEX]
#         [-DWRAPPER="xvfb-run|-a"] [-DWORK=DIR] -P RunCommand.cmake
# Arguments are separated by "|"; EXPECT_OUTPUT must match stdout and stderr together,
# REJECT_OUTPUT must not. WORK (emptied first) is the working folder.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" wrapper "${WRAPPER}")
set(folder "${CMAKE_CURRENT_BINARY_DIR}")
if(WORK)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  set(folder "${WORK}")
endif()
execute_process(
  COMMAND ${wrapper} "${BINARY}" ${args}
  WORKING_DIRECTORY "${folder}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
set(all "${out}${err}")
if(NOT code STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_EXIT}\n--- output ---\n${all}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match \"${EXPECT_OUTPUT}\"\n--- output ---\n${all}")
endif()
if(DEFINED REJECT_OUTPUT AND all MATCHES "${REJECT_OUTPUT}")
  message(FATAL_ERROR "output matches \"${REJECT_OUTPUT}\", which it must not\n--- output ---\n${all}")
endif()
