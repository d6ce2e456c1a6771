# cmake --install into a scratch prefix, then the installed copy from another folder: its files
# are where a desktop looks for them and pass the desktop's validators, it plays a level and a
# script, and it reads its data from the prefix, never from the source tree.
#   cmake -DBUILD=... -DSOURCE=... -DVERSION=... -DAPP_ID=... -DBINDIR=... -DDATADIR=... -P InstalledRun.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/InstallSupport.cmake)
gm_scratch_folder(install)
set(prefix ${WORK}/prefix)
set(game ${prefix}/${BINDIR}/gravelmoor)
set(data ${prefix}/${DATADIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(code)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${err}")
endif()

# Where a desktop looks.
foreach(file ${data}/Localization/ENGLISH.txt ${data}/scenes/game.json
             ${prefix}/share/applications/${APP_ID}.desktop ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
             ${prefix}/share/man/man6/gravelmoor.6.gz)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
foreach(size 48 64 128 256 512)
  gm_check_png(${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png ${size})
endforeach()
gm_run(EXIT 0 COMMAND desktop-file-validate ${prefix}/share/applications/${APP_ID}.desktop)
gm_run(EXIT 0 OUTPUT "Validation was successful" COMMAND appstreamcli validate --no-net ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)

# The version it was built as, and the commit.
gm_run(EXIT 0 OUTPUT "^gravelmoor ${VERSION} \\(commit ([0-9a-f]+(-modified)?|unknown)\\)" COMMAND ${game} --version)

# A headless level and a script played to the level's end.
gm_run(EXIT 0 OUTPUT "headless run, .* level 3" COMMAND ${game} --headless --level 3 --max-seconds 20)
file(COPY ${SOURCE}/tests/scripts/enemies_win.scn ${CMAKE_CURRENT_LIST_DIR}/installed_data.scn DESTINATION ${WORK}/elsewhere)
gm_run(EXIT 0 OUTPUT " 0 failed" COMMAND ${game} --headless --script enemies_win.scn)

# The installed data is what it reads: a changed table shows, a removed file is missed (and
# named at its installed path) rather than taken from the source tree.
file(READ ${data}/Localization/ENGLISH.txt english)
string(REGEX REPLACE "\nLEVEL = LEVEL\n" "\nLEVEL = STAGE\n" english "${english}")
file(WRITE ${data}/Localization/ENGLISH.txt "${english}")
file(REMOVE ${data}/scenes/game.json)
gm_run(EXIT 0 OUTPUT " 0 failed" "looked for ${data}/scenes/game.json"
       COMMAND ${game} --headless --script installed_data.scn --lang ENGLISH)

file(REMOVE_RECURSE ${WORK})
