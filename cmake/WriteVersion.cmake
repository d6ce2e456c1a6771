# Writes the header with the game's version and the commit it is built from; run at every build
# so that a new commit is seen without configuring again. The header is rewritten only when its
# text changes, so that an unchanged build compiles nothing.
#   cmake -DVERSION=1.2.3 -DSOURCE_DIR=... -DOUT=.../BuildVersion.h -P WriteVersion.cmake
cmake_minimum_required(VERSION 3.25)

set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND head)
    set(commit ${head})
    # Tracked files changed since that commit: the build is not exactly the commit.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(changes)
      string(APPEND commit "-modified")
    endif()
  endif()
endif()

set(text "// Written by cmake/WriteVersion.cmake at build time; do not edit.
#pragma once
#define GM_BUILD_VERSION \"${VERSION}\"
#define GM_BUILD_COMMIT \"${commit}\"
")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
