# Build helpers shared by every layer.

# Warnings for our own code; the sanitizer flags for the asan preset.
add_library(gm_options INTERFACE)
target_compile_options(gm_options INTERFACE -Wall -Wextra)
target_include_directories(gm_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(gm_options INTERFACE GM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(GRAVELMOOR_SANITIZE)
  target_compile_options(gm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(gm_options INTERFACE -fsanitize=address,undefined)
endif()

# gm_library(NAME [FOLDERS ...] DEPS ...): a static library of every .cpp in its folder, or in
# the listed subfolders (. for its own); a new source file needs no line, a new subfolder one
# name in FOLDERS.
function(gm_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS .)
  endif()
  list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
  list(TRANSFORM patterns APPEND /*.cpp)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC gm_options ${ARG_DEPS})
endfunction()

# Each build tree's tests keep their scratch files (GoogleTest's TempDir()) in a folder of their
# own, so that two builds testing at once never share a fixed file name.
set(GM_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp/)
file(MAKE_DIRECTORY ${GM_TEST_TMPDIR})

# gm_test(NAME SOURCES ... LIBS ...): one GoogleTest binary of one module.
function(gm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gm_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(properties ENVIRONMENT TEST_TMPDIR=${GM_TEST_TMPDIR})
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# gm_bench(NAME SOURCES ... LIBS ...): one Google Benchmark binary.
function(gm_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gm_options ${ARG_LIBS} benchmark::benchmark)
endfunction()
