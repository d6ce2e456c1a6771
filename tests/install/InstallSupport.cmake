# Shared by the install checks: a scratch folder outside the source tree, and runs of the
# installed game from another folder with a clean environment.
include(${CMAKE_CURRENT_LIST_DIR}/../support/CheckOutput.cmake)

# A new folder under the system's temporary folder; WORK names it.
macro(gm_scratch_folder name)
  set(tmp $ENV{TMPDIR})
  if(NOT tmp)
    set(tmp /tmp)
  endif()
  string(RANDOM LENGTH 10 suffix)
  set(WORK ${tmp}/gm-${name}-${suffix})
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/home)
endmacro()

# gm_run(EXIT N OUTPUT REGEX... COMMAND ...): runs in WORK/elsewhere with its own home, no data
# folder from the environment; fails unless it exits N and its output matches every REGEX.
function(gm_run)
  cmake_parse_arguments(ARG "" "EXIT" "OUTPUT;COMMAND" ${ARGN})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=GRAVELMOOR_ASSETS --unset=XDG_DATA_HOME HOME=${WORK}/home ${ARG_COMMAND}
    WORKING_DIRECTORY ${WORK}/elsewhere
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  set(all "${out}${err}")
  gm_check_output(WHAT "${ARG_COMMAND}" CODE "${code}" EXPECT "${ARG_EXIT}" OUTPUT_OF all MATCH ${ARG_OUTPUT})
  set(RUN_OUTPUT "${all}" PARENT_SCOPE)
endfunction()

# Checks that FILE is a PNG of SIZE x SIZE pixels (its IHDR chunk).
function(gm_check_png file size)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing ${file}")
  endif()
  file(READ ${file} header HEX LIMIT 24)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${file}: not a ${size} x ${size} PNG (${width} x ${height}, signature ${signature})")
  endif()
endfunction()
