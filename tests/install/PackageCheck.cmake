# The .deb, as a distribution checks it: made by CPack with its library dependencies from
# dpkg-shlibdeps, section games and a maintainer; lintian finds no error (its warnings are
# printed, and listed in the README); unpacked into a foreign root, it plays a script.
#   cmake -DBUILD=... -DSOURCE=... -DVERSION=... -DAPP_ID=... -DBINDIR=... -P PackageCheck.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/InstallSupport.cmake)
gm_scratch_folder(package)

execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${WORK}/package/*.deb)
list(LENGTH debs count)
if(code OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages (exit ${code}):\n${out}${err}")
endif()

foreach(field Package Version Section Maintainer Depends)
  execute_process(COMMAND dpkg-deb --field ${debs} ${field} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "gravelmoor" OR NOT "${Version}" STREQUAL "${VERSION}" OR NOT Section STREQUAL "games"
   OR NOT Maintainer MATCHES ".+ <.+@.+>")
  message(FATAL_ERROR "control fields: Package \"${Package}\", Version \"${Version}\", Section \"${Section}\", "
                      "Maintainer \"${Maintainer}\"")
endif()
# The libraries come from dpkg-shlibdeps, what the game loads by itself from the list.
foreach(needed "libsdl2-2.0-0 \\(>= " "libopenal1 \\(>= " "libsqlite3-0 \\(>= " "fonts-dejavu-core")
  if(NOT Depends MATCHES "${needed}")
    message(FATAL_ERROR "Depends lacks ${needed}: ${Depends}")
  endif()
endforeach()

gm_run(EXIT 0 COMMAND lintian --fail-on error ${debs})
if(RUN_OUTPUT)
  message(STATUS "lintian:\n${RUN_OUTPUT}")
endif()

set(root ${WORK}/root)
execute_process(COMMAND dpkg-deb --extract ${debs} ${root} RESULT_VARIABLE code)
if(code)
  message(FATAL_ERROR "dpkg-deb could not unpack ${debs}")
endif()
gm_run(EXIT 0 OUTPUT "Validation was successful" COMMAND appstreamcli validate-tree --no-net ${root})
file(COPY ${SOURCE}/tests/scripts/enemies_win.scn DESTINATION ${WORK}/elsewhere)
gm_run(EXIT 0 OUTPUT " 0 failed" COMMAND ${root}/usr/${BINDIR}/gravelmoor --headless --script enemies_win.scn)

file(REMOVE_RECURSE ${WORK})
